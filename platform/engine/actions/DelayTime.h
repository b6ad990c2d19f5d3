#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits; used between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override { return create(_duration); }
    DelayTime* reverse() const override { return create(_duration); }
    void update(float) override {}

protected:
    DelayTime() = default;
};

}  // namespace engine
