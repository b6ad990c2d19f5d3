/*
 * Keeps one Element per target, in a vector for the stepping order and in a map for lookup, and
 * steps the unpaused ones in update. Removing an action nulls its slot instead of erasing it, so
 * the indexes of a running loop stay valid. compact then drops null slots and emptied elements, at
 * once outside a frame or at the end of update while _updating is set. A listed action holds one
 * reference and an element holds one on its target; removal and compact give them back.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // Running an action that runs already starts it over (maybe on another node) instead of
    // stepping it twice a frame. Held meanwhile: removing it may drop the last references.
    action->retain();
    target->retain();
    if (action->getTarget()) removeAction(action);
    // Looked up only after the removal above, which may have emptied this target's element and let
    // compact delete it.
    Element* element = find(target);
    if (!element) {
        auto created = std::make_unique<Element>();
        created->target = target;
        // Counts for a new element only; a target that already has actions keeps its own paused
        // state.
        created->paused = paused;
        target->retain();
        element = created.get();
        _byTarget[target] = element;
        _elements.push_back(std::move(created));
    }
    action->retain();
    // Listed before it starts, so a removal made from within startWithTarget can find it.
    // Afterwards the element may be gone, and only the two held pointers are used.
    element->actions.push_back(action);
    action->startWithTarget(target);
    target->release();
    action->release();
}

// The slot is cleared before stop runs, so a nested removal does not find the action again.
// Outside a frame compact may delete the element, so callers must not touch it afterwards.
void ActionManager::removeAt(Element& element, std::size_t index) {
    Action* action = element.actions[index];
    element.actions[index] = nullptr;
    action->stop();
    action->release();
    if (!_updating) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The original target survives stop, while getTarget would be null by then.
    Node* target = action->getOriginalTarget();
    Element* element = find(target);
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it != element->actions.end()) removeAt(*element, static_cast<std::size_t>(it - element->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeAt(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    // Releasing an action may end the target's last reference; keep it until the loop ends.
    target->retain();
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            element->actions[i]->stop();
            element->actions[i]->release();
            element->actions[i] = nullptr;
        }
    }
    // Waits for the loop to end, since erasing slots inside it would shift the indexes.
    if (!_updating) compact();
    target->release();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (Action*& action : element->actions) {
        if (!action) continue;
        Action* removed = action;
        action = nullptr;
        removed->stop();
        removed->release();
    }
    if (!_updating) compact();
}

void ActionManager::removeAllActions() {
    // The targets are copied first because each removal may compact _elements and break a loop
    // over it.
    std::vector<Node*> targets;
    for (const auto& element : _elements) targets.push_back(element->target);
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<std::size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                                  [](const Action* action) { return action != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
    _updating = true;
    // Both counts are fixed before their loops: with 3 elements, one added by a step lands at
    // index 3 and waits for the next frame.
    std::size_t elementCount = _elements.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = _elements[e].get();
        // Read once per element, so a step that pauses its own target still lets the target's
        // remaining actions run this frame.
        if (element->paused) continue;
        std::size_t actionCount = element->actions.size();
        for (std::size_t i = 0; i < actionCount; ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            action->retain();
            action->step(dt);
            // The step may have removed the action itself; then it was stopped already.
            if (element->actions[i] == action && action->isDone()) {
                // Clearing the slot first keeps a removal made inside stop from releasing the
                // list's reference twice.
                element->actions[i] = nullptr;
                action->stop();
                action->release();
            }
            action->release();
        }
    }
    _updating = false;
    compact();
}

void ActionManager::compact() {
    std::vector<Node*> released;
    for (auto& element : _elements) {
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            // The map entry goes first, as it points at the element erased below.
            _byTarget.erase(element->target);
            released.push_back(element->target);
        }
    }
    _elements.erase(std::remove_if(_elements.begin(), _elements.end(),
                                   [](const auto& element) { return element->actions.empty(); }),
                    _elements.end());
    // Last: releasing a target may destroy it, and its destructor calls back into this manager.
    for (Node* target : released) target->release();
}

}  // namespace engine
