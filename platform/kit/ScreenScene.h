#pragma once

#include <vector>

#include "engine/nodes/Scene.h"
#include "kit/IntrusivePtr.h"

namespace engine {
class LayerColor;
}

namespace kit {

// The scene a screen runs in: its main layer and, above it, a stack of popups over a shadow that
// dims what lies below the top popup and keeps touches from reaching it.
class ScreenScene : public engine::Scene {
public:
    // Null without a main layer. The scene takes the main layer's name.
    static ScreenScene* create(engine::Node* mainLayer);

    engine::Node* getMainLayer() const { return _mainLayer; }
    // Puts the popup on top; a popup already on the stack is moved to the top.
    void pushPopup(engine::Node* popup);
    // Removes the top popup; nothing when there is none.
    void popPopup();
    engine::Node* getTopPopup() const;
    std::size_t getPopupCount() const { return _popups.size(); }
    engine::LayerColor* getShadow() const { return _shadow; }

    // A popup that leaves by itself (removeFromParent, a removeself action) hands the shadow to the one below.
    void removeChild(engine::Node* child, bool cleanup = true) override;

private:
    ScreenScene() = default;
    bool initWithMainLayer(engine::Node* mainLayer);
    void forgetDetachedPopups();
    void placeShadow();

    engine::Node* _mainLayer = nullptr;     // a child
    engine::LayerColor* _shadow = nullptr;  // a child
    // Held so a popup that removes itself is noticed instead of left dangling.
    std::vector<IntrusivePtr<engine::Node>> _popups;
};

}  // namespace kit
