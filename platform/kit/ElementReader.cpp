/*
 * Turns the attribute text of one scene-file element into numbers, pairs, coordinates, colours and
 * flags. The typed getters return the caller's fallback at once when the attribute is absent;
 * otherwise they take the macro-expanded value from text(), parse it strictly, and on failure log
 * through warn() and return the fallback. The location fixed at construction goes into each
 * warning, and the document, when there is one, supplies the fault log that receives it.
 */
#include "kit/ElementReader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/text/PercentEscapes.h"
#include "kit/Conversions.h"
#include "kit/FaultLog.h"
#include "kit/Macros.h"
#include "kit/SceneDocument.h"
#include "kit/TextResolver.h"

namespace kit {

namespace {

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The whole text as one finite number, or nothing.
std::optional<float> wholeNumber(const std::string& text) {
    std::string value = trimmed(text);
    if (value.empty()) return std::nullopt;
    char* end = nullptr;
    float number = std::strtof(value.c_str(), &end);
    // strtof stops at the first character it cannot use, so anything left over refuses the text:
    // "12px" gives nothing, not 12. The finite check drops "inf", "nan" and overflow such as
    // "1e99".
    if (*end != '\0' || !std::isfinite(number)) return std::nullopt;
    return number;
}

// "120", "50%", "100%-24", "25%+3": percent of `extent` plus an offset, from `start`.
std::optional<float> coordinate(const std::string& text, float start, float extent) {
    std::string value = trimmed(text);
    size_t percent = value.find('%');
    // Without a percent sign the value is absolute and `start` is not added: "120" stays 120 even
    // when `start` is 10.
    if (percent == std::string::npos) return wholeNumber(value);
    std::optional<float> share = wholeNumber(value.substr(0, percent));
    if (!share) return std::nullopt;
    std::string rest = trimmed(value.substr(percent + 1));
    float offset = 0;
    if (!rest.empty()) {
        // The sign is required, so "50%20" is refused, and it is cut off before parsing so that
        // blanks may follow it, as in "100% - 24".
        if (rest[0] != '+' && rest[0] != '-') return std::nullopt;
        std::optional<float> amount = wholeNumber(rest.substr(1));
        if (!amount) return std::nullopt;
        offset = rest[0] == '-' ? -*amount : *amount;
    }
    // With `start` 10 and `extent` 320, "100%-24" gives 10 + 320 - 24 = 306.
    return start + extent * *share / 100.0f + offset;
}

// Reads two characters without a bounds check, so the caller must have checked the length; "fe"
// gives 15 * 16 + 14 = 254.
std::optional<uint8_t> hexByte(const std::string& text, size_t at) {
    int high = engine::hexDigitValue(text[at]);
    int low = engine::hexDigitValue(text[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<uint8_t>(high * 16 + low);
}

}  // namespace

ElementReader::ElementReader(const pugi::xml_node& element, std::string location)
    : _element(element), _location(std::move(location)) {}

// Keeps a pointer to the document, which must outlive this reader and the child readers made from
// it.
ElementReader::ElementReader(const pugi::xml_node& element, const SceneDocument& document)
    : _element(element), _location(document.location(element)), _document(&document) {}

ElementReader ElementReader::childReader(const pugi::xml_node& child) const {
    // Without a document the child reuses this reader's location, so its warnings carry the
    // parent's position.
    return _document ? ElementReader(child, *_document) : ElementReader(child, _location);
}

bool ElementReader::has(const char* name) const {
    return static_cast<bool>(_element.attribute(name));
}

// The fallback covers only an absent attribute; one that is present but empty yields an empty
// string, which number() then logs as a mistake.
std::string ElementReader::text(const char* name, const std::string& fallback) const {
    pugi::xml_attribute attribute = _element.attribute(name);
    if (!attribute) return fallback;
    return Macros::parse(attribute.value());
}

std::string ElementReader::playerText(const char* name) const {
    return resolveText(_element.attribute(name).value());
}

float ElementReader::number(const char* name, float fallback) const {
    if (!has(name)) return fallback;
    std::optional<float> value = wholeNumber(text(name));
    if (value) return *value;
    warn(std::string(name) + " '" + text(name) + "' is not a number");
    return fallback;
}

int ElementReader::integer(const char* name, int fallback) const {
    if (!has(name)) return fallback;
    std::optional<float> value = wholeNumber(text(name));
    // "3.0" passes as 3, while "2.5" is logged. The 2e9 bound stays below the largest 32-bit int,
    // because casting a float outside the int range is undefined.
    if (value && *value == std::floor(*value) && std::fabs(*value) < 2e9f) return static_cast<int>(*value);
    warn(std::string(name) + " '" + text(name) + "' is not a whole number");
    return fallback;
}

bool ElementReader::boolean(const char* name, bool fallback) const {
    if (!has(name)) return fallback;
    std::string value = trimmed(text(name));
    if (value == "true" || value == "1" || value == "yes") return true;
    if (value == "false" || value == "0" || value == "no") return false;
    warn(std::string(name) + " '" + value + "' is neither true nor false");
    return fallback;
}

engine::Vec2 ElementReader::pair(const char* name, engine::Vec2 fallback, bool allowSingle) const {
    if (!has(name)) return fallback;
    std::vector<std::string> parts = split(text(name), ',');
    if (parts.size() == 1 && allowSingle) {
        if (std::optional<float> both = wholeNumber(parts[0])) return {*both, *both};
    } else if (parts.size() == 2) {
        std::optional<float> x = wholeNumber(parts[0]);
        std::optional<float> y = wholeNumber(parts[1]);
        if (x && y) return {*x, *y};
    }
    warn(std::string(name) + " '" + text(name) + "' is not " + (allowSingle ? "a number or " : "") + "two numbers");
    return fallback;
}

// Writes `out` only when both coordinates parse, and logs otherwise. Macros expand before the
// split, so one macro may supply both halves.
bool ElementReader::coordinatePair(const char* name, const VisibleArea& area, bool withOrigin,
                                   engine::Vec2& out) const {
    std::vector<std::string> parts = split(text(name), ',');
    if (parts.size() == 2) {
        std::optional<float> x = coordinate(parts[0], withOrigin ? area.origin.x : 0, area.size.width);
        std::optional<float> y = coordinate(parts[1], withOrigin ? area.origin.y : 0, area.size.height);
        if (x && y) {
            out = {*x, *y};
            return true;
        }
    }
    warn(std::string(name) + " '" + text(name) + "' is not two coordinates such as 120,50% or 50%,100%-24");
    return false;
}

engine::Vec2 ElementReader::position(const char* name, engine::Vec2 fallback, const VisibleArea& area) const {
    if (!has(name)) return fallback;
    engine::Vec2 value;
    return coordinatePair(name, area, true, value) ? value : fallback;
}

engine::Size ElementReader::size(const char* name, engine::Size fallback, const VisibleArea& area) const {
    if (!has(name)) return fallback;
    engine::Vec2 value;
    // Percent of a length must not include the area's origin: with origin 20 and width 200, "50%"
    // is 100 here but 120 in position().
    return coordinatePair(name, area, false, value) ? engine::Size(value.x, value.y) : fallback;
}

float ElementReader::width(const char* name, float fallback, const VisibleArea& area) const {
    if (!has(name)) return fallback;
    if (std::optional<float> value = coordinate(text(name), 0, area.size.width)) return *value;
    warn(std::string(name) + " '" + text(name) + "' is not a width such as 120, 50% or 100%-40");
    return fallback;
}

engine::Color4B ElementReader::colour(const char* name, engine::Color4B fallback) const {
    if (!has(name)) return fallback;
    std::string value = trimmed(text(name));
    // The length check keeps the hexByte indices in range. Six digits mean opaque: "feee56" gives
    // 254, 238, 86 and alpha 255.
    if (value.size() == 6 || value.size() == 8) {
        std::optional<uint8_t> r = hexByte(value, 0);
        std::optional<uint8_t> g = hexByte(value, 2);
        std::optional<uint8_t> b = hexByte(value, 4);
        std::optional<uint8_t> a = value.size() == 8 ? hexByte(value, 6) : std::optional<uint8_t>(255);
        if (r && g && b && a) return {*r, *g, *b, *a};
    }
    warn(std::string(name) + " '" + value + "' is not a colour such as feee56");
    return fallback;
}

void ElementReader::warn(const std::string& message) const {
    std::string element = std::string("<") + _element.name();
    if (pugi::xml_attribute elementName = _element.attribute("name")) {
        element += std::string(" name=\"") + elementName.value() + "\"";
    }
    element += ">";
    const std::string line = _location + ": " + element + ": " + message;
    // Without a document there is no fault log to filter repeats, so the same line is logged each
    // time.
    FaultLog::reportTo(_document ? _document->faults() : nullptr, line);
}

}  // namespace kit
