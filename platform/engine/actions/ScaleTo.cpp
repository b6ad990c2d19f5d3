/*
 * Interpolates the two scale axes independently, from the values read at the start to the stored
 * end values. As the origin is read anew in startWithTarget, the same action can be started again
 * from a different scale.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/base/Create.h"
#include "engine/nodes/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    return autoreleaseIfInitialised(action, action->initWithScale(duration, scaleX, scaleY));
}

bool ScaleTo::initWithScale(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float time) {
    if (!_target) return;
    // Sets the end values directly, as the interpolation could miss them by a rounding error.
    if (time == 1) {
        _target->setScaleX(_endX);
        _target->setScaleY(_endY);
    } else {
        _target->setScaleX(_startX + (_endX - _startX) * time);
        _target->setScaleY(_startY + (_endY - _startY) * time);
    }
}

}  // namespace engine
