/*
 * Interpolates opacity linearly towards a goal fixed at creation, from an origin read only when
 * the action starts.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/nodes/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    return autoreleaseIfInitialised(action, action->initWithOpacity(duration, opacity));
}

bool FadeTo::initWithOpacity(float duration, uint8_t opacity) {
    _to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float time) {
    if (!_target) return;
    float value = time == 1 ? _to : _from + (float(_to) - float(_from)) * time;
    // Clamped before the cast, because a time outside 0 to 1 could push the value past a byte;
    // from 0 to 255 at 0.5 gives 127.5, rounded to 128.
    _target->setOpacity(static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value)))));
}

}  // namespace engine
