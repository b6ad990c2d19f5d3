/*
 * Shows a movable inner container through a fixed window and turns touches into its vertical
 * motion. Touch handlers and scroll calls feed the motion object, update advances it, and
 * applyOffset copies the resulting offset to the container, so a new offset shows only after
 * applyOffset. Drag distances are stamped with a clock that update sums, and the recent ones give
 * the fling speed at release.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {

// Moves this recent decide how fast a released finger was going.
constexpr float VELOCITY_WINDOW = 0.1f;
const Color4F SCROLL_BAR_COLOR(1, 1, 1, 0.5f);

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize) {
    auto* view = new ScrollView();
    return autoreleaseIfInitialised(view, view->initWithViewSize(viewSize));
}

bool ScrollView::initWithViewSize(const Size& viewSize) {
    if (!Node::init()) return false;
    _container = Node::create();
    // Node::addChild is named explicitly because this class's own overrides would hand the child
    // to the container.
    Node::addChild(_container, 0);
    _scrollBar = DrawNode::create();
    _scrollBar->setVisible(false);
    Node::addChild(_scrollBar, 1);
    setCascadeOpacityEnabled(true);
    setContentSize(viewSize);
    _container->setContentSize(viewSize);
    updateRange();
    _motion.jumpTo(_motion.getMinimum());
    applyOffset();
    return true;
}

void ScrollView::addChild(Node* child) {
    _container->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    _container->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _container->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _container->addChild(child, localZOrder, name);
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // Before initWithViewSize has made the container there is no range to update.
    if (_container) {
        updateRange();
        applyOffset();
    }
}

void ScrollView::setInnerContainerSize(const Size& size) {
    // Keep the distance from the top of the content to the top of the view.
    float fromTop = _motion.getOffset() + _container->getContentSize().height;
    _container->setContentSize(size);
    updateRange();
    // With a 200 high view at offset -100, a container growing from 300 to 500 has a fromTop of
    // 200 and lands at -300, its new top. The jump also ends any running motion.
    _motion.jumpTo(fromTop - size.height);
    applyOffset();
}

void ScrollView::updateRange() {
    // A 200 high view over a 500 high container gives -300 to 0. Over a 100 high one lowest is
    // 100, and setRange collapses the range to it, which pins the content to the top of the view.
    float lowest = getContentSize().height - _container->getContentSize().height;
    _motion.setRange(lowest, 0);
}

void ScrollView::applyOffset() {
    _container->setPosition(0, _motion.getOffset());
    if (_scrollBar->isVisible()) drawScrollBar();
}

void ScrollView::drawScrollBar() {
    _scrollBar->clear();
    const float view = getContentSize().height;
    const float content = _container->getContentSize().height;
    if (content <= view || view <= 0) return;
    // The bar takes the same share of the view as the view takes of the content: 200 over 500
    // gives 80. The floor keeps it visible over very long content.
    const float length = std::max(SCROLL_BAR_WIDTH * 2, view * view / content);
    // Offset runs from (view - content) at the top to 0 at the bottom.
    const float shownFromBottom = std::clamp(-_motion.getOffset() / (content - view), 0.0f, 1.0f);
    const float bottom = (1 - shownFromBottom) * (view - length);
    const float x = getContentSize().width - SCROLL_BAR_WIDTH;
    const float radius = SCROLL_BAR_WIDTH / 2;
    _scrollBar->drawSegment({x, bottom + radius}, {x, bottom + length - radius}, radius, SCROLL_BAR_COLOR);
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    _scrollBar->setVisible(enabled);
    // applyOffset skips a hidden bar, so its drawing can be out of date when it is shown again.
    if (enabled) drawScrollBar();
}

void ScrollView::setTouchEnabled(bool enabled) {
    _touchEnabled = enabled;
    // The cancel handler here never reads its touch, so null will do; an override in a subclass
    // has to accept null as well.
    if (!enabled && _dragging) onTouchCancelled(nullptr);
}

void ScrollView::setContentOffset(float offset) {
    _motion.jumpTo(offset);
    applyOffset();
}

void ScrollView::scrollToPercentVertical(float percent, float timeInSec, bool attenuated) {
    float fraction = std::clamp(percent, 0.0f, 100.0f) / 100;
    // The minimum shows the top, so percentages count from there: over -300 to 0, 25 percent gives
    // -225.
    float target = _motion.getMinimum() + (_motion.getMaximum() - _motion.getMinimum()) * fraction;
    _motion.scrollTo(target, timeInSec, attenuated);
    // Matters when the duration is zero and scrollTo has jumped already; a timed scroll first
    // moves in update.
    applyOffset();
}

void ScrollView::jumpToPercentVertical(float percent) {
    scrollToPercentVertical(percent, 0, false);
}

void ScrollView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    startListening(this);
}

void ScrollView::onExit() {
    stopListening();
    // The end of a touch no longer arrives once listening stops. A drag left open would make
    // onTouchBegan refuse every touch after the view enters again.
    _dragging = false;
    _samples.clear();
    unscheduleUpdate();
    Node::onExit();
}

void ScrollView::update(float dt) {
    // The clock runs even while nothing moves by itself, because drag samples are timed by it.
    _clock += dt;
    if (!_motion.isMoving()) return;
    _motion.step(dt);
    applyOffset();
}

bool ScrollView::isShownOnScreen() const {
    // A node's own flag says nothing about a hidden ancestor, so the whole chain is checked.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool ScrollView::isInView(const Vec2& worldPoint) const {
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // A second finger is refused during a drag, so the samples belong to one touch.
    if (!_touchEnabled || _dragging || !isShownOnScreen() || !isInView(touch->getLocation())) return false;
    _dragging = true;
    _samples.clear();
    // A finger on moving content holds it where it is, even past an end.
    _motion.stop();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!_dragging) return;
    // Both points go through the view's own transform, which keeps the distance in the view's
    // units when it or a parent is scaled.
    float distance = convertToNodeSpace(touch->getLocation()).y - convertToNodeSpace(touch->getPreviousLocation()).y;
    _motion.dragBy(distance);
    _samples.push_back({_clock, distance});
    while (!_samples.empty() && _samples.front().time < _clock - VELOCITY_WINDOW) _samples.pop_front();
    applyOffset();
}

float ScrollView::releaseVelocity() const {
    if (_samples.empty()) return 0;
    float distance = 0;
    for (const auto& sample : _samples) {
        // Samples are pruned only on moves, so old ones remain while a finger rests. After a rest
        // longer than the window nothing is summed and no fling starts.
        if (sample.time >= _clock - VELOCITY_WINDOW) distance += sample.distance;
    }
    // Moves within one frame still count as that frame's worth of time.
    float span = std::max(_clock - _samples.front().time, Director::getInstance()->getAnimationInterval());
    // Six points moved in the frame of release, at an interval of 1/60, give 360 points per
    // second.
    return distance / span;
}

void ScrollView::onTouchEnded(Touch*) {
    if (!_dragging) return;
    _dragging = false;
    // The velocity is read from the samples, so they may be cleared only afterwards.
    _motion.release(releaseVelocity());
    _samples.clear();
    applyOffset();
}

void ScrollView::onTouchCancelled(Touch*) {
    if (!_dragging) return;
    _dragging = false;
    // Zero is below the fling threshold, so the content settles back from past an end or stays
    // put.
    _motion.release(0);
    _samples.clear();
    applyOffset();
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!_clipping) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    AffineTransform toWorld = parentTransform * getNodeToParentTransform();
    _clipPush.init(getGlobalZOrder(), toWorld.apply(Rect(Vec2::ZERO, getContentSize())));
    // The command is a member, so the pointer given to the renderer stays valid after visit
    // returns.
    renderer->addCommand(&_clipPush);
    Node::visit(renderer, parentTransform, parentFlags);
    _clipPop.init(getGlobalZOrder());
    renderer->addCommand(&_clipPop);
}

}  // namespace engine
