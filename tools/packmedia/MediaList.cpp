/*
 * Turns the text of a media list into entries, one line at a time. parse() splits a line at its
 * tabs, lets the code column decide the kind and the expected file, and hands the last column to
 * parsePicture() or ToneSequence::fromDescription(). An entry joins the result only after its line
 * has passed all the checks, so a bad line costs its own entry and reading goes on with the next.
 */
#include "packmedia/MediaList.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "kit/Conversions.h"

namespace packmedia {

namespace {

constexpr char32_t REGIONAL_INDICATOR_A = 0x1F1E6;

// At most nine digits, so the value would fit a 32-bit integer. The id stays text and goes into
// file names as written, so "007" leads to "png/007.png", and digits alone cannot add a path
// separator.
bool isDecimal(const std::string& text) {
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Six digits at most also means that strtoul in parsePicture() cannot overflow. The cast is needed
// because isxdigit is undefined for negative char values.
bool isCode(const std::string& text) {
    return text.size() >= 4 && text.size() <= 6 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The words before the " (name)" that ends a description.
std::vector<std::string> wordsOf(const std::string& description) {
    // Without a " (" find() gives npos and the whole text is kept. "flag emoji JP (Japan)" leaves
    // "flag", "emoji" and "JP".
    const std::string head = description.substr(0, description.find(" ("));
    std::vector<std::string> words;
    for (const std::string& word : kit::split(head, ' ')) {
        // Repeated spaces may give empty pieces, which would upset the word counts tested in
        // parsePicture().
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

// "emoji U+1F34E", "emoji U+1F3F3 U+FE0F", "flag emoji JP"; false with the reason in `error`.
bool parsePicture(const std::string& description, std::vector<char32_t>& codePoints, std::string& error) {
    // Code points are appended as they are read, so after a failure codePoints may hold the first
    // part of a sequence; the caller drops the entry then.
    const std::vector<std::string> words = wordsOf(description);
    if (words.size() == 3 && words[0] == "flag" && words[1] == "emoji") {
        const std::string& region = words[2];
        // Only the form is tested. Two capitals that stand for no region pass here, and it is
        // render() that finds out whether the font joins them.
        if (region.size() != 2 || !std::isupper(static_cast<unsigned char>(region[0])) ||
            !std::isupper(static_cast<unsigned char>(region[1]))) {
            error = "a flag names its region with two capital letters, not \"" + region + "\"";
            return false;
        }
        // The regional indicators follow the alphabet without gaps, so "JP" gives 0x1F1E6 + 9 =
        // 0x1F1EF and 0x1F1E6 + 15 = 0x1F1F5.
        for (char letter : region) codePoints.push_back(REGIONAL_INDICATOR_A + static_cast<char32_t>(letter - 'A'));
        return true;
    }
    if (words.size() >= 2 && words[0] == "emoji") {
        for (size_t i = 1; i < words.size(); ++i) {
            const std::string& word = words[i];
            // substr(2) runs only once the "U+" has matched, so a one-letter word cannot make it
            // throw.
            if (word.compare(0, 2, "U+") != 0 || !isCode(word.substr(2))) {
                error = "\"" + word + "\" is no code point; write U+ and 4 to 6 hexadecimal digits";
                return false;
            }
            const unsigned long code = std::strtoul(word.c_str() + 2, nullptr, 16);
            // Six digits reach 0xFFFFFF, well past the Unicode limit, so the length test alone is
            // not enough.
            if (code > 0x10FFFF) {
                error = word + " is beyond the last Unicode code point";
                return false;
            }
            codePoints.push_back(static_cast<char32_t>(code));
        }
        return true;
    }
    error = "a picture is made from \"emoji U+XXXX (name)\" or \"flag emoji XX (name)\", not \"" + description + "\"";
    return false;
}

}  // namespace

std::vector<MediaEntry> MediaList::parse(const std::string& place, const std::string& bytes,
                                         content::Diagnostics& diagnostics) {
    std::vector<MediaEntry> entries;
    std::vector<std::string> lines = kit::split(bytes, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // Lists saved with CRLF line ends would otherwise carry the '\r' into the last column.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = content::Diagnostics::lineOf(place, i);
        const std::vector<std::string> columns = kit::split(line, '\t');
        // Past this test columns 0 to 3 exist and can be indexed freely below.
        if (columns.size() != 4 || !isDecimal(columns[0])) {
            diagnostics.error(where, "expected id, code, file and what it is made from, separated by tabs");
            continue;
        }
        MediaEntry entry;
        entry.place = where;
        entry.id = columns[0];
        entry.code = columns[1];
        std::string expectedFile;
        if (entry.code == "Q_PNG" || entry.code == "Q_CPNG" || entry.code == "Q_FPNG" || entry.code == "Q_JPG") {
            // Q_PNG and Q_FPNG leave both flags false. A Q_JPG with id 12 expects "jpg/12.jpg";
            // the other picture codes expect "png/12.png".
            entry.jpeg = entry.code == "Q_JPG";
            entry.closeUp = entry.code == "Q_CPNG";
            expectedFile = entry.jpeg ? "jpg/" + entry.id + ".jpg" : "png/" + entry.id + ".png";
            entry.target = expectedFile;
            std::string error;
            if (!parsePicture(columns[3], entry.codePoints, error)) {
                diagnostics.error(where, error);
                continue;
            }
            // parsePicture() accepts both wordings, so the flag-only rule for this code is added
            // here. The reverse does not hold: the other picture codes may show a flag too.
            if (entry.code == "Q_FPNG" && columns[3].compare(0, 5, "flag ") != 0) {
                diagnostics.error(where, "a Q_FPNG picture is a flag: \"flag emoji XX (name)\"");
                continue;
            }
        } else if (entry.code == "Q_AUDIO" || entry.code == "Q_IAUDIO") {
            entry.kind = MediaEntry::Kind::SOUND;
            // For sounds the list column and the written path differ: the list says "audio 12"
            // while the file goes to "audios/12.wav".
            expectedFile = "audio " + entry.id;
            entry.target = "audios/" + entry.id + ".wav";
            std::string error;
            entry.tones = ToneSequence::fromDescription(columns[3], error);
            if (!entry.tones) {
                diagnostics.error(where, error);
                continue;
            }
        } else {
            diagnostics.error(where, "unknown code \"" + entry.code +
                                         "\"; expected Q_PNG, Q_CPNG, Q_FPNG, Q_JPG, Q_AUDIO or Q_IAUDIO");
            continue;
        }
        // The file column is checked, not trusted, so a list line can never write outside its pack folder.
        if (columns[2] != expectedFile) {
            diagnostics.error(where, "a " + entry.code + " of question " + entry.id + " is \"" + expectedFile +
                                         "\", not \"" + columns[2] + "\"");
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace packmedia
