#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Starts slowly: progress to the power of the rate.
class EaseIn : public EaseRateAction {
public:
    // Null when `action` is null.
    static EaseIn* create(ActionInterval* action, float rate);

    EaseIn* clone() const override;
    // Null when the wrapped action has no reverse.
    EaseIn* reverse() const override;
    float tween(float time) const override;

protected:
    EaseIn() = default;
};

}  // namespace engine
