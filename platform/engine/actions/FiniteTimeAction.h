#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known duration in seconds; the pieces sequences and spawns are made of.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;

    float _duration = 0;
};

}  // namespace engine
