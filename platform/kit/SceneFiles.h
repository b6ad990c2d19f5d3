#pragma once

#include <string>

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

namespace kit {

class NodeExt;

// Loads single nodes from scene files outside any screen's own load (list items, buttons).
// While a node is booked, elements and callback texts of such loads go to it; bookings nest.
void bookDirectory(NodeExt* node);
void unbookDirectory();

// The one node the file describes (autoreleased), or null, logged, when it describes none or several.
engine::Node* loadNodeFromFile(const std::string& path);
// The same for a file that describes a button; null, logged, when its node is no menu item.
engine::MenuItem* loadMenuItemFromFile(const std::string& path);

}  // namespace kit
