/*
 * Takes the start value from the label's own text when the action starts, then writes an
 * interpolated value into the label at each update.
 */
#include "lexilink/screens/ActionText.h"

#include "engine/label/Label.h"
#include "kit/Conversions.h"

namespace lexiLink {

ActionText* ActionText::create(float duration, float target, bool integer) {
    auto* action = new ActionText();
    action->initWithDuration(duration);
    action->_end = target;
    action->_integer = integer;
    action->autorelease();
    return action;
}

ActionText* ActionText::clone() const {
    return create(_duration, _end, _integer);
}

// Uses the start value read by startWithTarget, so reverse belongs after the start; before it, the
// target is 0.
ActionText* ActionText::reverse() const {
    return create(_duration, _start, _integer);
}

void ActionText::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* label = dynamic_cast<engine::Label*>(target)) _start = kit::strToFloat(label->getString());
}

void ActionText::update(float time) {
    auto* label = dynamic_cast<engine::Label*>(getTarget());
    if (label == nullptr) return;
    const float value = _start + (_end - _start) * time;
    // The cast cuts the fraction off: halfway from 0 to 5 shows 2.
    label->setString(_integer ? kit::intToStr(static_cast<int>(value)) : kit::floatToStr(value));
}

}  // namespace lexiLink
