#pragma once

namespace engine {

class EventListenerTouchOneByOne;
class Node;
class Touch;

// Single-touch handling for a node: one swallowing one-by-one listener at the node's draw priority that
// forwards to the four handlers. Menus and scroll views share it.
class TouchTarget {
public:
    TouchTarget(const TouchTarget&) = delete;
    TouchTarget& operator=(const TouchTarget&) = delete;

protected:
    TouchTarget() = default;
    // The node removes its listeners when it is destroyed; stopListening is for leaving the scene.
    ~TouchTarget() = default;

    // Claims the touch when true.
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch) = 0;
    virtual void onTouchEnded(Touch* touch) = 0;
    virtual void onTouchCancelled(Touch* touch) = 0;

    // Registers the listener for `node` unless it is registered already.
    void startListening(Node* node);
    void stopListening();

private:
    EventListenerTouchOneByOne* _listener = nullptr;
};

}  // namespace engine
