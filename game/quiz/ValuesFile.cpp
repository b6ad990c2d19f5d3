/*
 * Finds one question line in the raw bytes of a values file, unscrambles it and splits it into an
 * IconInfo; separately, it builds the path such a file is read from. readQuestion moves a cursor
 * through the bytes and hands the line it stops at to unscrambleLine and then parseIconInfo. No
 * state is kept between calls, and the caller supplies both the file's bytes and the test for
 * whether a file exists.
 */
#include "quiz/ValuesFile.h"

#include <iterator>
#include <utility>
#include <vector>

#include "content/LineReader.h"
#include "kit/Conversions.h"
#include "quiz/EncryptDecrypt.h"

std::optional<IconInfo> ValuesFile::readQuestion(const std::string& fileBytes, int questionIndex) {
    if (questionIndex < 0) return std::nullopt;
    const char* cursor = fileBytes.data();
    const char* end = cursor + fileBytes.size();
    // Only the wanted line is copied and unscrambled; the ones before it are skipped over.
    for (int lineNumber = 0; lineNumber < questionIndex; ++lineNumber) {
        if (!LineReader::skipLine(cursor, end)) return std::nullopt;
    }
    std::string line;
    if (!LineReader::readLine(cursor, end, line)) return std::nullopt;
    const std::string plain = unscrambleLine(std::move(line));
    if (plain.empty()) return std::nullopt;
    return parseIconInfo(plain);
}

std::string ValuesFile::unscrambleLine(std::string storedLine) {
    // The string's buffer is zero-terminated, as the scrambler needs.
    return EncryptDecrypt::decrypt(storedLine.data());
}

namespace {
// The text fields in line order, after the id.
std::string IconInfo::*const TEXT_FIELDS[] = {
    &IconInfo::description,  &IconInfo::mediaType,    &IconInfo::answerType,   &IconInfo::answer,
    &IconInfo::wrongOption1, &IconInfo::wrongOption2, &IconInfo::wrongOption3, &IconInfo::fifthOption,
    &IconInfo::hint1,        &IconInfo::hint2,        &IconInfo::hint3,        &IconInfo::questionText,
};
}  // namespace

IconInfo ValuesFile::parseIconInfo(const std::string& line) {
    const std::vector<std::string> fields = kit::split(line, '^');
    IconInfo icon;
    if (fields.empty()) return icon;
    icon.id = kit::strToInt(fields[0]);
    // The table runs one behind the fields because field 0 is the id. The line "7^d^t" sets id 7,
    // description "d" and mediaType "t", and the loop ends at i = 2. Fields beyond the table are
    // ignored.
    for (std::size_t i = 0; i < std::size(TEXT_FIELDS) && i + 1 < fields.size(); ++i) {
        icon.*TEXT_FIELDS[i] = fields[i + 1];
    }
    return icon;
}

std::string ValuesFile::packFolder(const std::string& pack) {
    return "packs/" + pack;
}

std::string ValuesFile::path(const std::string& packFolder, const std::string& languageCode,
                             const std::string& countryCode,
                             const std::function<bool(const std::string&)>& fileExists) {
    const std::string first = exactPath(packFolder, languageCode, countryCode);
    // A language code that is not two characters long gets no fallback. With "es" and "MX" and no
    // esMX.txt, the result is the esES.txt path, which is returned without testing that it exists.
    if (languageCode.size() != 2 || fileExists(first)) return first;
    return exactPath(packFolder, languageCode, fallbackCountry(languageCode, countryCode));
}

std::string ValuesFile::exactPath(const std::string& packFolder, const std::string& languageCode,
                                  const std::string& countryCode) {
    return packFolder + "/values/" + languageCode + countryCode + ".txt";
}

std::string ValuesFile::fallbackCountry(const std::string& languageCode, const std::string& countryCode) {
    if (languageCode == "en") return "US";
    if (languageCode == "es") return "ES";
    if (languageCode == "pt") return "BR";
    return countryCode;
}
