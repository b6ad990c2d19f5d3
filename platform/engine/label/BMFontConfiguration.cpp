/*
 * Reads the text form of a bitmap-font description, one tagged line at a time, into glyph, kerning
 * and line metrics. parse splits a line into a tag and key=value pairs, and parseLine checks and
 * stores what the tag calls for. The first bad line ends the parse with its number in the error.
 * Whether the common line and page 0 were present is checked after the last line, so lines may
 * come in any order. Afterwards getGlyph and getKerning are plain lookups.
 */
#include "engine/label/BMFontConfiguration.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// Splits `key=value key="quoted value"` pairs after the line's tag.
bool readPairs(const std::string& line, std::size_t from, std::map<std::string, std::string>& values) {
    // Starts on the blank after the tag. For ` id=0 file="a b.png"` it stores id as 0 and file as
    // a b.png, the quotes letting the value hold a space. A repeated key keeps its last value.
    std::size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::size_t equals = line.find('=', i);
        if (equals == std::string::npos) return false;
        std::string key = line.substr(i, equals - i);
        // The key runs up to the next '=', so a stray word ends up inside it: "bold size=3" gives
        // the key "bold size", which is refused.
        if (key.empty() || key.find_first_of(" \t") != std::string::npos) return false;
        i = equals + 1;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            std::size_t end = line.find_first_of(" \t", i);
            // The last value on the line has no blank after it and runs to the end.
            if (end == std::string::npos) end = line.size();
            value = line.substr(i, end - i);
            i = end;
        }
        values[key] = value;
    }
    return true;
}

// Succeeds when the key is present and its whole value is a decimal number that fits a long;
// "12px" fails. A missing or empty value leaves out untouched, so callers set their default
// beforehand.
bool readInt(const std::map<std::string, std::string>& values, const char* key, long& out) {
    auto found = values.find(key);
    if (found == values.end() || found->second.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(found->second.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

}  // namespace

std::optional<BMFontConfiguration> BMFontConfiguration::parse(const std::string& text, std::string& error) {
    BMFontConfiguration config;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // getline leaves the carriage return of a CRLF file in place. It would stick to the last
        // value, and readInt would reject "amount=-1" for it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        // Blank lines are skipped after being counted, so reported numbers match the file.
        if (start == std::string::npos) continue;
        std::size_t tagEnd = line.find_first_of(" \t", start);
        std::string tag = line.substr(start, tagEnd == std::string::npos ? std::string::npos : tagEnd - start);
        std::map<std::string, std::string> values;
        // The pairs of a line are checked before its tag is looked at, so a malformed line fails
        // the parse even under a tag that parseLine ignores. A tag standing alone has no pairs and
        // passes with an empty map.
        if (tagEnd != std::string::npos && !readPairs(line, tagEnd, values)) {
            error = "line " + std::to_string(number) + ": malformed key=value pairs";
            return std::nullopt;
        }
        std::string lineError;
        if (!config.parseLine(tag, values, lineError)) {
            error = "line " + std::to_string(number) + ": " + lineError;
            return std::nullopt;
        }
    }
    if (!config._hasCommon) {
        error = "no common line";
        return std::nullopt;
    }
    // This also catches a file whose pages all have ids other than 0, since their names are not
    // stored.
    if (config._atlasFile.empty()) {
        error = "no page with a file";
        return std::nullopt;
    }
    return config;
}

bool BMFontConfiguration::parseLine(const std::string& tag, const std::map<std::string, std::string>& values,
                                    std::string& error) {
    if (tag == "common") {
        long lineHeight = 0;
        long base = 0;
        if (!readInt(values, "lineHeight", lineHeight) || lineHeight <= 0) {
            error = "common needs a positive lineHeight";
            return false;
        }
        // base may be absent and is then 0, but one that is present has to be readable.
        if (values.count("base") && !readInt(values, "base", base)) {
            error = "common has an unreadable base";
            return false;
        }
        _lineHeight = static_cast<int>(lineHeight);
        _base = static_cast<int>(base);
        _hasCommon = true;
    } else if (tag == "page") {
        long id = 0;
        auto file = values.find("file");
        if (!readInt(values, "id", id) || file == values.end() || file->second.empty()) {
            error = "page needs an id and a file";
            return false;
        }
        // One atlas per label: glyphs of further pages are ignored below.
        if (id == 0) _atlasFile = file->second;
    } else if (tag == "char") {
        long id = 0, x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0, xAdvance = 0, page = 0;
        if (!readInt(values, "id", id) || !readInt(values, "x", x) || !readInt(values, "y", y) ||
            !readInt(values, "width", width) || !readInt(values, "height", height) ||
            !readInt(values, "xadvance", xAdvance)) {
            error = "char needs id, x, y, width, height and xadvance";
            return false;
        }
        // These three are optional and their results are not checked: a missing key leaves the 0
        // set above, which for page means the first atlas.
        readInt(values, "xoffset", xOffset);
        readInt(values, "yoffset", yOffset);
        readInt(values, "page", page);
        // 0x10FFFF is the highest Unicode code point. Offsets and advance may be negative, so they
        // are not tested.
        if (id < 0 || id > 0x10FFFF || x < 0 || y < 0 || width < 0 || height < 0) {
            error = "char " + std::to_string(id) + " has a negative or out-of-range value";
            return false;
        }
        // Comes after the checks, so a malformed glyph of another page still fails the parse.
        if (page != 0) return true;
        BMFontGlyph glyph;
        glyph.rect =
            Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
        glyph.xOffset = static_cast<int>(xOffset);
        glyph.yOffset = static_cast<int>(yOffset);
        glyph.xAdvance = static_cast<int>(xAdvance);
        // A repeated id replaces the earlier glyph. "char id=65 x=10 y=20 width=12 height=16
        // xadvance=13" stores under 'A' a 12 by 16 rectangle at (10, 20) with both offsets 0.
        _glyphs[static_cast<char32_t>(id)] = glyph;
    } else if (tag == "kerning") {
        long first = 0, second = 0, amount = 0;
        if (!readInt(values, "first", first) || !readInt(values, "second", second) ||
            !readInt(values, "amount", amount)) {
            error = "kerning needs first, second and amount";
            return false;
        }
        // The key is an ordered pair: an amount for 'A' then 'V' says nothing about 'V' then 'A'.
        _kernings[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] = static_cast<int>(amount);
    }
    // "info", "chars", "kernings" and unknown tags carry nothing the layout needs.
    return true;
}

// Null means the font has no such glyph on page 0. Otherwise the pointer leads into this object's
// map and must not outlive it.
const BMFontGlyph* BMFontConfiguration::getGlyph(char32_t code) const {
    auto found = _glyphs.find(code);
    return found != _glyphs.end() ? &found->second : nullptr;
}

int BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
    auto found = _kernings.find({first, second});
    // A pair without an entry needs no adjustment, so callers can add the result unconditionally.
    return found != _kernings.end() ? found->second : 0;
}

}  // namespace engine
