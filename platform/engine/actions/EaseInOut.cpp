/*
 * Joins two mirrored power curves at half time, where both give 0.5.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseInOut();
    return autoreleaseIfInitialised(ease, ease->initWithAction(action, rate));
}

EaseInOut* EaseInOut::clone() const {
    return create(_inner->clone(), _rate);
}

EaseInOut* EaseInOut::reverse() const {
    ActionInterval* inner = _inner->reverse();
    // The curve is its own mirror image, so the rate stays.
    return inner ? EaseInOut::create(inner, _rate) : nullptr;
}

float EaseInOut::tween(float time) const {
    float doubled = time * 2;
    if (doubled < 1) return 0.5f * std::pow(doubled, _rate);
    // At rate 2, time 0.75 gives 1 - 0.5 * 0.25 = 0.875.
    return 1 - 0.5f * std::pow(2 - doubled, _rate);
}

}  // namespace engine
