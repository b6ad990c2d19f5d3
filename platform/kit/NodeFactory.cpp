/*
 * Builds the engine node for one scene-file element. create() looks the tag up in a table of
 * creators, makes the node, then applies the attributes that all tags share. addToParent() puts it
 * in the tree, and finish() must come after the element's children have been added, since it picks
 * state images out of them and fits a scroll menu to its items. Mistakes in the file are logged
 * through the reader, and mostly leave a usable node with default values.
 */
#include "kit/NodeFactory.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "engine/draw/DrawNode.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"
#include "kit/Conversions.h"
#include "kit/EffectsHooks.h"
#include "kit/ImageManager.h"
#include "kit/ResolutionSuffix.h"
#include "kit/ScrollMenu.h"
#include "kit/TextMenuItem.h"

namespace kit {

namespace {

using Creator = std::function<NodeFactory::Built(const ElementReader&, const VisibleArea&)>;

// The tag is compared by content and its pointer is kept, so it has to be a string that lives as
// long as the table, such as a literal.
struct Kind {
    const char* tag;
    Creator create;
};

// Both fields get the same node. drawing(), which reads its child elements itself, leaves the
// second one null instead.
NodeFactory::Built plain(engine::Node* node) {
    return {node, node};
}

// Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2 and 255 becomes 1.
engine::Color4F floatColour(const engine::Color4B& colour) {
    return {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f};
}

// An image attribute as a sprite named after its state; an empty sprite, logged, when it is not found.
engine::Sprite* image(const ElementReader& reader, const char* attribute) {
    // The sprite is made first and filled afterwards, instead of through
    // ImageManager::createSprite(), which makes the engine's own class and returns null for a
    // missing image. Callers here can therefore use the result without a null check.
    std::string name = reader.text(attribute);
    engine::Sprite* sprite = makeSceneSprite();
    if (!ImageManager::getInstance()->showImage(sprite, name)) {
        reader.warn(std::string(attribute) + " '" + name + "' is neither a loaded atlas frame nor an image file");
    }
    return sprite;
}

engine::Label* label(const ElementReader& reader) {
    std::string font = reader.text("font");
    std::string file = findFileWithResolutionSuffix(font);
    // A missing font is only reported; the name as written is still passed to the label maker
    // below.
    if (file.empty()) reader.warn("font '" + font + "' not found");
    std::string align = reader.text("align", "left");
    engine::TextHAlignment alignment = engine::TextHAlignment::LEFT;
    if (align == "center") {
        alignment = engine::TextHAlignment::CENTER;
    } else if (align == "right") {
        alignment = engine::TextHAlignment::RIGHT;
    } else if (align != "left") {
        reader.warn("align '" + align + "' is not left, center or right");
    }
    // Only the text goes through playerText() and is localized; the font and alignment are names
    // for the program and just have their macros expanded.
    return makeSceneLabel(file.empty() ? font : file, reader.playerText("text"), alignment, reader.number("width", 0));
}

// A label of its own; its fit is room on screen, after its own scale, as the file's author measures it.
engine::Label* fittedLabel(const ElementReader& reader, const VisibleArea& area) {
    engine::Label* made = label(reader);
    if (!reader.has("fit")) return made;
    // The label is fitted in its own units, before scaling, so the room on screen is divided by
    // the scale: a fit of 300 at scale 0.5 becomes 600, which shows as 300. Only the horizontal
    // scale counts, and scales of parents are not included. A scale of zero or less sets no fit,
    // as the division would have no useful result.
    const float scale = reader.pair("scale", {1, 1}, true).x;
    if (scale > 0) made->setFitWidth(reader.width("fit", 0, area) / scale);
    return made;
}

// Cutting an outline into triangles costs more than its points (every reflex point is checked against
// every ear), so a scene file's polygon is kept to a size that still loads in a few milliseconds.
constexpr std::size_t MAX_POLYGON_POINTS = 4096;

// The outline's points; nothing (already logged) when they cannot be read.
std::optional<std::vector<engine::Vec2>> points(const ElementReader& reader) {
    // One bad point rejects the whole outline, since dropping just that point would draw a
    // different shape. An absent attribute gives an empty list, not nothing, so the caller reports
    // it as too few points.
    std::vector<engine::Vec2> result;
    for (const std::string& piece : split(reader.text("points"), ' ')) {
        // Doubled, leading or trailing spaces give empty pieces, which are not points.
        if (piece.empty()) continue;
        // Checked before a point is added, so exactly 4096 points are accepted and the next one is
        // refused.
        if (result.size() == MAX_POLYGON_POINTS) {
            reader.warn("a polygon has at most " + std::to_string(MAX_POLYGON_POINTS) + " points; it is not drawn");
            return std::nullopt;
        }
        std::vector<std::string> xy = split(piece, ',');
        if (xy.size() != 2) {
            reader.warn("point '" + piece + "' is not two numbers such as 10,20");
            return std::nullopt;
        }
        result.emplace_back(strToFloat(xy[0]), strToFloat(xy[1]));
    }
    return result;
}

void drawShape(engine::DrawNode* draw, const ElementReader& shape, const VisibleArea& area) {
    std::string tag = shape.element().name();
    engine::Color4F fill = floatColour(shape.colour("fill", {0, 0, 0, 0}));
    engine::Color4F border = floatColour(shape.colour("border", {0, 0, 0, 0}));
    // The width counts only together with a border colour; otherwise it is 0 and the shape is fill
    // alone.
    float width = shape.has("border") ? shape.number("width", 1) : 0;
    if (tag == "rect") {
        // Shapes are drawn in the node's own coordinates, so percent uses the area's size with a
        // zero origin. In a 320x480 area placed at (0, 60), "50%,50%" is (160, 240), not (160,
        // 300); the screen offset belongs to the position of the draw node.
        engine::Vec2 origin = shape.position("origin", {}, {{0, 0}, area.size});
        engine::Size size = shape.size("size", {}, area);
        // The corners go round the rectangle in order, so neighbours in the array share a side;
        // swapping two would cross the outline.
        engine::Vec2 corners[] = {origin,
                                  {origin.x + size.width, origin.y},
                                  {origin.x + size.width, origin.y + size.height},
                                  {origin.x, origin.y + size.height}};
        draw->drawPolygon(corners, 4, fill, width, border);
    } else if (tag == "polygon") {
        std::optional<std::vector<engine::Vec2>> corners = points(shape);
        // points() has already logged the reason, so a second warning would only repeat it.
        if (!corners) return;
        if (corners->size() < 3) {
            shape.warn("a polygon needs at least 3 points");
            return;
        }
        draw->drawPolygon(corners->data(), static_cast<int>(corners->size()), fill, width, border);
    } else if (tag == "dot") {
        // Dots and segments take plain numbers. A percent in them is warned about and the point
        // falls back to 0,0.
        draw->drawDot(shape.pair("pos", {}), shape.number("radius", 1),
                      floatColour(shape.colour("color", {255, 255, 255, 255})));
    } else if (tag == "segment") {
        draw->drawSegment(shape.pair("from", {}), shape.pair("to", {}), shape.number("radius", 1),
                          floatColour(shape.colour("color", {255, 255, 255, 255})));
    } else {
        shape.warn("unknown shape; use rect, polygon, dot or segment");
    }
}

NodeFactory::Built drawing(const ElementReader& reader, const VisibleArea& area) {
    engine::DrawNode* draw = engine::DrawNode::create();
    for (pugi::xml_node child : reader.element().children()) {
        // Comments and text between the shapes are nodes in pugixml too, and are passed over. Each
        // shape gets a child reader so that its warnings carry its own name and, when the document
        // is known, its own line.
        if (child.type() == pugi::node_element) drawShape(draw, reader.childReader(child), area);
    }
    return {draw, nullptr};
}

engine::Node* namedImage(engine::Sprite* sprite, const char* name) {
    sprite->setName(name);
    return sprite;
}

NodeFactory::Built menuItem(const ElementReader& reader) {
    // States without an attribute are passed as null; finish() can still fill them from child
    // sprites. The names given here match the ones it searches for.
    engine::Node* normal = reader.has("normal") ? namedImage(image(reader, "normal"), "normal") : nullptr;
    engine::Node* selected = reader.has("selected") ? namedImage(image(reader, "selected"), "selected") : nullptr;
    engine::Node* disabled = reader.has("disabled") ? namedImage(image(reader, "disabled"), "disabled") : nullptr;
    TextMenuItem* item = TextMenuItem::create(normal, selected, disabled);
    if (reader.has("font") || reader.has("text")) item->setLabel(label(reader));
    return plain(item);
}

const std::vector<Kind>& kinds() {
    // Built on first use and kept for the rest of the run, so pointers into it stay valid. knows()
    // and create() both read this table, so a new tag needs an entry here and nowhere else. The
    // creators keep nothing between elements.
    static const std::vector<Kind> table = {
        {"node", [](const ElementReader&, const VisibleArea&) { return plain(engine::Node::create()); }},
        {"layer", [](const ElementReader&, const VisibleArea&) { return plain(engine::Layer::create()); }},
        {"colorlayer",
         [](const ElementReader& reader, const VisibleArea& area) {
             // Without attributes the layer is opaque black and covers the visible area. The alpha
             // of the colour takes effect here only: applyCommon() reads the same attribute again
             // but sets just red, green and blue.
             engine::Color4B colour = reader.colour("color", {0, 0, 0, 255});
             engine::Size size = reader.size("size", area.size, area);
             return plain(engine::LayerColor::create(colour, size.width, size.height));
         }},
        {"sprite",
         [](const ElementReader& reader, const VisibleArea&) {
             // A sprite without an image is allowed and stays empty without a warning; one that
             // names an image which is not found is empty too, but logged.
             return plain(reader.has("image") ? image(reader, "image") : makeSceneSprite());
         }},
        {"label",
         [](const ElementReader& reader, const VisibleArea& area) { return plain(fittedLabel(reader, area)); }},
        {"menu", [](const ElementReader&, const VisibleArea&) { return plain(engine::Menu::create()); }},
        {"menuitem", [](const ElementReader& reader, const VisibleArea&) { return menuItem(reader); }},
        {"scrollmenu",
         [](const ElementReader& reader, const VisibleArea& area) {
             return plain(ScrollMenu::create(reader.size("size", area.size, area)));
         }},
        {"draw", [](const ElementReader& reader, const VisibleArea& area) { return drawing(reader, area); }},
    };
    return table;
}

// Buttons, menus and scroll menus can be switched off; other nodes have nothing to switch.
void setEnabled(const ElementReader& reader, engine::Node* node, bool enabled) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        item->setEnabled(enabled);
    } else if (auto* menu = dynamic_cast<engine::Menu*>(node)) {
        menu->setEnabled(enabled);
    } else if (auto* scroll = dynamic_cast<ScrollMenu*>(node)) {
        scroll->setEnabled(enabled);
    } else {
        reader.warn("only a menu, scrollmenu or menuitem can be enabled or disabled");
    }
}

const Kind* findKind(const char* tag) {
    // Tags must match exactly, including case.
    for (const Kind& kind : kinds()) {
        if (std::strcmp(kind.tag, tag) == 0) return &kind;
    }
    return nullptr;
}

}  // namespace

bool NodeFactory::knows(const char* tag) {
    return findKind(tag) != nullptr;
}

// Call this only for a tag that knows() accepts, because the table entry is used without a null
// check. The opacity default is set before applyCommon() so that a "cascadeopacity" attribute can
// override it.
NodeFactory::Built NodeFactory::create(const ElementReader& reader, const VisibleArea& area) {
    Built built = findKind(reader.element().name())->create(reader, area);
    // Fading a group fades what it holds unless the file says otherwise; a colour layer's opacity is
    // its fill's, which should not thin out the buttons standing on it.
    built.node->setCascadeOpacityEnabled(std::strcmp(reader.element().name(), "colorlayer") != 0);
    applyCommon(reader, built.node, area);
    applyEnabled(reader, built.node);
    return built;
}

// A misplaced button is reported but still added, so it shows on screen.
void NodeFactory::addToParent(const ElementReader& reader, engine::Node* parent, engine::Node* node) {
    // Menus press only their own children: a button anywhere else would never react.
    if (dynamic_cast<engine::MenuItem*>(node) && !dynamic_cast<engine::Menu*>(parent) &&
        !dynamic_cast<ScrollMenu*>(parent)) {
        reader.warn("a menuitem reacts to touches only directly inside a menu or scrollmenu");
    }
    parent->addChild(node, reader.integer("z", 0));
}

void NodeFactory::finish(const ElementReader& reader, engine::Node* node) {
    if (auto* scroll = dynamic_cast<ScrollMenu*>(node)) {
        // Here percent measures the scroll menu itself, not the screen: "100%,200%" in a 300x400
        // menu gives a content of 300x800. An unreadable value keeps the current content size.
        if (reader.has("content")) {
            scroll->setInnerContainerSize(
                reader.size("content", scroll->getInnerContainerSize(), {{}, scroll->getContentSize()}));
        } else {
            // This looks at the items, so it gives the right size only once they have all been
            // added.
            scroll->fitContentToItems();
        }
        return;
    }
    auto* item = dynamic_cast<TextMenuItem*>(node);
    if (!item) return;
    // Sprites named after a state, written as children, become that state's image.
    for (const char* state : {"normal", "selected", "disabled"}) {
        // An image made from an attribute may be found under the same name; it already serves as a
        // state image and is left alone.
        engine::Node* child = item->getChildByName(state);
        if (!child || child == item->getNormalImage() || child == item->getSelectedImage() ||
            child == item->getDisabledImage()) {
            continue;
        }
        // Removing the child gives up its parent's reference, which may be the last one. The extra
        // reference keeps it alive until the setter has received it, and the release below
        // balances it.
        child->retain();
        child->removeFromParent();
        if (std::strcmp(state, "normal") == 0) {
            item->setNormalImage(child);
        } else if (std::strcmp(state, "selected") == 0) {
            item->setSelectedImage(child);
        } else {
            item->setDisabledImage(child);
        }
        child->release();
    }
}

// Each property is touched only when its attribute is present, so what the creator chose stays
// otherwise. The node's current value serves as the fallback, so unreadable text is logged and
// changes nothing.
void NodeFactory::applyCommon(const ElementReader& reader, engine::Node* node, const VisibleArea& area) {
    if (reader.has("name")) node->setName(reader.text("name"));
    if (reader.has("tag")) node->setTag(reader.integer("tag", node->getTag()));
    if (reader.has("anchor")) node->setAnchorPoint(reader.pair("anchor", node->getAnchorPoint()));
    if (reader.has("size")) node->setContentSize(reader.size("size", node->getContentSize(), area));
    if (reader.has("pos")) node->setPosition(reader.position("pos", node->getPosition(), area));
    if (reader.has("scale")) {
        // A single number scales both axes: "2" becomes {2, 2}.
        engine::Vec2 scale = reader.pair("scale", {node->getScaleX(), node->getScaleY()}, true);
        node->setScale(scale.x, scale.y);
    }
    if (reader.has("rotation")) node->setRotation(reader.number("rotation", node->getRotation()));
    if (reader.has("opacity")) {
        int opacity = reader.integer("opacity", node->getOpacity());
        if (opacity < 0 || opacity > 255)
            reader.warn("opacity " + std::to_string(opacity) + " is kept within 0 to 255");
        // Clamping has to come before the cast, which would wrap: 300 would turn into 44 instead
        // of 255.
        node->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
    }
    if (reader.has("color")) {
        // The alpha of an eight-digit colour is dropped here; transparency is set through
        // "opacity".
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

void NodeFactory::applyEnabled(const ElementReader& reader, engine::Node* node) {
    // Tested for presence first, because setEnabled() warns about nodes that cannot be switched,
    // and most elements never ask for it.
    if (reader.has("enabled")) setEnabled(reader, node, reader.boolean("enabled", true));
}

// Ask this before setCallback(): it establishes that the node is a menu item, and logs the mistake
// when it is not.
bool NodeFactory::takesCallback(const ElementReader& reader, engine::Node* node) {
    if (dynamic_cast<engine::MenuItem*>(node)) return true;
    reader.warn("only a menuitem takes a callback");
    return false;
}

void NodeFactory::setCallback(engine::Node* node, MenuCallback callback) {
    // The cast is unchecked and relies on takesCallback() having returned true for this node.
    static_cast<engine::MenuItem*>(node)->setCallback(callback);
}

}  // namespace kit
