#pragma once

#include "engine/actions/RotateTo.h"

namespace engine {

// Turns the target by an angle in degrees (clockwise for positive angles).
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float angle);

    RotateBy* clone() const override { return create(_duration, _angle); }
    RotateBy* reverse() const override { return create(_duration, -_angle); }
    void startWithTarget(Node* target) override;

protected:
    RotateBy() = default;

private:
    float _angle = 0;
};

}  // namespace engine
