#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Ends slowly: progress to the power of one over the rate.
class EaseOut : public EaseRateAction {
public:
    // Null when `action` is null.
    static EaseOut* create(ActionInterval* action, float rate);

    EaseOut* clone() const override;
    // Null when the wrapped action has no reverse.
    EaseOut* reverse() const override;
    float tween(float time) const override;

protected:
    EaseOut() = default;
};

}  // namespace engine
