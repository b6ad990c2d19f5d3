#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// An ease whose curve is a power of the progress.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return _rate; }

protected:
    EaseRateAction() = default;
    bool initWithAction(ActionInterval* action, float rate);

    float _rate = 1;
};

}  // namespace engine
