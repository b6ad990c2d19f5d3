/*
 * Declares an instant action with no state of its own; as flipping twice restores the visibility,
 * its reverse is another toggle, just like its clone.
 */
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

    ToggleVisibility* clone() const override { return create(); }
    ToggleVisibility* reverse() const override { return create(); }
    void update(float time) override;

protected:
    ToggleVisibility() = default;
};

}  // namespace engine
