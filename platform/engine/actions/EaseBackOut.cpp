#include "engine/actions/EaseBackOut.h"

#include "engine/base/Create.h"

namespace engine {

namespace {
// How far past the end the curve swings, the customary 10 percent.
constexpr float OVERSHOOT = 1.70158f;
}  // namespace

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* ease = new EaseBackOut();
    return autoreleaseIfInitialised(ease, ease->initWithAction(action));
}

float EaseBackOut::tween(float time) const {
    float shifted = time - 1;
    return shifted * shifted * ((OVERSHOOT + 1) * shifted + OVERSHOOT) + 1;
}

}  // namespace engine
