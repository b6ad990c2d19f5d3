#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"

namespace engine {

class Node;

// Receives events of one kind once added to the event dispatcher, which retains it.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    // Listeners are grouped by kind and, for custom events, by event name.
    const std::string& getListenerId() const { return _listenerId; }

    // A disabled listener stays registered but is not called.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Whether the listener has the callbacks it needs to be added.
    virtual bool checkAvailable() const = 0;

    // Set by the dispatcher.
    bool isRegistered() const { return _registered; }
    bool isPaused() const { return _paused; }
    // The node whose place in the drawing order ranks this listener; null for fixed priority.
    // Not retained: the node removes its listeners when it is destroyed.
    Node* getSceneGraphNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }

protected:
    EventListener(Type type, std::string listenerId) : _type(type), _listenerId(std::move(listenerId)) {}

private:
    friend class EventDispatcher;

    Type _type;
    std::string _listenerId;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    uint64_t _arrival = 0;
};

}  // namespace engine
