/*
 * Takes a root of linear progress: at rate 2, time 0.25 already gives 0.5.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseOut();
    return autoreleaseIfInitialised(ease, ease->initWithAction(action, rate));
}

EaseOut* EaseOut::clone() const {
    return create(_inner->clone(), _rate);
}

EaseOut* EaseOut::reverse() const {
    ActionInterval* inner = _inner->reverse();
    // Rate 2 becomes 0.5, whose tween squares the time and so moves the slow part to the start.
    return inner ? EaseOut::create(inner, 1 / _rate) : nullptr;
}

float EaseOut::tween(float time) const {
    return std::pow(time, 1 / _rate);
}

}  // namespace engine
