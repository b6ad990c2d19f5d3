/*
 * Fetches the word files of the current language and hands their bytes to the parsing and checking
 * functions. readLevel turns group.txt into the indices of a level, already ascending as readWords
 * needs them to pick the words out of words.txt. The calls share no state, so they may come in any
 * order.
 */
#include "lexilink/WordsFile.h"

#include "content/LineReader.h"
#include "engine/files/FileUtils.h"
#include "engine/text/Utf8.h"
#include "lexilink/WordFileParser.h"
#include "shell/Language.h"

namespace lexiLink {
namespace Words {

std::string File::folder() {
    return "dailyChallenges/lexiLink/words/" + Language::getInstance()->getLanguageCode();
}

std::vector<std::int32_t> File::readLevel(std::pair<int, int> groupAndLevel) {
    const std::string group = engine::FileUtils::getInstance()->getStringFromFile(folder() + "/group.txt");
    return parseLevel(group, groupAndLevel.second, Language::getInstance()->getLanguageCode());
}

int File::levelCount() {
    const std::string group = engine::FileUtils::getInstance()->getStringFromFile(folder() + "/group.txt");
    // The cursor points into `group`, which must stay alive and unchanged until the count is done.
    const char* cursor = group.data();
    int levels = 0;
    while (LineReader::skipLine(cursor, group.data() + group.size())) ++levels;
    return levels;
}

bool File::readLine(const char*& cursor, const char* end, std::string& out) {
    return LineReader::readLine(cursor, end, out);
}

std::vector<std::u32string> File::readWords(const std::vector<std::int32_t>& indices) {
    std::vector<std::u32string> words;
    // Returning here saves reading words.txt for a level without words.
    if (indices.empty()) return words;
    const std::string file = engine::FileUtils::getInstance()->getStringFromFile(folder() + "/words.txt");
    for (const std::string& shown : parseWords(file, indices)) {
        // Bytes the letter map leaves raw are no valid UTF-8 and drop out here, as they do on screen.
        std::u32string word;
        engine::utf8ToUtf32(shown, word);
        words.push_back(word);
    }
    return words;
}

std::vector<LevelProblem> File::checkLevel(std::pair<int, int> groupAndLevel) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The namespace must be named: a plain checkLevel would find this member instead of the free
    // function.
    return Words::checkLevel(files->getStringFromFile(folder() + "/group.txt"),
                             files->getStringFromFile(folder() + "/words.txt"), groupAndLevel.second,
                             Language::getInstance()->getLanguageCode());
}

std::string File::placeOf(const LevelProblem& problem) {
    const char* file = problem.file == LevelProblem::GROUP_FILE ? "/group.txt:" : "/words.txt:";
    return folder() + file + std::to_string(problem.line + 1);
}

}  // namespace Words
}  // namespace lexiLink
