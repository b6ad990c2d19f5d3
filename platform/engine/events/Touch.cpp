/*
 * Creates touches and advances them, keeping the previous location one step behind the current
 * one.
 */
#include "engine/events/Touch.h"

#include "engine/base/Create.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location, const Vec2& viewLocation) {
    auto* touch = new Touch();
    touch->_id = id;
    // All three start equal, so getDelta() is zero until the first move.
    touch->_location = touch->_previousLocation = touch->_startLocation = location;
    touch->_viewLocation = viewLocation;
    return autoreleaseIfInitialised(touch, true);
}

void Touch::moveTo(const Vec2& location, const Vec2& viewLocation) {
    // Saved before it is overwritten: moving from (10, 10) to (14, 9) gives a delta of (4, -1).
    _previousLocation = _location;
    _location = location;
    _viewLocation = viewLocation;
}

}  // namespace engine
