#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager retains running actions and their
// targets; an action does not retain its target itself.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh, autoreleased copy that has not started.
    virtual Action* clone() const = 0;
    // The opposite action, autoreleased, or null (logged) where no opposite makes sense.
    virtual Action* reverse() const;

    virtual bool isDone() const { return true; }
    // Called when the action starts on a node; captures the start state.
    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is removed; the target is cleared.
    virtual void stop();
    // Advances by one frame of `dt` seconds.
    virtual void step(float dt) = 0;
    // Applies progress `time` from 0 (start) to 1 (end); exactly 1 means the exact end state.
    // Overshooting eases may pass values a little outside 0..1 on the way.
    virtual void update(float time);

    Node* getTarget() const { return _target; }
    // The node the action was started on, kept after stop.
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    // Which start of this action is running. A callback inside a step may stop the action or start it
    // again; the step that made the call checks this before it goes on.
    unsigned getRunNumber() const { return _runNumber; }
    bool isStillRunning(unsigned runNumber) const { return _target != nullptr && _runNumber == runNumber; }

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;

private:
    unsigned _runNumber = 0;
};

}  // namespace engine
