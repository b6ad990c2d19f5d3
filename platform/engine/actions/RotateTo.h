#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target to an angle in degrees (clockwise) the short way round; it ends exactly on
// the angle given.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);

    RotateTo* clone() const override { return create(_duration, _end); }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    RotateTo() = default;

    float _start = 0;
    float _delta = 0;
    float _end = 0;
};

}  // namespace engine
