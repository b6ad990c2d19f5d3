/*
 * Turns effects elements of scene files into effects and attaches them to sprites and labels.
 * install registers the hooks, load builds one effect per child element, and each target path
 * either gets its clone at once or waits. Waiting effects are kept in a user object on the
 * declaring node until applyAllLoadedEffects walks the tree and attaches them. Both ways end in
 * attach, where the target stores its own clone, so one effect can serve many targets.
 */
#include "effects/SceneEffects.h"

#include <cstring>
#include <vector>

#include "effects/EffectLabel.h"
#include "effects/EffectSprite.h"
#include "effects/LightEffect.h"
#include "effects/SimpleEffect.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "kit/ActionFactory.h"
#include "kit/Conversions.h"
#include "kit/EffectsHooks.h"
#include "kit/IntrusivePtr.h"
#include "kit/Macros.h"
#include "kit/NodePath.h"
#include "kit/ResolutionSuffix.h"
#include "kit/TextResolver.h"

namespace {

// The light's own action, the one its clones copy.
constexpr int LIGHT_ACTION_TAG = 0;

// What a declaring node keeps between loading its file and the screen applying its effects. Held as the
// node's user object, so it goes with the node.
class DeclaredEffects : public engine::Ref {
public:
    // Null both when the node has no user object and when it has one of another type; obtain tells
    // the two apart.
    static DeclaredEffects* of(engine::Node* node) { return dynamic_cast<DeclaredEffects*>(node->getUserObject()); }

    // Finds or creates the node's record. A node has a single user object, so foreign data is left
    // in place and null is returned, which makes load attach at once.
    static DeclaredEffects* obtain(engine::Node* node, const std::string& location) {
        if (DeclaredEffects* declared = of(node)) return declared;
        if (node->getUserObject()) {
            engine::log("%s: <effects>: the node carries other data; its effects attach at once", location.c_str());
            return nullptr;
        }
        auto* declared = new DeclaredEffects();
        node->setUserObject(declared);
        // The node holds its own reference after setUserObject; this drops the one from creation,
        // so the record dies with the node.
        declared->release();
        return declared;
    }

    // Set by the first effect that asks to wait and not reset, so later effects of the same node
    // wait too.
    bool deferred = false;
    // Keeps waiting effects alive after load returns, as a simple effect has no parent to hold it.
    // The index of an effect is also its drawing order.
    std::vector<kit::IntrusivePtr<Effect>> loaded;
};

// A missing attribute reads as empty text; callers that must tell missing from empty test the
// element itself.
std::string attribute(const pugi::xml_node& element, const char* name) {
    return kit::Macros::parse(element.attribute(name).as_string());
}

Effect* createSimple(const pugi::xml_node& element, const std::string& location) {
    std::string shader = attribute(element, "shader");
    if (shader.empty()) {
        engine::log("%s: <simple>: needs shader; skipped", location.c_str());
        return nullptr;
    }
    return SimpleEffect::create(shader);
}

Effect* createLight(const pugi::xml_node& element, const std::string& location) {
    LightEffect* light = LightEffect::create();
    if (light == nullptr) {
        engine::log("%s: <light>: cannot load %s; skipped", location.c_str(), LightEffect::SHADER_FILE);
        return nullptr;
    }
    // An attribute left out keeps the light's default rather than a black or zero-sized light.
    if (element.attribute("normalmap")) {
        // The resolution suffix goes between the resolved name and "_n.png", so the file holds
        // only the base name of the map.
        light->setNormalMap(kit::resolveText(attribute(element, "normalmap")) + kit::getResolutionSuffix() + "_n.png");
    }
    engine::Vec3 pos = kit::strToVec3(attribute(element, "pos"));
    light->setPosition(pos.x, pos.y, pos.z);
    // Read as a whole number; the setter raises anything below 1 to 1.
    if (element.attribute("radius")) light->setLightCutoffRadius(kit::strToInt(attribute(element, "radius")));
    light->setBrightness(kit::strToFloat(attribute(element, "bright")));
    if (element.attribute("lightcolor")) light->setLightColor(kit::strToColor3B(attribute(element, "lightcolor")));
    if (element.attribute("ambientlightcolor")) {
        light->setAmbientLightColor(kit::strToColor3B(attribute(element, "ambientlightcolor")));
    }
    std::string animation = attribute(element, "animation");
    if (!animation.empty()) {
        if (engine::Action* action = kit::ActionFactory::createFromText(animation)) {
            // LightEffect::clone looks the action up by this tag. With another tag the clones,
            // which are what the targets draw, would stand still.
            action->setTag(LIGHT_ACTION_TAG);
            light->runAction(action);
        }
    }
    return light;
}

Effect* createEffect(const pugi::xml_node& element, const std::string& location) {
    if (std::strcmp(element.name(), "simple") == 0) return createSimple(element, location);
    if (std::strcmp(element.name(), "light") == 0) return createLight(element, location);
    engine::log("%s: <effects>: unknown effect <%s>, skipped", location.c_str(), element.name());
    return nullptr;
}

void attachToPath(engine::Node* declaringNode, const std::string& path, Effect* effect, int order,
                  const std::string& location) {
    // The path may lead to no node; attach then fails its casts and returns false, so a missing
    // target is logged like one of the wrong type.
    engine::Node* target = kit::findNodeByPath(declaringNode, path);
    if (!SceneEffects::attach(target, effect, order)) {
        engine::log("%s: effect target '%s' is no sprite or label; passed over", location.c_str(), path.c_str());
    }
}

}  // namespace

// Needs to run before scene files are loaded: attach accepts only the node types that the makers
// registered here create.
void SceneEffects::install() {
    kit::setEffectsHooks(&SceneEffects::load, &SceneEffects::applyAllLoadedEffects);
    kit::setEffectsNodeMakers([] { return EffectSprite::create(); }, &EffectLabel::create);
}

bool SceneEffects::attach(engine::Node* target, Effect* effect, int order) {
    // Casting a null target gives null, so no separate check is needed. Letters of an EffectLabel
    // are EffectSprites and can be targets too.
    if (auto* sprite = dynamic_cast<EffectSprite*>(target)) {
        sprite->addEffect(effect, order);
        return true;
    }
    if (auto* label = dynamic_cast<EffectLabel*>(target)) {
        label->addEffect(effect, order);
        return true;
    }
    return false;
}

// Handles the elements in file order, and the choice to wait carries forward. With three effects
// of which only the second has autoapply="false", the first attaches at once with order 0, while
// the second and third wait with orders 0 and 1.
void SceneEffects::load(engine::Node* declaringNode, const pugi::xml_node& effects, const std::string& location) {
    if (declaringNode == nullptr) {
        engine::log("%s: <effects>: no node to declare them on; skipped", location.c_str());
        return;
    }
    for (pugi::xml_node element : effects.children()) {
        if (element.type() != pugi::node_element) continue;
        Effect* effect = createEffect(element, location);
        // Has to come before any attaching, since a light's clone is added to the parent its
        // source has at that moment.
        if (effect == nullptr) continue;
        // A light is part of the screen: it moves with the node that declares it.
        if (dynamic_cast<LightEffect*>(effect)) declaringNode->addChild(effect);

        DeclaredEffects* declared = nullptr;
        if (attribute(element, "autoapply") == "false") {
            declared = DeclaredEffects::obtain(declaringNode, location);
            if (declared) declared->deferred = true;
        } else {
            declared = DeclaredEffects::of(declaringNode);
        }
        bool deferred = declared && declared->deferred;
        // Read before the effect is appended, so it equals the index the effect will have in the
        // list. Effects attached at once have order 0 and draw in the order they were added.
        int order = declared ? static_cast<int>(declared->loaded.size()) : 0;
        for (pugi::xml_node target : element.children()) {
            if (target.type() != pugi::node_element) continue;
            std::string path = attribute(target, "value");
            // Recorded in both cases; for a waiting effect this is what applyAllLoadedEffects
            // reads later.
            effect->addTargetPath(path);
            if (!deferred) attachToPath(declaringNode, path, effect, order, location);
        }
        if (deferred) declared->loaded.emplace_back(effect);
    }
}

// Works from the top down: a node's own waiting effects are attached before those of its children.
// Paths start at the node that declared them, not at the root of the first call.
void SceneEffects::applyAllLoadedEffects(engine::Node* root) {
    if (root == nullptr) return;
    if (DeclaredEffects* declared = DeclaredEffects::of(root)) {
        for (std::size_t index = 0; index < declared->loaded.size(); ++index) {
            Effect* effect = declared->loaded[index].get();
            for (const std::string& path : effect->getTargetPaths()) {
                attachToPath(root, path, effect, static_cast<int>(index), "applyAllLoadedEffects");
            }
        }
    }
    // Attaching adds no nodes except light clones, which declare nothing, so a copy of the list suffices.
    std::vector<engine::Node*> children = root->getChildren();
    for (engine::Node* child : children) applyAllLoadedEffects(child);
}
