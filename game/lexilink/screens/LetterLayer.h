#pragma once

#include <string>

#include "engine/nodes/Layer.h"

namespace engine {
class DrawNode;
class Event;
class Label;
class Touch;
}  // namespace engine

namespace lexiLink {

// One letter of the wheel: its label, the dot shown while it is chained, and the connector line to the next
// chained letter or to the finger.
class LetterLayer : public engine::Layer {
public:
    // `letter` is the shown letter (UTF-8); the dot's size follows the ring's `letterCount`. Null when the engine
    // cannot make a layer.
    static LetterLayer* create(const std::string& letter, int letterCount);

    // True when the touch falls in the square around the letter's centre, borders included.
    bool isTouchOnMe(engine::Touch* touch) const;
    // Fixes the connector as a line to `node`'s origin; the connector stops following the finger.
    void connectTo(engine::Node* node);
    // Shows the dot; with `followFinger` the connector is cleared and shown, to follow the finger.
    void highlight(bool followFinger);
    void unhighlight();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    const std::string& getLetter() const;
    bool isConnecting() const { return connecting; }
    bool isHighlighted() const;

private:
    LetterLayer() = default;
    bool initWithLetter(const std::string& letter, int letterCount);
    void drawConnectorTo(const engine::Vec2& target);

    float centerX = 2.5f;
    bool connecting = false;
    // Children of this layer.
    engine::DrawNode* _highlight = nullptr;
    engine::DrawNode* _connector = nullptr;
    engine::Label* _label = nullptr;
};

}  // namespace lexiLink
