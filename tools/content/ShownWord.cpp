/*
 * Decodes a typed UTF-8 word and puts each letter through the game's letter map, giving the mapped
 * letters as UTF-32 or stopping at the first one that has no single-letter form.
 */
#include "content/ShownWord.h"

#include <cstdio>

#include "engine/text/Utf8.h"
#include "lexilink/LetterMap.h"

namespace content {

std::optional<std::u32string> ShownWord::fromText(const std::string& utf8, std::string& problem) {
    std::u32string typed;
    if (!engine::utf8ToUtf32(utf8, typed)) {
        problem = "not valid UTF-8";
        return std::nullopt;
    }
    std::u32string shown;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // The game's words come from single-byte files, so only letters up to U+00FF that the map shows exist.
        std::u32string letter;
        // The range test comes first, so a letter above U+00FF is refused without asking the map.
        // The map's answer is UTF-8 and must decode to exactly one letter; an empty answer refuses
        // the word.
        const bool single =
            typed[i] <= 0xFF &&
            engine::utf8ToUtf32(lexiLink::Words::getLetterMapOnIndex(typed, static_cast<int>(i)).second, letter) &&
            letter.size() == 1;
        if (!single) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(typed[i]));
            std::string text;
            engine::utf32ToUtf8(std::u32string(1, typed[i]), text);
            problem = "letter " + std::string(code) + " '" + text + "' cannot be a letter of the game's words";
            return std::nullopt;
        }
        shown += letter;
    }
    return shown;
}

}  // namespace content
