#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/renderer/RenderCommand.h"

namespace engine {

// What the headless renderer remembers of one drawn command: its kind, ordering and the
// properties the command chose to describe, read back as text ("12,34" for a point). Numbers are
// kept as numbers and turned into text only when read: most frames are never looked at.
struct RenderRecord {
    RenderCommand::Type type = RenderCommand::Type::CUSTOM;
    float globalZOrder = 0;
    uint64_t arrival = 0;

    // One described property: a text, an integer, or up to four numbers shown with "%g" and commas.
    struct Property {
        enum class Kind : uint8_t { TEXT, INTEGER, NUMBERS };
        std::string key;
        Kind kind = Kind::TEXT;
        uint8_t count = 0;
        double numbers[4] = {0, 0, 0, 0};
        std::string text;

        std::string toText() const;
    };
    std::vector<Property> properties;

    void set(const std::string& key, const std::string& value);
    void set(const std::string& key, const char* value) { set(key, std::string(value)); }
    void set(const std::string& key, float value);
    void set(const std::string& key, int value);
    void set(const std::string& key, const Vec2& value);
    void set(const std::string& key, const Rect& value);
    void set(const std::string& key, const Color4B& value);
    void set(const std::string& key, const Color4F& value);

    bool has(const std::string& key) const;
    // The property's text, or an empty text when the command did not describe it.
    std::string get(const std::string& key) const;
    const char* typeName() const { return renderCommandTypeName(type); }

private:
    Property& slot(const std::string& key);
    void setNumbers(const std::string& key, std::initializer_list<double> values);
};

}  // namespace engine
