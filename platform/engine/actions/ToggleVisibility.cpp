/*
 * Inverts the visibility found when update runs, so the outcome depends on the target's state at
 * that moment.
 */
#include "engine/actions/ToggleVisibility.h"

#include "engine/base/Create.h"
#include "engine/nodes/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    return autoreleaseIfInitialised(new ToggleVisibility(), true);
}

void ToggleVisibility::update(float) {
    if (_target) _target->setVisible(!_target->isVisible());
}

}  // namespace engine
