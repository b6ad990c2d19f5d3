#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Starts and ends slowly, the two halves mirrored.
class EaseInOut : public EaseRateAction {
public:
    // Null when `action` is null.
    static EaseInOut* create(ActionInterval* action, float rate);

    EaseInOut* clone() const override;
    // Null when the wrapped action has no reverse.
    EaseInOut* reverse() const override;
    float tween(float time) const override;

protected:
    EaseInOut() = default;
};

}  // namespace engine
