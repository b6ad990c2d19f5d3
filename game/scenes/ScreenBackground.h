#pragma once

#include <pugixml.hpp>

#include "engine/math/Color.h"

namespace engine {
class Node;
}  // namespace engine

// Fills the design area behind a screen's content with one colour.
void addScreenFill(engine::Node* screen, const engine::Color3B& color);

// A screen's "params" list: "bgColor" fills the screen, "bgColor1" and "bgColor2" go to the host as its
// background colours; other names are ignored.
void applyScreenParams(engine::Node* screen, const pugi::xml_node& params);
