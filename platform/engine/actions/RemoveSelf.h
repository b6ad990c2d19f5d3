#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent, by default with cleanup (its actions and timers stop).
// The target stays alive until this action has returned.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override { return create(_cleanup); }
    void update(float time) override;

protected:
    RemoveSelf() = default;

private:
    bool _cleanup = true;
};

}  // namespace engine
