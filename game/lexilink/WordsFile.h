#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kit/Singlton.h"
#include "lexilink/LevelCheck.h"

namespace lexiLink {
namespace Words {

// Reads the challenge's levels and words from the word files of the current language. Nothing is cached:
// every call reads its file again.
class File : public kit::Singlton<File> {
public:
    // Word indices of a level, ascending; only the level number of the (group, level) pair is read.
    std::vector<std::int32_t> readLevel(std::pair<int, int> groupAndLevel);
    // Levels of the current language: the lines of its group file.
    int levelCount();
    // One line of a word file; false, with `out` unchanged, when `cursor` is at `end`.
    bool readLine(const char*& cursor, const char* end, std::string& out);
    // The words of the indices (ascending), in shown capitals; each index yields its word once.
    std::vector<std::u32string> readWords(const std::vector<std::int32_t>& indices);
    // What is wrong with the level in the current language's files; nothing for a sound level.
    std::vector<LevelProblem> checkLevel(std::pair<int, int> groupAndLevel);
    // "dailyChallenges/lexiLink/words/pt/group.txt:4" for a problem's line.
    static std::string placeOf(const LevelProblem& problem);

private:
    friend class kit::Singlton<File>;
    File() = default;

    // The folder of the current language's word files.
    static std::string folder();
};

}  // namespace Words
}  // namespace lexiLink
