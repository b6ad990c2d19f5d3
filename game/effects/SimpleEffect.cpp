/*
 * Builds an effect from a shader file name, which it keeps so that clones can load the same
 * shader.
 */
#include "effects/SimpleEffect.h"

#include "engine/base/Create.h"

SimpleEffect* SimpleEffect::create(const std::string& fragmentFile) {
    auto* effect = new SimpleEffect(fragmentFile);
    return engine::autoreleaseIfInitialised(effect, effect->init());
}

bool SimpleEffect::init() {
    if (!Effect::init()) return false;
    // The result is not checked: after a failed load the effect still exists, and passes without a
    // program state are skipped.
    initGLProgramState(_fragmentFile);
    return true;
}
