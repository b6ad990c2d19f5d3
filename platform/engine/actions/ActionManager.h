#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Steps every running action once a frame, targets in the order they got their first action,
// each target's actions in the order they were run. Retains each action while it runs and each
// target while it has actions, and holds both across a step, so an action may remove or stop
// its own node.
//
// Re-entrancy: actions added during a frame are first stepped in the next frame; actions
// removed during a frame are not stepped again.
class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Starts `action` on `target` at once (captures its start state). An action that is running
    // already is stopped first, so it starts over; that also holds inside its own callback.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    // The first running action of the target with this tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;  // null slots are removed actions awaiting compaction
        bool paused = false;
    };

    Element* find(const Node* target) const;
    void removeAt(Element& element, std::size_t index);
    void compact();

    std::vector<std::unique_ptr<Element>> _elements;
    std::unordered_map<const Node*, Element*> _byTarget;
    bool _updating = false;
};

}  // namespace engine
