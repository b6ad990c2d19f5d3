#pragma once

#include <pugixml.hpp>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace kit {

class SceneDocument;

// The part of the screen that percent coordinates of scene files measure.
struct VisibleArea {
    engine::Vec2 origin;
    engine::Size size;
};

// Reads the attributes of one scene-file element: macros expanded, mistakes logged with the file,
// line and element, and the caller's default returned in their place.
class ElementReader {
public:
    // `location` names the file and line ("homes/en/screen.xml:12").
    ElementReader(const pugi::xml_node& element, std::string location);
    // Locates the element, and the children it hands out, in `document`.
    ElementReader(const pugi::xml_node& element, const SceneDocument& document);

    // A reader of a child element, located in the same document when it is known.
    ElementReader childReader(const pugi::xml_node& child) const;

    bool has(const char* name) const;
    // The value with its macros expanded; `fallback` when the attribute is absent.
    std::string text(const char* name, const std::string& fallback = "") const;
    // A text shown to the player: localized, then macros expanded.
    std::string playerText(const char* name) const;
    float number(const char* name, float fallback) const;
    int integer(const char* name, int fallback) const;
    bool boolean(const char* name, bool fallback) const;
    // Two numbers "x,y"; one number stands for both when `allowSingle` is set.
    engine::Vec2 pair(const char* name, engine::Vec2 fallback, bool allowSingle = false) const;
    // Two coordinates, each in points, "N%" of the visible area or "N%+M" / "N%-M".
    engine::Vec2 position(const char* name, engine::Vec2 fallback, const VisibleArea& area) const;
    // Like a position, but percent measures only the visible area's size.
    engine::Size size(const char* name, engine::Size fallback, const VisibleArea& area) const;
    // One length in points, or percent of the visible area's width ("100%-40").
    float width(const char* name, float fallback, const VisibleArea& area) const;
    // "rrggbb" or "rrggbbaa".
    engine::Color4B colour(const char* name, engine::Color4B fallback) const;

    // Logs "location: <tag name="...">: message".
    void warn(const std::string& message) const;
    const pugi::xml_node& element() const { return _element; }
    const std::string& location() const { return _location; }

private:
    bool coordinatePair(const char* name, const VisibleArea& area, bool withOrigin, engine::Vec2& out) const;

    pugi::xml_node _element;
    std::string _location;
    const SceneDocument* _document = nullptr;
};

}  // namespace kit
