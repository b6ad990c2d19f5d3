#include "kit/NodeFactory.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"

namespace kit {

namespace {

using Creator = std::function<NodeFactory::Built(const ElementReader&, const VisibleArea&)>;

struct Kind {
    const char* tag;
    Creator create;
};

NodeFactory::Built plain(engine::Node* node) {
    return {node, node};
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> table = {
        {"node", [](const ElementReader&, const VisibleArea&) { return plain(engine::Node::create()); }},
        {"layer", [](const ElementReader&, const VisibleArea&) { return plain(engine::Layer::create()); }},
        {"colorlayer",
         [](const ElementReader& reader, const VisibleArea& area) {
             engine::Color4B colour = reader.colour("color", {0, 0, 0, 255});
             engine::Size size = reader.size("size", area.size, area);
             return plain(engine::LayerColor::create(colour, size.width, size.height));
         }},
    };
    return table;
}

const Kind* findKind(const char* tag) {
    for (const Kind& kind : kinds()) {
        if (std::strcmp(kind.tag, tag) == 0) return &kind;
    }
    return nullptr;
}

}  // namespace

bool NodeFactory::knows(const char* tag) {
    return findKind(tag) != nullptr;
}

NodeFactory::Built NodeFactory::create(const ElementReader& reader, const VisibleArea& area) {
    Built built = findKind(reader.element().name())->create(reader, area);
    // Fading a group fades what it holds unless the file says otherwise.
    built.node->setCascadeOpacityEnabled(true);
    applyCommon(reader, built.node, area);
    return built;
}

void NodeFactory::addToParent(const ElementReader& reader, engine::Node* parent, engine::Node* node) {
    parent->addChild(node, reader.integer("z", 0));
}

void NodeFactory::finish(const ElementReader&, engine::Node*) {}

void NodeFactory::applyCommon(const ElementReader& reader, engine::Node* node, const VisibleArea& area) {
    if (reader.has("name")) node->setName(reader.text("name"));
    if (reader.has("tag")) node->setTag(reader.integer("tag", node->getTag()));
    if (reader.has("anchor")) node->setAnchorPoint(reader.pair("anchor", node->getAnchorPoint()));
    if (reader.has("size")) node->setContentSize(reader.size("size", node->getContentSize(), area));
    if (reader.has("pos")) node->setPosition(reader.position("pos", node->getPosition(), area));
    if (reader.has("scale")) {
        engine::Vec2 scale = reader.pair("scale", {node->getScaleX(), node->getScaleY()}, true);
        node->setScale(scale.x, scale.y);
    }
    if (reader.has("rotation")) node->setRotation(reader.number("rotation", node->getRotation()));
    if (reader.has("opacity")) {
        int opacity = reader.integer("opacity", node->getOpacity());
        if (opacity < 0 || opacity > 255)
            reader.warn("opacity " + std::to_string(opacity) + " is kept within 0 to 255");
        node->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
    }
    if (reader.has("color")) {
        engine::Color3B current = node->getColor();
        engine::Color4B colour = reader.colour("color", {current, 255});
        node->setColor({colour.r, colour.g, colour.b});
    }
    if (reader.has("visible")) node->setVisible(reader.boolean("visible", node->isVisible()));
    if (reader.has("cascadeopacity")) {
        node->setCascadeOpacityEnabled(reader.boolean("cascadeopacity", node->isCascadeOpacityEnabled()));
    }
    if (reader.has("cascadecolor")) {
        node->setCascadeColorEnabled(reader.boolean("cascadecolor", node->isCascadeColorEnabled()));
    }
}

void NodeFactory::setCallback(const ElementReader& reader, engine::Node*, MenuCallback) {
    reader.warn("only a menuitem takes a callback");
}

}  // namespace kit
