#pragma once

#include <functional>
#include <pugixml.hpp>
#include <string>

#include "engine/label/LabelLayout.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace kit {

// The kit reads no effects itself: the game's effects code installs these hooks. The loader gets
// each "effects" element with the node that declares it; the applier attaches what was deferred.
using EffectsLoader =
    std::function<void(engine::Node* declaringNode, const pugi::xml_node& effects, const std::string& location)>;
using EffectsApplier = std::function<void(engine::Node* root)>;

void setEffectsHooks(EffectsLoader loader, EffectsApplier applier);

// Effects draw only over sprites and labels of the effects code's own classes, so it also installs how
// the sprites and labels of scene files are made: an empty autoreleased sprite, which the kit then shows
// the image on, and a label as the engine's createWithBMFont makes one. Without them the engine's are made.
using SpriteMaker = std::function<engine::Sprite*()>;
using LabelMaker = std::function<engine::Label*(const std::string& font, const std::string& text,
                                                engine::TextHAlignment alignment, float lineWidth)>;

void setEffectsNodeMakers(SpriteMaker sprite, LabelMaker label);
engine::Sprite* makeSceneSprite();
engine::Label* makeSceneLabel(const std::string& font, const std::string& text, engine::TextHAlignment alignment,
                              float lineWidth);

// Hands an "effects" element to the installed loader; without one it is logged and skipped.
void loadEffects(engine::Node* declaringNode, const pugi::xml_node& effects, const std::string& location);
// Runs the installed applier for the effects declared under `root`; nothing without one.
void applyLoadedEffects(engine::Node* root);

}  // namespace kit
