/*
 * Loads single nodes with the latest booked node as the loader's owner, or with none. Bookings are
 * one stack for the whole process, so each booking needs its own unbooking, or later loads keep
 * going to the old node.
 */
#include "kit/SceneFiles.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/menu/MenuItem.h"
#include "kit/SceneLoader.h"

namespace kit {

namespace {
std::vector<NodeExt*>& bookings() {
    static std::vector<NodeExt*> booked;
    return booked;
}

NodeExt* bookedNode() {
    return bookings().empty() ? nullptr : bookings().back();
}
}  // namespace

// Only the pointer is kept, so the node has to outlive its booking.
void bookDirectory(NodeExt* node) {
    bookings().push_back(node);
}

void unbookDirectory() {
    if (bookings().empty()) {
        engine::log("unbookDirectory without a booked node");
        return;
    }
    bookings().pop_back();
}

engine::Node* loadNodeFromFile(const std::string& path) {
    return SceneLoader(bookedNode()).loadNode(path);
}

engine::MenuItem* loadMenuItemFromFile(const std::string& path) {
    engine::Node* node = loadNodeFromFile(path);
    if (!node) return nullptr;
    auto* item = dynamic_cast<engine::MenuItem*>(node);
    if (!item) engine::log("%s: describes no menuitem", path.c_str());
    return item;
}

}  // namespace kit
