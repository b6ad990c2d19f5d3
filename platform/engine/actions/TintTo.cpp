/*
 * Blends red, green and blue separately from the colour read at the start to the goal.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/nodes/Node.h"

namespace engine {

namespace {
uint8_t blend(uint8_t from, uint8_t to, float time) {
    float value = from + (float(to) - float(from)) * time;
    // Clamped before the cast, so that a time outside 0 to 1 cannot wrap a channel; from 100 to
    // 201 at 0.5 gives 150.5, rounded to 151.
    return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value))));
}
}  // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->_to = color;
    return autoreleaseIfInitialised(action, action->initWithDuration(duration));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float time) {
    if (!_target) return;
    if (time == 1) {
        _target->setColor(_to);
        return;
    }
    _target->setColor({blend(_from.r, _to.r, time), blend(_from.g, _to.g, time), blend(_from.b, _to.b, time)});
}

}  // namespace engine
