#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventListenerCustom.h"

namespace engine {

class Event;
class EventCustom;
class EventKeyboard;
class EventTouch;
class Node;

// Hands events to listeners in priority order: fixed priorities below zero first (ascending),
// then scene-graph listeners from the top-most drawn node down, then fixed priorities of zero
// and above (ascending); equal ranks go by the order listeners were added.
//
// A scene-graph listener is offered events only while its node is in the running scene; for
// touches the node and all its ancestors must be visible too (keys and custom events reach hidden
// nodes). A touch a listener claimed keeps reaching it until the touch ends.
// Touches and keys are held back while input is disabled (during scene transitions), except the
// end of a claimed touch: every claimer hears how its touch finishes, as a cancel when input is
// held back or when a swallowing claimer that now ranks above it took the end.
//
// Re-entrancy: each dispatch works on a retained snapshot of the listeners. Listeners added
// while dispatching wait for the next dispatch; listeners removed while dispatching are not
// called again, not even later in the same dispatch. A listener's node is retained during its
// call, so a listener may remove its own node.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Retains the listener, not the node; the node removes its listeners when destroyed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A fixed-priority (1) listener for the named custom event; returns it for later removal.
    EventListenerCustom* addCustomEventListener(const std::string& eventName, EventListenerCustom::Callback callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Nothing is dispatched while disabled.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Touches and keys only.
    void setInputEnabled(bool enabled) { _inputEnabled = enabled; }
    bool isInputEnabled() const { return _inputEnabled; }

    std::size_t getListenerCount(EventListener::Type type, const std::string& listenerId) const;

private:
    using Key = std::pair<EventListener::Type, std::string>;

    void addListener(EventListener* listener, Node* node, int fixedPriority);
    void unregister(const std::function<bool(const EventListener&)>& match);
    void unregister(const std::vector<EventListener*>& listeners);
    // Marks removed listeners unregistered, forgets their nodes and releases them.
    void letGo(const std::vector<EventListener*>& removed);
    std::vector<EventListener*> ranked(const Key& key) const;
    bool isCallable(const EventListener& listener) const;
    // Calls `call` with each callable listener of `key` in order until the event stops.
    void dispatchTo(const Key& key, Event* event, const std::function<void(EventListener&)>& call);
    void dispatchTouch(EventTouch* event);
    void dispatchKeyboard(EventKeyboard* event);
    void setPausedForTarget(Node* node, bool recursive, bool paused);

    std::map<Key, std::vector<EventListener*>> _listeners;
    // The scene-graph listeners of each node, so a node entering, leaving or going costs its own listeners only.
    std::unordered_map<const Node*, std::vector<EventListener*>> _nodeListeners;
    uint64_t _nextArrival = 0;
    bool _enabled = true;
    bool _inputEnabled = true;
};

}  // namespace engine
