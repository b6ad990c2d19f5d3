/*
 * Turns relative factors into end scales once the target's scale is known, then leaves the
 * interpolation to ScaleTo.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/base/Create.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->_factorX = factorX;
    action->_factorY = factorY;
    return autoreleaseIfInitialised(action, action->initWithDuration(duration));
}

ScaleBy* ScaleBy::reverse() const {
    // Scaling by zero loses the original size, so no factor can undo it.
    if (_factorX == 0 || _factorY == 0) {
        Action::reverse();
        return nullptr;
    }
    return create(_duration, 1 / _factorX, 1 / _factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the base start first: a start scale of 2 with factor 3 ends at 6.
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

}  // namespace engine
