/*
 * Makes the target visible when update runs, ignoring the time; its reverse is a Hide, even if the
 * target was visible already.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/base/Create.h"
#include "engine/nodes/Node.h"

namespace engine {

Show* Show::create() {
    return autoreleaseIfInitialised(new Show(), true);
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float) {
    if (_target) _target->setVisible(true);
}

}  // namespace engine
