/*
 * Hides the target when update runs, ignoring the time; reversing yields a Show rather than
 * restoring the earlier visibility.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/base/Create.h"
#include "engine/nodes/Node.h"

namespace engine {

Hide* Hide::create() {
    return autoreleaseIfInitialised(new Hide(), true);
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

}  // namespace engine
