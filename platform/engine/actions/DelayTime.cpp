/*
 * Builds a wait that has a duration but no effect on its target.
 */
#include "engine/actions/DelayTime.h"

#include "engine/base/Create.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    return autoreleaseIfInitialised(action, action->initWithDuration(duration));
}

}  // namespace engine
