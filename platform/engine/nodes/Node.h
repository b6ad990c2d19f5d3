#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;

// A node of the scene graph: a transform, a look (visibility, opacity, colour), children, and the
// time-based work (actions, timers, update) that runs while the node is in the running scene.
//
// Ownership: a parent retains its children; getParent is a raw back pointer. Children are kept
// ordered by local z, then by the order they were added (or last reordered).
// Re-entrancy: onEnter/onExit and cleanup walk a retained copy of the children, so hooks may add
// or remove nodes; draw must not change the tree.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Bits passed down a visit: what changed since the last frame.
    static constexpr uint32_t FLAGS_TRANSFORM_DIRTY = 1u << 0;
    static constexpr uint32_t FLAGS_CONTENT_SIZE_DIRTY = 1u << 1;

    static Node* create();
    virtual bool init();

    // --- hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // With cleanup the child's actions and timers stop (recursively) as it leaves.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    // Moves a child to a new local z; it goes after the children already at that z.
    void reorderChild(Node* child, int localZOrder);

    const std::vector<Node*>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    // Does not retain the parent.
    Node* getParent() const { return _parent; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    int getLocalZOrder() const { return _localZOrder; }
    void setLocalZOrder(int localZOrder);
    // Draw order across the whole scene: higher global z draws later, whatever the tree.
    float getGlobalZOrder() const { return _globalZOrder; }
    virtual void setGlobalZOrder(float globalZOrder) { _globalZOrder = globalZOrder; }

    // --- geometry, in the parent's points
    const Vec2& getPosition() const { return _position; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }

    // Fractions of the content size; the point that position places and that scale and
    // rotation turn around.
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual void setAnchorPoint(const Vec2& anchorPoint);
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }

    const Size& getContentSize() const { return _contentSize; }
    virtual void setContentSize(const Size& contentSize);

    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The x scale; meant for uniformly scaled nodes.
    float getScale() const { return _scaleX; }
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);

    // Degrees, clockwise.
    float getRotation() const { return _rotation; }
    virtual void setRotation(float degrees);

    // When set, position places the lower-left corner instead of the anchor point.
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    void ignoreAnchorPointForPosition(bool ignore);

    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    // Node space has its origin at the lower-left corner of the content; the AR variants measure
    // from the anchor point instead.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- look
    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible) { _visible = visible; }

    uint8_t getOpacity() const { return _realOpacity; }
    // Own opacity times what cascades from the parents.
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setOpacity(uint8_t opacity);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    // When on, children show this node's displayed opacity multiplied into theirs.
    virtual void setCascadeOpacityEnabled(bool enabled);

    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setColor(const Color3B& color);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    virtual void setCascadeColorEnabled(bool enabled);

    // --- actions
    // Starts the action at once (paused until the node is running); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling; everything here pauses while the node is not running
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    // Lower priorities update first.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every `interval` seconds (0 = every frame) until unscheduled; the key names it on this node.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // Once, after `delay` seconds.
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses or resumes this node's timers, update, actions and event listeners. Entering the
    // running scene resumes, leaving it pauses; what is started while paused waits.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // --- lifecycle
    // Called when the node joins the running scene (parents before children).
    virtual void onEnter();
    // Called when the transition that brought the node in has finished.
    virtual void onEnterTransitionDidFinish();
    // Called when a transition taking the node out starts.
    virtual void onExitTransitionDidStart();
    // Called when the node leaves the running scene (children before parents).
    virtual void onExit();
    // Stops actions and timers of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- drawing
    // Draws this subtree: children below local z 0, this node, then the rest. Skips invisible
    // nodes. `parentTransform` maps the parent's space to the world.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags);
    // Queues this node's own drawing; `transform` maps its space to the world.
    virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags);

    // --- attachments
    // Not owned.
    void* getUserData() const { return _userData; }
    void setUserData(void* userData) { _userData = userData; }
    // Retained.
    Ref* getUserObject() const { return _userObject; }
    void setUserObject(Ref* userObject);

    // Last time this node's children were reordered or added: the tie-breaker for equal z.
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

protected:
    Node();
    ~Node() override;

    // Sizes the node to the design resolution, placed by its lower-left corner: scenes and layers.
    void coverDesignArea();
    // Bits for this node's visit: the parent's plus its own pending changes; clears them.
    uint32_t processParentFlags(uint32_t parentFlags);

    Size _contentSize;

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void markTransformDirty();
    std::vector<Node*> retainedChildren() const;
    static void releaseAll(const std::vector<Node*>& nodes);
    uint8_t parentDisplayedOpacity() const;
    Color3B parentDisplayedColor() const;

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    std::string _name;
    int _tag = INVALID_TAG;
    int _localZOrder = 0;
    float _globalZOrder = 0;
    uint64_t _orderOfArrival = 0;

    Vec2 _position;
    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    float _scaleX = 1;
    float _scaleY = 1;
    float _rotation = 0;
    bool _ignoreAnchorPointForPosition = false;
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
    uint32_t _pendingFlags = FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY;

    bool _visible = true;
    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    bool _cascadeOpacityEnabled = false;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _cascadeColorEnabled = false;

    bool _running = false;
    bool _paused = true;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;
};

}  // namespace engine
