#pragma once

namespace engine {

class Node;

// Something that happened and is offered to listeners in priority order.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    virtual ~Event() = default;

    Type getType() const { return _type; }
    // Listeners after the current one are not called.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called; null for fixed-priority listeners.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* target) { _currentTarget = target; }

protected:
    explicit Event(Type type) : _type(type) {}

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace engine
