/*
 * Turns the text of a profile file into a HostProfile, or into nothing plus a message that tells
 * what was wrong. load reads the file and hands its text to parse, which takes one line at a time:
 * trim it, split it at the first "=", refuse a repeated key, find the field the key stands for,
 * check the value and store it. A key left out keeps the field's default, and the first bad line
 * ends the parse.
 */
#include "HostProfile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>

#include "engine/files/FileIo.h"

namespace {

// "\r" counts as space, so a file with Windows line ends parses the same: getline takes away only
// the "\n".
std::string trimmed(const std::string& text) {
    const char* space = " \t\r";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The whole text as one int: nothing after the digits, nothing out of range.
bool readWholeNumber(const std::string& text, int& number) {
    // strtol reads an empty text as 0 and leaves end on the terminator, so without this line "key
    // =" would pass as zero.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it; an ERANGE left from an earlier call would
    // refuse a good number.
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    // "12x" stops with end on the "x". The int limits matter where long is wider than int:
    // 3000000000 fits a 64-bit long without ERANGE.
    if (*end || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    number = static_cast<int>(value);
    return true;
}

// The host's level text: "[", then each count followed by a comma, then "]". The game drops a count that has
// no comma after it, so a profile that leaves one out would lose it without a word.
bool isLevelsText(const std::string& text) {
    // "[]" and "[50, 12,]" match; "[50,12]" does not, because 12 has no comma. Static, so the
    // pattern is compiled once.
    static const std::regex levels(R"(\[( *[0-9]+ *,)* *\])");
    return std::regex_match(text, levels);
}

}  // namespace

std::optional<HostProfile> HostProfile::parse(const std::string& text, std::string& error) {
    HostProfile profile;
    std::set<std::string> seen;
    std::istringstream lines(text);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        std::string content = trimmed(line);
        if (content.empty() || content[0] == '#') continue;
        std::string where = "line " + std::to_string(lineNumber) + ": ";
        // Only the first "=" splits, so "name = a=b" gives the value "a=b".
        size_t equals = content.find('=');
        if (equals == std::string::npos) {
            error = where + "needs key = value, not " + content;
            return std::nullopt;
        }
        std::string key = trimmed(content.substr(0, equals));
        std::string value = trimmed(content.substr(equals + 1));
        if (!seen.insert(key).second) {
            error = where + key + " given twice";
            return std::nullopt;
        }
        // At most one of number and words is set; both stay null for an unknown key, which ends in
        // the last branch below.
        int* number = key == "credits" ? &profile.user.credits : key == "score" ? &profile.user.score : nullptr;
        std::string* words = key == "uid"      ? &profile.user.uid
                             : key == "name"   ? &profile.user.name
                             : key == "fbUid"  ? &profile.user.fbUid
                             : key == "levels" ? &profile.levels
                                               : nullptr;
        if (number) {
            if (!readWholeNumber(value, *number)) {
                error = where + key + " needs a whole number, not " + value;
                return std::nullopt;
            }
        } else if (key == "levels" && !isLevelsText(value)) {
            // Has to come before the words branch: levels sets words too and would be stored
            // unchecked there.
            error = where + "levels needs each level's count followed by a comma, in brackets ([50,12,]), not " + value;
            return std::nullopt;
        } else if (words) {
            *words = value;
        } else {
            error = where + "unknown key " + key + " (credits, uid, name, score, fbUid, levels)";
            return std::nullopt;
        }
    }
    return profile;
}

std::optional<HostProfile> HostProfile::load(const std::string& path, std::string& error) {
    std::string reason;
    std::optional<std::string> text = engine::readRegularFile(path, reason);
    if (!text) {
        error = path + ": cannot be read: " + reason;
        return std::nullopt;
    }
    std::optional<HostProfile> profile = parse(*text, error);
    if (!profile) error = path + ": " + error;
    return profile;
}
