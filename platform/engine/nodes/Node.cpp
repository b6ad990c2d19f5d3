/*
 * Implements the scene tree: ownership and draw order of children, lazily built transforms,
 * cascading colour and opacity, and the enter and exit hooks. A parent holds one reference to each
 * child and keeps the list sorted by z-order, which visit() relies on to draw back to front.
 * Entering resumes a node's scheduler callbacks, actions and listeners, and exiting pauses them;
 * those live in the Director's managers, keyed by the node's address. Hooks may change the tree,
 * so the lifecycle walks run over a retained copy of the child list.
 */
#include "engine/nodes/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"

namespace engine {

namespace {
// Shared by all nodes: each insertion or reordering takes the next number, so a later arrival has
// a higher one.
uint64_t nextOrderOfArrival = 1;

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}

ActionManager& actionManager() {
    return *Director::getInstance()->getActionManager();
}

EventDispatcher& eventDispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}

// Treats 255 as 1. The product is computed as int, so it cannot overflow, and the division rounds
// down: 128 * 128 / 255 gives 64, while 200 * 255 / 255 stays 200.
uint8_t multiply(uint8_t value, uint8_t factor) {
    return static_cast<uint8_t>(value * factor / 255);
}
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    return autoreleaseIfInitialised(node, node->init());
}

Node::Node() = default;

// A child can outlive its parent when someone else retains it, so its back pointer is cleared
// before the release. The managers know the node by address and must forget it before the memory
// goes. No exit hooks or cleanup() run on the children from here.
Node::~Node() {
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    scheduler().unscheduleAllForTarget(this);
    actionManager().removeAllActionsFromTarget(this);
    eventDispatcher().removeEventListenersForTarget(this);
    if (_userObject) _userObject->release();
}

bool Node::init() {
    return true;
}

// --- hierarchy

void Node::addChild(Node* child) {
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->_parent) {
        log("Node::addChild: the child already has a parent; ignored");
        return;
    }
    // Starts at this node, so adding a node to itself is refused as well as adding one of its
    // ancestors; either would make the upward walks endless.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->_parent) {
        if (ancestor == child) {
            log("Node::addChild: a node cannot become its own descendant; ignored");
            return;
        }
    }
    insertChild(child, localZOrder);
    // The inherited look is set before the enter hooks, so they already see the final displayed
    // values.
    child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);
    // A running parent has had its own enter calls, so the new child gets both at once. Otherwise
    // the child waits for the parent's onEnter() to reach it.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival++;
    // Finds the place after the last child with the same or a lower z-order. With children at 0, 0
    // and 1, a new one at 0 goes to index 2, so equal children draw in the order they were added.
    auto position = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                                     [](int z, const Node* other) { return z < other->_localZOrder; });
    _children.insert(position, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    // A node that is not a direct child is left alone, which also makes a repeated removal
    // harmless.
    if (it == _children.end()) return;
    detachChild(child, static_cast<std::size_t>(it - _children.begin()), cleanup);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Out of the list first, so that hooks removing it again find nothing to do.
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    // The exit hooks and cleanup run while _parent is still set, so they can reach the parent and
    // the scene. The parent's reference is given up last, because that may destroy the child.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and callbacks stay registered but paused by onExit(), and go on if
    // the node is added again.
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    // With no parent to inherit from, the node returns to its own opacity and colour.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// The list is checked again on each round because exit hooks may add or remove children. Taking
// from the back means no other entry has to move.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!_children.empty()) detachChild(_children.back(), _children.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    // The child moves within the list without hooks, and the parent's reference carries over, so
    // there is no retain or release. Even an unchanged z-order puts it after its equals.
    _children.erase(it);
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival++;
    auto position = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                                     [](int z, const Node* other) { return z < other->_localZOrder; });
    _children.insert(position, child);
}

void Node::setLocalZOrder(int localZOrder) {
    // An attached node must be moved by its parent, since writing the field directly would leave
    // the sorted list out of order.
    if (_parent) {
        _parent->reorderChild(this, localZOrder);
    } else {
        _localZOrder = localZOrder;
    }
}

// When several children share a name, the first in draw order is returned.
Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    // Gives null when the topmost node is not a Scene, as in a tree not yet attached to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// Takes a reference to each child as well as copying the list, so a hook that removes a sibling
// can neither upset the loop nor free a node still to be visited. Pair each call with releaseAll()
// on the returned list.
std::vector<Node*> Node::retainedChildren() const {
    for (Node* child : _children) child->retain();
    return _children;
}

void Node::releaseAll(const std::vector<Node*>& nodes) {
    for (Node* node : nodes) node->release();
}

// --- geometry

void Node::markTransformDirty() {
    // There are two marks because they are cleared at different times: the first when the matrix
    // is next asked for, the second when the node is next visited. Reading the transform between
    // frames therefore does not hide the change from drawing.
    _transformDirty = true;
    _pendingFlags |= FLAGS_TRANSFORM_DIRTY;
}

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchorPoint) {
    _anchorPoint = anchorPoint;
    // Kept in points as well as a fraction, so both setters must recompute it: a 200 by 100 node
    // with anchor (0.5, 0.5) gets (100, 50).
    _anchorPointInPoints = {_contentSize.width * anchorPoint.x, _contentSize.height * anchorPoint.y};
    markTransformDirty();
}

void Node::setContentSize(const Size& contentSize) {
    _contentSize = contentSize;
    _anchorPointInPoints = {contentSize.width * _anchorPoint.x, contentSize.height * _anchorPoint.y};
    markTransformDirty();
    _pendingFlags |= FLAGS_CONTENT_SIZE_DIRTY;
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, _contentSize));
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (_transformDirty) {
        Vec2 origin = _position;
        // Cancels the anchor shift at the end of the chain. With position (0, 0) and anchor (100,
        // 50), the node is moved by (100, 50) and back, so its corner lands on the position, while
        // rotation and scale still turn about the anchor.
        if (_ignoreAnchorPointForPosition) origin += _anchorPointInPoints;
        // The rightmost factor applies first: anchor to origin, scale, rotate, then move into
        // place. Changing the order would make the node turn or grow about another point.
        _transform = AffineTransform::translation(origin.x, origin.y) * AffineTransform::rotation(_rotation) *
                     AffineTransform::scaling(_scaleX, _scaleY) *
                     AffineTransform::translation(-_anchorPointInPoints.x, -_anchorPointInPoints.y);
        _transformDirty = false;
    }
    return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* ancestor = _parent; ancestor; ancestor = ancestor->_parent) {
        // Each ancestor is multiplied on the left, so the innermost transform applies first, just
        // as in visit().
        transform = ancestor->getNodeToParentTransform() * transform;
    }
    return transform;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // Points here are measured from the anchor, so (0, 0) gives the anchor's own place in the
    // world.
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

void Node::coverDesignArea() {
    // Position then means the lower-left corner, while scaling and rotation still work about the
    // centre.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
}

// --- look

uint8_t Node::parentDisplayedOpacity() const {
    // 255 is the neutral factor, used without a parent or when the parent does not cascade.
    return _parent && _parent->_cascadeOpacityEnabled ? _parent->_displayedOpacity : 255;
}

Color3B Node::parentDisplayedColor() const {
    return _parent && _parent->_cascadeColorEnabled ? _parent->_displayedColor : Color3B::WHITE;
}

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Always starts from the node's own opacity, so repeated updates do not pile up: own 128 under
    // a parent at 128 displays 64 each time.
    _displayedOpacity = multiply(_realOpacity, parentOpacity);
    // Children of a node that does not cascade were given 255 already, so nothing changes for
    // them.
    if (!_cascadeOpacityEnabled) return;
    for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadeOpacityEnabled = enabled;
    // Switching off has to push the neutral value down, or the children would keep the last
    // inherited opacity.
    for (Node* child : _children) child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Works like opacity, channel by channel; white as the parent colour leaves the node's own
    // colour unchanged.
    _displayedColor = {multiply(_realColor.r, parentColor.r), multiply(_realColor.g, parentColor.g),
                       multiply(_realColor.b, parentColor.b)};
    if (!_cascadeColorEnabled) return;
    for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    _cascadeColorEnabled = enabled;
    for (Node* child : _children) child->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
}

// --- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    // Passes the paused state along, so an action given to a node outside the running scene waits
    // for resume().
    actionManager().addAction(action, this, _paused);
    return action;
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// --- scheduling

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare pointer to the node, so the registration must not outlive it.
    scheduler().scheduleUpdate(this, priority, _paused, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    scheduler().schedule(callback, this, interval, _paused, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(callback, this, interval, repeat, delay, _paused, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // Interval 0 and repeat 0 leave a single call once the delay has passed.
    scheduler().schedule(callback, this, 0, 0, delay, _paused, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

// Affects this node alone; children are paused through their own onExit() when the subtree leaves
// the scene.
void Node::pause() {
    _paused = true;
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    eventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
    _paused = false;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
    eventDispatcher().resumeEventListenersForTarget(this);
}

// --- lifecycle

void Node::onEnter() {
    // Set before the children are walked, so a child added by one of their hooks enters at once
    // from addChild().
    _running = true;
    resume();
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) {
        // Skips children that an earlier hook removed, and those that have already entered, so
        // onEnter() does not run twice.
        if (child->_parent == this && !child->_running) child->onEnter();
    }
    releaseAll(children);
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    }
    releaseAll(children);
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) {
        if (child->_parent == this) child->onExitTransitionDidStart();
    }
    releaseAll(children);
}

void Node::onExit() {
    // The reverse of onEnter(): children leave first, while this node still counts as running, and
    // only then is it paused itself.
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) {
        if (child->_parent == this && child->_running) child->onExit();
    }
    releaseAll(children);
    pause();
    _running = false;
}

// Drops actions and scheduled callbacks for the whole subtree, not just this node.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) child->cleanup();
    releaseAll(children);
}

// --- drawing

uint32_t Node::processParentFlags(uint32_t parentFlags) {
    // The parent's flags are merged in and passed on to the children, so moving one node marks
    // everything below it as changed for that visit.
    uint32_t flags = parentFlags | _pendingFlags;
    _pendingFlags = 0;
    return flags;
}

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // Returns before the pending flags are cleared, so a change made while hidden is still
    // reported on the first visit after the node is shown.
    if (!_visible) return;
    uint32_t flags = processParentFlags(parentFlags);
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    std::size_t i = 0;
    // Relies on the sorted list: with children at -1, 0 and 2, the first draws behind this node
    // and the other two over it.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(renderer, transform, flags);
    }
    draw(renderer, transform, flags);
    for (; i < _children.size(); ++i) {
        _children[i]->visit(renderer, transform, flags);
    }
}

void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

void Node::setUserObject(Ref* userObject) {
    // Retains before releasing, so setting the same object again cannot free it in between.
    if (userObject) userObject->retain();
    if (_userObject) _userObject->release();
    _userObject = userObject;
}

}  // namespace engine
