/*
 * Collects described properties in a list and turns them into text on request. Writing goes
 * through slot, so a key appears once and keeps its first position when it is set again, even with
 * another kind of value. Reading walks the same list and formats only the property asked for.
 */
#include "engine/renderer/RenderRecord.h"

#include <cstdio>

namespace engine {

std::string RenderRecord::Property::toText() const {
    if (kind == Kind::TEXT) return text;
    // A double holds every 32-bit integer exactly, so the cast back loses nothing.
    if (kind == Kind::INTEGER) return std::to_string(static_cast<long long>(numbers[0]));
    std::string result;
    char buffer[32];
    for (uint8_t i = 0; i < count; ++i) {
        // Six significant digits without trailing zeros: 12 and 34.5 give "12,34.5", while 1234567
        // gives "1.23457e+06".
        std::snprintf(buffer, sizeof buffer, "%g", numbers[i]);
        if (i > 0) result += ',';
        result += buffer;
    }
    return result;
}

// The reference points into the vector and may dangle once another property is added, so callers
// fill it at once.
RenderRecord::Property& RenderRecord::slot(const std::string& key) {
    for (auto& property : properties) {
        if (property.key == key) return property;
    }
    properties.emplace_back();
    properties.back().key = key;
    return properties.back();
}

void RenderRecord::setNumbers(const std::string& key, std::initializer_list<double> values) {
    Property& property = slot(key);
    property.kind = Property::Kind::NUMBERS;
    property.count = 0;
    // The array has room for four values, the most a caller passes; count is the write position
    // and ends as the length.
    for (double value : values) property.numbers[property.count++] = value;
    property.text.clear();
}

void RenderRecord::set(const std::string& key, const std::string& value) {
    Property& property = slot(key);
    property.kind = Property::Kind::TEXT;
    property.text = value;
}

void RenderRecord::set(const std::string& key, float value) {
    setNumbers(key, {value});
}

void RenderRecord::set(const std::string& key, int value) {
    Property& property = slot(key);
    property.kind = Property::Kind::INTEGER;
    property.numbers[0] = value;
    property.text.clear();
}

void RenderRecord::set(const std::string& key, const Vec2& value) {
    setNumbers(key, {value.x, value.y});
}

void RenderRecord::set(const std::string& key, const Rect& value) {
    setNumbers(key, {value.origin.x, value.origin.y, value.size.width, value.size.height});
}

void RenderRecord::set(const std::string& key, const Color4B& value) {
    // Braces reject an implicit conversion from an integer variable to double, hence the casts.
    setNumbers(key, {double(value.r), double(value.g), double(value.b), double(value.a)});
}

void RenderRecord::set(const std::string& key, const Color4F& value) {
    setNumbers(key, {value.r, value.g, value.b, value.a});
}

bool RenderRecord::has(const std::string& key) const {
    for (const auto& property : properties) {
        if (property.key == key) return true;
    }
    return false;
}

std::string RenderRecord::get(const std::string& key) const {
    for (const auto& property : properties) {
        if (property.key == key) return property.toText();
    }
    return {};
}

}  // namespace engine
