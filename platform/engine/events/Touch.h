#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

// One finger (or the mouse) on the screen, from press to release. Locations are design points
// with y up; the view location is frame pixels with y down.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location, const Vec2& viewLocation);

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }
    const Vec2& getLocationInView() const { return _viewLocation; }

    // Moves the touch; the old location becomes the previous one.
    void moveTo(const Vec2& location, const Vec2& viewLocation);

protected:
    Touch() = default;

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
    Vec2 _viewLocation;
};

}  // namespace engine
