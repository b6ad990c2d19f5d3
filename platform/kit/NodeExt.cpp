#include "kit/NodeExt.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"
#include "kit/ActionFactory.h"
#include "kit/Audio.h"
#include "kit/EffectsHooks.h"
#include "kit/NodePath.h"
#include "kit/SceneLoader.h"

namespace kit {

namespace {
// Events that run each other through <run> stop here instead of looping for ever.
constexpr int MAX_EVENT_DEPTH = 16;
}  // namespace

bool NodeExt::init() {
    return asNode() != nullptr;
}

// NodeExt and the engine node are separate bases of one object, so only a dynamic_cast can cross
// between them; it gives null when the object is no node.
engine::Node* NodeExt::asNode() const {
    return dynamic_cast<engine::Node*>(const_cast<NodeExt*>(this));
}

bool NodeExt::load(const std::string& path) {
    engine::Node* node = asNode();
    if (!node) return false;
    // Loaded before it shows, the screen starts a visit; loaded again while it shows (a retry), it has said it all.
    if (!node->isRunning()) _faultLog.clear();
    return SceneLoader(this).loadInto(node, path);
}

bool NodeExt::loadXmlEntity(const std::string&, const pugi::xml_node&) {
    return false;
}

MenuCallback NodeExt::get_callback_by_description(const std::string&) {
    return nullptr;
}

engine::Node* NodeExt::getChildByPath(const std::string& path) const {
    return findNodeByPath(asNode(), path);
}

engine::Node* NodeExt::findChildByPath(const std::string& path, const std::string& where) const {
    return _faultLog.findNode(asNode(), path, where);
}

void NodeExt::applyAllLoadedEffects() {
    applyLoadedEffects(asNode());
}

void NodeExt::runEvent(const std::string& name) {
    runEvent(name, 0);
}

void NodeExt::runEvent(const std::string& name, int depth) {
    const std::vector<EventStep>* steps = _events.find(name);
    if (!steps) return;
    // Depths 0 to 15 play, so an event that runs itself plays 16 times before it is stopped.
    if (depth >= MAX_EVENT_DEPTH) {
        engine::log("event '%s' keeps running itself; stopped after %d levels", name.c_str(), MAX_EVENT_DEPTH);
        return;
    }
    // A step may run another event or change the table; play from a copy.
    std::vector<EventStep> copy = *steps;
    // Each delay counts from the start of the event, not from the previous step: delays of 1 and 3
    // fire after 1 and 3 seconds. A step without delay runs immediately, even when listed after a
    // delayed one.
    for (const EventStep& step : copy) {
        if (step.delay <= 0) {
            runStep(step, depth);
            continue;
        }
        // The lambda captures its own copy of the step, because the vector is destroyed when this
        // call returns.
        engine::Node* node = asNode();
        if (!node) continue;
        // Runs on this node, so the pending step goes when the node goes.
        node->runAction(
            engine::Sequence::create(engine::DelayTime::create(step.delay),
                                     engine::CallFunc::create([this, step, depth] { runStep(step, depth); })));
    }
}

void NodeExt::runStep(const EventStep& step, int depth) {
    switch (step.kind) {
        case EventStep::Kind::SOUND:
            Audio::playFx(step.value);
            return;
        case EventStep::Kind::RUN:
            runEvent(step.value, depth + 1);
            return;
        default:
            break;
    }
    engine::Node* target = findChildByPath(step.target, step.location);
    if (!target) return;
    if (step.kind == EventStep::Kind::SHOW || step.kind == EventStep::Kind::HIDE) {
        target->setVisible(step.kind == EventStep::Kind::SHOW);
    } else if (engine::Action* action = ActionFactory::create(step.action)) {
        target->runAction(action);
    }
}

}  // namespace kit
