#pragma once

#include <array>
#include <string>

namespace lexiLink {
namespace Words {

// Word indices never played in their language, whatever a group line says. Ascending.
extern const std::array<int, 57> excludedWordsPt;
extern const std::array<int, 19> excludedWordsEs;
extern const std::array<int, 12> excludedWordsFr;

// True when `index` is excluded for the language code; only "pt", "es" and "fr" exclude anything.
bool isExcludedWord(const std::string& languageCode, int index);

}  // namespace Words
}  // namespace lexiLink
