/*
 * Builds a FadeTo aimed at opacity 0; reversing it gives a FadeIn that ends at 255, whatever the
 * opacity was before.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"
#include "engine/base/Create.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    return autoreleaseIfInitialised(action, action->initWithOpacity(duration, 0));
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

}  // namespace engine
