#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quiz/IconInfo.h"

// Reading questions from a pack's values file: one scrambled line per question, fields separated by "^".
class ValuesFile {
public:
    // Message of the play scene's start-up when the question has no line or an empty one.
    static constexpr const char* NO_QUESTION_ERROR = "levelInfo can't empty";

    // The question on line `questionIndex` (from 0) of the file's bytes; nothing when the file has no such line
    // or the line unscrambles to nothing.
    static std::optional<IconInfo> readQuestion(const std::string& fileBytes, int questionIndex);
    // The plain text of one stored line, as far as it unscrambles.
    static std::string unscrambleLine(std::string storedLine);
    // The fields of one unscrambled line; missing fields are empty, a field 0 that is no number gives id 0.
    static IconInfo parseIconInfo(const std::string& line);

    // The folder of a pack's files.
    static std::string packFolder(const std::string& pack);
    // The values file in the pack folder for the language and country. When no file exists there, the country the
    // pack ships for a two-letter language is tried instead: US for en, ES for es, BR for pt.
    static std::string path(const std::string& packFolder, const std::string& languageCode,
                            const std::string& countryCode, const std::function<bool(const std::string&)>& fileExists);
    // The path with no fallback.
    static std::string exactPath(const std::string& packFolder, const std::string& languageCode,
                                 const std::string& countryCode);
    // The country tried when the player's one has no file.
    static std::string fallbackCountry(const std::string& languageCode, const std::string& countryCode);
};
