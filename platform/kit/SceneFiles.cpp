#include "kit/SceneFiles.h"

#include <vector>

#include "engine/base/Log.h"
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

}  // namespace kit
