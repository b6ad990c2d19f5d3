#pragma once

#include <pugixml.hpp>

#include "engine/math/Color.h"

namespace engine {
class Node;
}  // namespace engine

// Fills the design area behind a screen's content with one colour.
void addScreenFill(engine::Node* screen, const engine::Color3B& color);

// The loading screens' backdrop for illustration n (1 to 3): the colour of n fills the screen and goes to the host
// as both background colours, then `middle` (the screen's own picture, placed by the caller) is added, and the
// illustration stands on the bottom centre over it.
// The illustration goes by LOADER_ILLUSTRATION_NAME.
void addLoaderBackdrop(engine::Node* screen, int illustration, engine::Node* middle);
constexpr const char* LOADER_ILLUSTRATION_NAME = "illustration";

// A screen's "params" list: "bgColor" fills the screen, "bgColor1" and "bgColor2" go to the host as its
// background colours; other names are ignored.
void applyScreenParams(engine::Node* screen, const pugi::xml_node& params);
