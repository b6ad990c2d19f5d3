/*
 * Builds a FadeTo aimed at opacity 255; its reverse is a FadeOut of equal duration, not a return
 * to the earlier opacity.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"
#include "engine/base/Create.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    return autoreleaseIfInitialised(action, action->initWithOpacity(duration, 255));
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

}  // namespace engine
