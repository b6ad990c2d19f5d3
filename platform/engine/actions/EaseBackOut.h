#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Overshoots the end a little and settles back on it.
class EaseBackOut : public ActionEase {
public:
    // Null when `action` is null.
    static EaseBackOut* create(ActionInterval* action);

    EaseBackOut* clone() const override { return create(_inner->clone()); }
    float tween(float time) const override;

protected:
    EaseBackOut() = default;
};

}  // namespace engine
