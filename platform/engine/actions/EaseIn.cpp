/*
 * Raises linear progress to the rate: at rate 2, half time gives 0.25.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new EaseIn();
    return autoreleaseIfInitialised(ease, ease->initWithAction(action, rate));
}

EaseIn* EaseIn::clone() const {
    return create(_inner->clone(), _rate);
}

EaseIn* EaseIn::reverse() const {
    ActionInterval* inner = _inner->reverse();
    // Inverting the rate turns the slow start into a slow end: 2 becomes 0.5.
    return inner ? EaseIn::create(inner, 1 / _rate) : nullptr;
}

float EaseIn::tween(float time) const {
    return std::pow(time, _rate);
}

}  // namespace engine
