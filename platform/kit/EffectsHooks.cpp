#include "kit/EffectsHooks.h"

#include "engine/base/Log.h"

namespace kit {

namespace {
struct Hooks {
    EffectsLoader loader;
    EffectsApplier applier;
};

Hooks& hooks() {
    static Hooks installed;
    return installed;
}
}  // namespace

void setEffectsHooks(EffectsLoader loader, EffectsApplier applier) {
    hooks() = {std::move(loader), std::move(applier)};
}

void loadEffects(engine::Node* declaringNode, const pugi::xml_node& effects, const std::string& location) {
    if (!hooks().loader) {
        engine::log("%s: <effects>: skipped, no effects are available", location.c_str());
        return;
    }
    hooks().loader(declaringNode, effects, location);
}

void applyLoadedEffects(engine::Node* root) {
    if (hooks().applier) hooks().applier(root);
}

}  // namespace kit
