/*
 * Registers listeners and delivers touch, keyboard and custom events to them. Each listener is
 * stored under its type and id, and also by node when it has one; the two indexes must agree, and
 * the dispatcher holds one reference per registered listener. An event's type picks its path:
 * ranked orders the listeners by the scene as it stands at that moment, then the calls run over a
 * retained snapshot, so callbacks may add or remove listeners. Touches carry state between events:
 * a listener whose began callback returns true claims the touch, and later phases go to claimers
 * alone.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace engine {

namespace {

// Draw position of every node of the running scene (and of both scenes of a transition), hidden
// subtrees left out when `visibleOnly`: visit order, then global z.
std::unordered_map<const Node*, std::size_t> drawRanks(bool visibleOnly) {
    std::vector<const Node*> visitOrder;
    std::function<void(const Node*)> walk = [&](const Node* node) {
        if (visibleOnly && !node->isVisible()) return;
        const auto& children = node->getChildren();
        std::size_t i = 0;
        // Children with negative local z are drawn behind their parent, so they come before it.
        // Children at -1, 0 and 2 give the order child(-1), node, child(0), child(2), ranks 0 to
        // 3. The split takes the leading run of negatives, so it relies on the children being in
        // local z order.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i]);
        visitOrder.push_back(node);
        if (auto* transition = dynamic_cast<const TransitionScene*>(node)) {
            // A transition draws its two scenes itself rather than as children, so they are walked
            // here, in the order its draw visits them: the incoming scene ranks above the outgoing
            // one.
            walk(transition->getOutScene());
            walk(transition->getInScene());
        }
        for (; i < children.size(); ++i) walk(children[i]);
    };
    // Without a running scene the ranks stay empty, and ranked then leaves out every scene-graph
    // listener.
    if (const Scene* scene = Director::getInstance()->getRunningScene()) walk(scene);
    // Stability keeps visit order among equal global z. In the example above, giving child(-1) a
    // global z of 5 moves it to rank 3 and shifts the others down to 0, 1 and 2.
    std::stable_sort(visitOrder.begin(), visitOrder.end(), [](const Node* left, const Node* right) {
        return left->getGlobalZOrder() < right->getGlobalZOrder();
    });
    std::unordered_map<const Node*, std::size_t> ranks;
    for (std::size_t i = 0; i < visitOrder.size(); ++i) ranks[visitOrder[i]] = i;
    return ranks;
}

// Holds references for the length of one dispatch.
struct RetainedSnapshot {
    // A callback may unregister a listener still waiting in the snapshot; this reference keeps the
    // pointer valid until the loop reaches and skips it.
    explicit RetainedSnapshot(std::vector<EventListener*> listeners) : items(std::move(listeners)) {
        for (EventListener* listener : items) listener->retain();
    }
    ~RetainedSnapshot() {
        for (EventListener* listener : items) listener->release();
    }
    std::vector<EventListener*> items;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A null node must stop here, because addListener takes null to mean a fixed-priority
    // listener.
    if (!node) {
        log("EventDispatcher: a scene-graph listener needs a node; ignored");
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    addListener(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             EventListenerCustom::Callback callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // A positive priority places these after all scene-graph listeners. The dispatcher's own
    // reference keeps the listener alive until it is removed, so the caller can use the returned
    // pointer for removal.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener || !listener->checkAvailable()) {
        log("EventDispatcher: listener missing or without its callbacks; ignored");
        return;
    }
    // A listener sits in one list at a time. A second entry would be called twice per event, and
    // its extra retain would not be matched, since removal releases once.
    if (listener->_registered) {
        log("EventDispatcher: listener already added; ignored");
        return;
    }
    listener->retain();
    listener->_registered = true;
    // Adding a listener again clears a pause left from an earlier registration.
    listener->_paused = false;
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    listener->_arrival = _nextArrival++;
    // Removal looks the list up by the same type and id, so neither may change while the listener
    // is registered.
    _listeners[{listener->getType(), listener->getListenerId()}].push_back(listener);
    // The node is stored without a reference, so its listeners have to be removed before it is
    // deleted.
    if (node) _nodeListeners[node].push_back(listener);
}

void EventDispatcher::unregister(const std::function<bool(const EventListener&)>& match) {
    std::vector<EventListener*> removed;
    for (auto& entry : _listeners) {
        auto& list = entry.second;
        // The partition is stable because survivors with equal priority are called in list order.
        auto keep = std::stable_partition(list.begin(), list.end(), [&](EventListener* l) { return !match(*l); });
        removed.insert(removed.end(), keep, list.end());
        list.erase(keep, list.end());
    }
    // Called once every list is edited, since the releases inside may re-enter and change the map
    // being looped over.
    letGo(removed);
}

void EventDispatcher::unregister(const std::vector<EventListener*>& listeners) {
    for (EventListener* listener : listeners) {
        auto& list = _listeners[{listener->getType(), listener->getListenerId()}];
        list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    }
    letGo(listeners);
}

void EventDispatcher::letGo(const std::vector<EventListener*>& removed) {
    for (EventListener* listener : removed) {
        if (listener->_node) {
            // The lookup needs no end check: addListener put every listener that has a node into
            // this index too.
            auto own = _nodeListeners.find(listener->_node);
            std::vector<EventListener*>& list = own->second;
            list.erase(std::remove(list.begin(), list.end(), listener), list.end());
            if (list.empty()) _nodeListeners.erase(own);
        }
        // A dispatch in progress sees this flag through its snapshot and skips the listener.
        listener->_registered = false;
        listener->_node = nullptr;
    }
    // Released last: a listener's destruction may run code that calls back in here.
    for (EventListener* listener : removed) listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    unregister(std::vector<EventListener*>{listener});
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    auto own = _nodeListeners.find(node);
    // A copy: unregistering changes the node's list.
    if (own != _nodeListeners.end()) unregister(std::vector<EventListener*>(own->second));
    if (!recursive) return;
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    unregister([&eventName](const EventListener& l) {
        return l.getType() == EventListener::Type::CUSTOM && l.getListenerId() == eventName;
    });
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    unregister([type](const EventListener& l) { return l.getType() == type; });
}

void EventDispatcher::removeAllEventListeners() {
    unregister([](const EventListener&) { return true; });
}

// Sets the flag on the listeners present now; one added to the node afterwards starts unpaused.
void EventDispatcher::setPausedForTarget(Node* node, bool recursive, bool paused) {
    auto own = _nodeListeners.find(node);
    if (own != _nodeListeners.end()) {
        for (EventListener* listener : own->second) listener->_paused = paused;
    }
    if (!recursive) return;
    for (Node* child : node->getChildren()) setPausedForTarget(child, true, paused);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (node) setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (node) setPausedForTarget(node, recursive, false);
}

// Zero both for a key never used and for one whose list has been emptied, as emptied lists stay in
// the map.
std::size_t EventDispatcher::getListenerCount(EventListener::Type type, const std::string& listenerId) const {
    auto it = _listeners.find({type, listenerId});
    return it == _listeners.end() ? 0 : it->second.size();
}

// Orders listeners as negative fixed priorities ascending, then nodes from front to back, then the
// remaining fixed priorities ascending. Fixed priorities 1, -2 and 0 with nodes at ranks 3 and 7
// give -2, rank 7, rank 3, 0, 1. The lists are rebuilt on each call, so z-order changes need no
// notification.
std::vector<EventListener*> EventDispatcher::ranked(const Key& key) const {
    auto it = _listeners.find(key);
    if (it == _listeners.end()) return {};
    std::vector<EventListener*> before, sceneGraph, after;
    for (EventListener* listener : it->second) {
        if (listener->_node) {
            sceneGraph.push_back(listener);
        } else {
            (listener->_fixedPriority < 0 ? before : after).push_back(listener);
        }
    }
    auto byPriority = [](const EventListener* l, const EventListener* r) {
        return l->_fixedPriority < r->_fixedPriority;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    std::vector<EventListener*> result = std::move(before);
    if (!sceneGraph.empty()) {
        // Only what shows can be touched; keys and news reach hidden nodes too.
        auto ranks = drawRanks(key.first == EventListener::Type::TOUCH_ONE_BY_ONE);
        std::vector<std::pair<std::size_t, EventListener*>> shown;
        for (EventListener* listener : sceneGraph) {
            auto rank = ranks.find(listener->_node);
            // A node outside the running scene has no rank, so its listeners stay registered but
            // are not called.
            if (rank != ranks.end() && listener->_node->isRunning()) shown.emplace_back(rank->second, listener);
        }
        // The highest rank is drawn last and so lies on top, which is why it hears first.
        // Listeners on one node keep the order they were added.
        std::stable_sort(shown.begin(), shown.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
        for (const auto& entry : shown) result.push_back(entry.second);
    }
    result.insert(result.end(), after.begin(), after.end());
    return result;
}

// Tested right before each call, not when the snapshot is taken, because an earlier callback may
// have removed, disabled or paused the listener.
bool EventDispatcher::isCallable(const EventListener& listener) const {
    return listener._registered && listener._enabled && !listener._paused;
}

void EventDispatcher::dispatchTo(const Key& key, Event* event, const std::function<void(EventListener&)>& call) {
    RetainedSnapshot snapshot(ranked(key));
    for (EventListener* listener : snapshot.items) {
        if (!isCallable(*listener)) continue;
        // Copied because the callback may unregister the listener, which nulls its node; the
        // release below must match this retain. The retain also keeps the node alive if the
        // callback removes it from the scene.
        Node* node = listener->_node;
        if (node) node->retain();
        event->setCurrentTarget(node);
        call(*listener);
        if (node) node->release();
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!_enabled || !event) return;
    // The type tag alone decides the casts, so an event class must pass its own type to the base
    // constructor. Custom events ignore the input switch, which only the touch and keyboard paths
    // check.
    switch (event->getType()) {
        case Event::Type::TOUCH:
            dispatchTouch(static_cast<EventTouch*>(event));
            break;
        case Event::Type::KEYBOARD:
            dispatchKeyboard(static_cast<EventKeyboard*>(event));
            break;
        case Event::Type::CUSTOM: {
            auto* custom = static_cast<EventCustom*>(event);
            dispatchTo({EventListener::Type::CUSTOM, custom->getEventName()}, event,
                       [custom](EventListener& l) { static_cast<EventListenerCustom&>(l).invoke(custom); });
            break;
        }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchKeyboard(EventKeyboard* event) {
    if (!_inputEnabled) return;
    dispatchTo({EventListener::Type::KEYBOARD, EventListenerKeyboard::LISTENER_ID}, event, [event](EventListener& l) {
        auto& keyboard = static_cast<EventListenerKeyboard&>(l);
        // Either callback may be unset; the listener is then passed over and the event goes on to
        // the next.
        const auto& callback = event->isPressed() ? keyboard.onKeyPressed : keyboard.onKeyReleased;
        if (callback) callback(event->getKeyCode(), event);
    });
}

void EventDispatcher::dispatchTouch(EventTouch* event) {
    const Key key{EventListener::Type::TOUCH_ONE_BY_ONE, EventListenerTouchOneByOne::LISTENER_ID};
    Touch* touch = event->getTouch();
    EventTouch::EventCode code = event->getEventCode();
    bool finishing = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    if (code == EventTouch::EventCode::BEGAN) {
        if (!_inputEnabled) return;
        dispatchTo(key, event, [event, touch](EventListener& l) {
            auto& listener = static_cast<EventListenerTouchOneByOne&>(l);
            if (!listener.onTouchBegan || !listener.onTouchBegan(touch, event)) return;
            // The began callback may have removed its own listener. Later phases search registered
            // listeners only, so a claim made then would not be found again.
            if (listener.isRegistered()) listener.claim(touch);
            // Swallowing takes effect only after a began callback returned true, so a listener
            // that declines lets the touch through to those below.
            if (listener.isSwallowTouches()) event->stopPropagation();
        });
        return;
    }
    // While input is held back, moves are dropped but an end or cancel still goes through, so that
    // claims are let go.
    if (!_inputEnabled && !finishing) return;
    // Claimers in rank order, then claimers no longer shown (hidden or left the scene): a touch that
    // was claimed always gets its end.
    std::vector<EventListener*> claimers;
    for (EventListener* l : ranked(key)) {
        if (static_cast<EventListenerTouchOneByOne*>(l)->hasClaimed(touch)) claimers.push_back(l);
    }
    auto it = _listeners.find(key);
    if (it != _listeners.end()) {
        for (EventListener* l : it->second) {
            bool listed = std::find(claimers.begin(), claimers.end(), l) != claimers.end();
            // Ranking leaves out hidden nodes and those not running, so the full list is searched
            // for the claimers it missed.
            if (!listed && static_cast<EventListenerTouchOneByOne*>(l)->hasClaimed(touch)) claimers.push_back(l);
        }
    }
    RetainedSnapshot snapshot(claimers);
    // A claimer kept from the end (input held back, or a swallowing or stopping claimer ranked above
    // it) hears a cancel instead, so that it lets go of the touch without acting on it.
    bool cutOff = !_inputEnabled;
    // A separate event, so cancelling some claimers leaves the caller's event with its own code.
    EventTouch cancel(EventTouch::EventCode::CANCELLED, touch);
    for (EventListener* l : snapshot.items) {
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*l);
        // Pausing is not tested, unlike in dispatchTo: a claimer paused in mid-touch still hears
        // the rest of it.
        if (!listener.isRegistered() || !listener.isEnabled()) continue;
        EventTouch* delivered = cutOff ? &cancel : event;
        const auto& callback = cutOff || code == EventTouch::EventCode::CANCELLED ? listener.onTouchCancelled
                               : code == EventTouch::EventCode::MOVED             ? listener.onTouchMoved
                                                                                  : listener.onTouchEnded;
        Node* node = listener.getSceneGraphNode();
        if (node) node->retain();
        delivered->setCurrentTarget(node);
        if (callback) callback(touch, delivered);
        delivered->setCurrentTarget(nullptr);
        if (node) node->release();
        // Done for each claimer in turn, since a callback may have unregistered its listener and
        // the closing loop covers registered ones only.
        if (finishing) listener.unclaim(touch);
        // Suppose A ranks above B, both claimed the touch, and A swallows. On a move, A hears it
        // and the loop ends, leaving B's claim in place. On an end, A hears the end, then B hears
        // a cancel and loses its claim too.
        if (!cutOff && (listener.isSwallowTouches() || event->isStopped())) {
            if (!finishing) break;
            cutOff = true;
        }
    }
    if (!finishing) return;
    it = _listeners.find(key);
    if (it == _listeners.end()) return;
    // Disabled claimers were skipped above without being unclaimed, so the finished touch is
    // cleared from every registered listener here.
    for (EventListener* l : it->second) static_cast<EventListenerTouchOneByOne*>(l)->unclaim(touch);
}

}  // namespace engine
