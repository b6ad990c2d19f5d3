#pragma once

#include "kit/ElementReader.h"
#include "kit/NodeExt.h"

namespace engine {
class Node;
}

namespace kit {

// Makes the node of one scene-file node element and applies its attributes.
class NodeFactory {
public:
    struct Built {
        engine::Node* node = nullptr;         // autoreleased
        engine::Node* childParent = nullptr;  // where the element's children go; null when the kind reads them
    };

    // Whether the tag is a node kind ("node", "sprite", "menuitem", ...).
    static bool knows(const char* tag);
    // The node with its kind's own attributes and the common ones; the tag must be known.
    static Built create(const ElementReader& reader, const VisibleArea& area);
    // Adds the node to its parent at the element's z order; a button outside a menu is logged.
    static void addToParent(const ElementReader& reader, engine::Node* parent, engine::Node* node);
    // Runs once the element's children are built (a button takes its state images from them).
    static void finish(const ElementReader& reader, engine::Node* node);
    // Name, position, anchor, size, scale, rotation, opacity, colour, visibility, cascading.
    static void applyCommon(const ElementReader& reader, engine::Node* node, const VisibleArea& area);
    // Switches a button, menu or scroll menu on or off as the element says; other nodes log it.
    static void applyEnabled(const ElementReader& reader, engine::Node* node);
    // Whether the node is a button; a callback on any other node is logged.
    static bool takesCallback(const ElementReader& reader, engine::Node* node);
    // Gives a button (takesCallback) its action.
    static void setCallback(engine::Node* node, MenuCallback callback);
};

}  // namespace kit
