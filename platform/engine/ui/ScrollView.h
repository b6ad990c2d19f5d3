#pragma once

#include <deque>

#include "engine/draw/DrawNode.h"
#include "engine/nodes/Node.h"
#include "engine/renderer/ClipPopCommand.h"
#include "engine/renderer/ClipPushCommand.h"
#include "engine/ui/ScrollMotion.h"
#include "engine/ui/TouchTarget.h"

namespace engine {

class Touch;

// A vertical window onto a taller inner container: a finger drags the content, a flick keeps it moving,
// and past either end it bounces back (when bounce is on). Children added to the view go into the inner
// container. Draws only inside its own rectangle while clipping is on (the default). Placed by its anchor
// point, (0, 0) unless set.
// The content offset is the inner container's position: 0 shows its bottom, view height minus container
// height shows its top, where a new view starts.
class ScrollView : public Node, public TouchTarget {
public:
    static constexpr float SCROLL_BAR_WIDTH = 4;

    static ScrollView* create(const Size& viewSize);

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    Node* getInnerContainer() const { return _container; }
    // Keeps the top of the content in view when it grows or shrinks.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return _container->getContentSize(); }
    // The window's size; also the node's content size.
    void setContentSize(const Size& size) override;

    void setBounceEnabled(bool enabled) { _motion.setBounceEnabled(enabled); }
    bool isBounceEnabled() const { return _motion.isBounceEnabled(); }
    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const { return _clipping; }
    // Whether a point in world space lies inside the window.
    bool isInView(const Vec2& worldPoint) const;
    // A view that does not take touches can still be scrolled by code.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A thin bar at the right edge showing which part of the content is in view.
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return _scrollBar->isVisible(); }

    float getContentOffset() const { return _motion.getOffset(); }
    float getMinContentOffset() const { return _motion.getMinimum(); }
    float getMaxContentOffset() const { return _motion.getMaximum(); }
    // Clamped to the scrollable range; stops any motion.
    void setContentOffset(float offset);
    // 0 shows the top of the content, 100 its bottom. Attenuated scrolls slow down towards the end.
    void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
    void jumpToPercentVertical(float percent);
    void scrollToTop(float timeInSec, bool attenuated) { scrollToPercentVertical(0, timeInSec, attenuated); }
    void scrollToBottom(float timeInSec, bool attenuated) { scrollToPercentVertical(100, timeInSec, attenuated); }
    bool isScrolling() const { return _motion.isMoving() || _dragging; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

protected:
    ScrollView() = default;
    bool initWithViewSize(const Size& viewSize);

    // Touch handling of the view; subclasses that tell taps from drags call these after their own work.
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    struct DragSample {
        float time;
        float distance;
    };

    void updateRange();
    void applyOffset();
    void drawScrollBar();
    float releaseVelocity() const;
    bool isShownOnScreen() const;

    Node* _container = nullptr;
    DrawNode* _scrollBar = nullptr;
    ScrollMotion _motion;
    bool _touchEnabled = true;
    bool _clipping = true;
    bool _dragging = false;
    float _clock = 0;
    std::deque<DragSample> _samples;
    ClipPushCommand _clipPush;
    ClipPopCommand _clipPop;
};

}  // namespace engine
