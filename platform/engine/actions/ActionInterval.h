#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration: each frame's dt advances the elapsed time and update
// receives the progress. The first frame after the action starts already counts, so a one-second
// action stepped at 60 frames a second ends on the 60th frame, with update(1) exactly.
// Game code subclasses this and overrides startWithTarget/update (and clone/reverse).
class ActionInterval : public FiniteTimeAction {
public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    // Seconds since start; may pass the duration by the overshoot of the last frame.
    double getElapsed() const { return _elapsed; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

    double _elapsed = 0;
};

}  // namespace engine
