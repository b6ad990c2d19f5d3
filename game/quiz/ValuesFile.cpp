#include "quiz/ValuesFile.h"

#include <vector>

#include "kit/Conversions.h"
#include "lexilink/LineReader.h"
#include "quiz/EncryptDecrypt.h"

std::optional<IconInfo> ValuesFile::readQuestion(const std::string& fileBytes, int questionIndex) {
    if (questionIndex < 0) return std::nullopt;
    const char* cursor = fileBytes.data();
    const char* end = cursor + fileBytes.size();
    std::string line;
    for (int lineNumber = 0; lineNumber <= questionIndex; ++lineNumber) {
        if (!lexiLink::LineReader::readLine(cursor, end, line)) return std::nullopt;
    }
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    const std::string plain = EncryptDecrypt::decrypt(buffer.data());
    if (plain.empty()) return std::nullopt;
    return parseIconInfo(plain);
}

IconInfo ValuesFile::parseIconInfo(const std::string& line) {
    std::vector<std::string> fields = kit::split(line, '^');
    fields.resize(13);
    IconInfo icon;
    icon.id = kit::strToInt(fields[0]);
    icon.description = fields[1];
    icon.mediaType = fields[2];
    icon.answerType = fields[3];
    icon.answer = fields[4];
    icon.wrongOption1 = fields[5];
    icon.wrongOption2 = fields[6];
    icon.wrongOption3 = fields[7];
    icon.fifthOption = fields[8];
    icon.hint1 = fields[9];
    icon.hint2 = fields[10];
    icon.hint3 = fields[11];
    icon.questionText = fields[12];
    return icon;
}

std::string ValuesFile::packFolder(const std::string& pack) {
    return "packs/" + pack;
}

std::string ValuesFile::path(const std::string& packFolder, const std::string& languageCode,
                             const std::string& countryCode,
                             const std::function<bool(const std::string&)>& fileExists) {
    const std::string first = exactPath(packFolder, languageCode, countryCode);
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
