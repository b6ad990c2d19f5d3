#include "engine/renderer/RenderRecord.h"

#include <cstdio>

namespace engine {

namespace {
std::string formatNumbers(std::initializer_list<double> values) {
    std::string text;
    char buffer[32];
    for (double value : values) {
        std::snprintf(buffer, sizeof buffer, "%g", value);
        if (!text.empty()) text += ',';
        text += buffer;
    }
    return text;
}
}  // namespace

void RenderRecord::set(const std::string& key, const std::string& value) {
    for (auto& property : properties) {
        if (property.first == key) {
            property.second = value;
            return;
        }
    }
    properties.emplace_back(key, value);
}

void RenderRecord::set(const std::string& key, float value) {
    set(key, formatNumbers({value}));
}

void RenderRecord::set(const std::string& key, int value) {
    set(key, std::to_string(value));
}

void RenderRecord::set(const std::string& key, const Vec2& value) {
    set(key, formatNumbers({value.x, value.y}));
}

void RenderRecord::set(const std::string& key, const Rect& value) {
    set(key, formatNumbers({value.origin.x, value.origin.y, value.size.width, value.size.height}));
}

void RenderRecord::set(const std::string& key, const Color4B& value) {
    set(key, formatNumbers({double(value.r), double(value.g), double(value.b), double(value.a)}));
}

void RenderRecord::set(const std::string& key, const Color4F& value) {
    set(key, formatNumbers({value.r, value.g, value.b, value.a}));
}

bool RenderRecord::has(const std::string& key) const {
    for (const auto& property : properties) {
        if (property.first == key) return true;
    }
    return false;
}

std::string RenderRecord::get(const std::string& key) const {
    for (const auto& property : properties) {
        if (property.first == key) return property.second;
    }
    return {};
}

}  // namespace engine
