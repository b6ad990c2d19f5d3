/*
 * Turns .fnt text into glyph and kerning tables, one line at a time. Each line is split into a tag
 * and a key-to-text map, and parseLine then picks the fields that the tag needs and has readInts
 * check them. The first bad line abandons the whole parse, so a caller gets a complete description
 * or none. Lines may come in any order, since the required parts are checked after the last one.
 */
#include "engine/label/BMFontConfiguration.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <sstream>

namespace engine {

namespace {

// Splits `key=value key="quoted value"` pairs after the line's tag.
bool readPairs(const std::string& line, std::size_t from, std::map<std::string, std::string>& values) {
    std::size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        // The search runs to the next '=' wherever it is, so a stray word ends up inside the key:
        // "id x=3" yields the key "id x", which the blank check below refuses.
        std::size_t equals = line.find('=', i);
        if (equals == std::string::npos) return false;
        std::string key = line.substr(i, equals - i);
        if (key.empty() || key.find_first_of(" \t") != std::string::npos) return false;
        i = equals + 1;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            // A quoted value may hold blanks and '=' and ends at the next quote; there is no
            // escape for a quote inside it. file="my font.png" gives my font.png.
            std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            // An unquoted value ends at the first blank, so "x=" gives empty text. That passes
            // here and is refused by readInts if the field is read as a number.
            std::size_t end = line.find_first_of(" \t", i);
            if (end == std::string::npos) end = line.size();
            value = line.substr(i, end - i);
            i = end;
        }
        // A key repeated on one line keeps its last value.
        values[key] = value;
    }
    return true;
}

// One number to read from a line. When an optional key is absent, `out` is left untouched, so the
// caller's initial value serves as the default.
struct IntField {
    const char* key;
    int* out;
    bool required = true;
};

// Reads whole numbers of a line into the int range the glyphs and the layout keep; false, with the first bad field
// named in `error`, when a required one is missing or any given one is no number or out of that range.
bool readInts(const std::map<std::string, std::string>& values, const std::string& tag,
              std::initializer_list<IntField> fields, std::string& error) {
    // Fields before a bad one have already been written when this fails. Callers therefore pass
    // local variables and copy them into the configuration only after success.
    for (const IntField& field : fields) {
        auto found = values.find(field.key);
        if (found == values.end()) {
            if (!field.required) continue;
            error = tag + " needs " + field.key;
            return false;
        }
        const std::string& text = found->second;
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old error would
        // make a good number look bad.
        errno = 0;
        const long long value = std::strtoll(text.c_str(), &end, 10);
        // Empty text needs its own test because strtoll stops at its terminator as if all was
        // read. "12px" fails at the 'p', and 3000000000 fits a long long but exceeds INT_MAX.
        if (text.empty() || errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) {
            error = tag + " " + field.key + " '" + text + "' is no whole number from " + std::to_string(INT_MIN) +
                    " to " + std::to_string(INT_MAX);
            return false;
        }
        *field.out = static_cast<int>(value);
    }
    return true;
}

}  // namespace

std::optional<BMFontConfiguration> BMFontConfiguration::parse(const std::string& text, std::string& error) {
    BMFontConfiguration config;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // getline strips only '\n', so a file with CRLF line ends would otherwise carry '\r' into
        // the last value and fail its number check.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        // Blank lines are skipped after being counted, so error messages give the line number an
        // editor shows.
        if (start == std::string::npos) continue;
        std::size_t tagEnd = line.find_first_of(" \t", start);
        std::string tag = line.substr(start, tagEnd == std::string::npos ? std::string::npos : tagEnd - start);
        std::map<std::string, std::string> values;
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
    // Tested after the loop rather than on the way, as chars may stand before the common or page
    // line.
    if (!config._hasCommon) {
        error = "no common line";
        return std::nullopt;
    }
    if (config._atlasFile.empty()) {
        error = "no page with a file";
        return std::nullopt;
    }
    return config;
}

bool BMFontConfiguration::parseLine(const std::string& tag, const std::map<std::string, std::string>& values,
                                    std::string& error) {
    if (tag == "common") {
        int lineHeight = 0;
        int base = 0;
        if (!readInts(values, tag, {{"lineHeight", &lineHeight}, {"base", &base, false}}, error)) return false;
        if (lineHeight <= 0) {
            error = "common needs a positive lineHeight";
            return false;
        }
        _lineHeight = lineHeight;
        _base = base;
        _hasCommon = true;
    } else if (tag == "page") {
        int id = 0;
        // Every page line must be well formed, but only the one with id 0 supplies the atlas; a
        // file that has just page 1 ends with "no page with a file".
        auto file = values.find("file");
        if (!readInts(values, tag, {{"id", &id}}, error)) return false;
        if (file == values.end() || file->second.empty()) {
            error = "page needs a file";
            return false;
        }
        // One atlas per label: glyphs of further pages are ignored below.
        if (id == 0) _atlasFile = file->second;
    } else if (tag == "char") {
        int id = 0, x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0, xAdvance = 0, page = 0;
        if (!readInts(values, tag,
                      {{"id", &id},
                       {"x", &x},
                       {"y", &y},
                       {"width", &width},
                       {"height", &height},
                       {"xadvance", &xAdvance},
                       {"xoffset", &xOffset, false},
                       {"yoffset", &yOffset, false},
                       {"page", &page, false}},
                      error)) {
            return false;
        }
        // Offsets and advance may be negative, unlike the rectangle. The rectangle is not compared
        // with the atlas size, which is not known here.
        if (id < 0 || id > 0x10FFFF || x < 0 || y < 0 || width < 0 || height < 0) {
            error = "char " + std::to_string(id) + " has a negative or out-of-range value";
            return false;
        }
        // Comes after the checks, so a malformed char on another page still fails the parse, while
        // a good one is dropped and getGlyph returns null for it.
        if (page != 0) return true;
        BMFontGlyph glyph;
        glyph.rect =
            Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
        glyph.xOffset = xOffset;
        glyph.yOffset = yOffset;
        glyph.xAdvance = xAdvance;
        // A later char line with the same id replaces the earlier one.
        _glyphs[static_cast<char32_t>(id)] = glyph;
    } else if (tag == "kerning") {
        int first = 0, second = 0, amount = 0;
        if (!readInts(values, tag, {{"first", &first}, {"second", &second}, {"amount", &amount}}, error)) return false;
        // The pair is ordered: an amount for "A" then "V" says nothing about "V" then "A". It may
        // be negative, which draws the two together.
        _kernings[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] = amount;
    }
    // "info", "chars", "kernings" and unknown tags carry nothing the layout needs.
    return true;
}

const BMFontGlyph* BMFontConfiguration::getGlyph(char32_t code) const {
    // The pointer leads into this object's map, so it is valid only while this configuration
    // lives; callers hold the shared pointer meanwhile.
    auto found = _glyphs.find(code);
    return found != _glyphs.end() ? &found->second : nullptr;
}

int BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
    auto found = _kernings.find({first, second});
    return found != _kernings.end() ? found->second : 0;
}

}  // namespace engine
