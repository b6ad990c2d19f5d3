/*
 * Describes the running node tree as text and finds menu items by what their labels say. Both jobs
 * share one depth-first walk whose visitor decides whether to go below a node. The search skips
 * hidden nodes, while the dump lists them with their flag. A small reporter, called after each
 * frame, prints a scene's name once when it becomes the running one.
 */
#include "desktop/SceneDump.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Scene.h"

namespace desktop {

namespace {

// One decimal, so 12.34 prints as "12.3".
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Quotes and line breaks escaped, so each node stays on its line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Visits `node`, then its children in drawing order while `visit` returns true for their parent.
template <typename NodeType, typename Visit>
void walkTree(NodeType& node, int depth, const Visit& visit) {
    // A false result prunes only this node's children; its siblings are still visited. Visitors
    // that want to stop altogether must keep returning false, as the searches below do through
    // their result variable.
    if (!visit(node, depth)) return;
    for (NodeType* child : node.getChildren()) walkTree(*child, depth + 1, visit);
}

// The match is on the whole text, case included. A label with other text does not end the search,
// so an item with several labels matches on any shown one.
bool holdsLabel(engine::Node& item, const std::string& text) {
    bool holds = false;
    walkTree(item, 0, [&](engine::Node& node, int) -> bool {
        if (holds || !node.isVisible()) return false;
        auto* label = dynamic_cast<engine::Label*>(&node);
        if (label == nullptr) return true;
        holds = label->getString() == text;
        return false;
    });
    return holds;
}

void dumpNode(const engine::Node& root, std::string& out) {
    walkTree(root, 0, [&out](const engine::Node& node, int depth) -> bool {
        // The box is the content rectangle after all parent transforms, so a 100-wide node under a
        // parent scaled by 2 shows a width of 200.
        engine::Rect box =
            node.getNodeToWorldTransform().apply(engine::Rect(engine::Vec2::ZERO, node.getContentSize()));
        engine::Vec2 anchor = node.convertToWorldSpace(node.getAnchorPointInPoints());
        out += std::string(static_cast<size_t>(depth) * 2, ' ');
        out += node.getName().empty() ? "-" : node.getName();
        out += " " + nodeKind(node);
        out += node.isVisible() ? " visible=true" : " visible=false";
        out += " pos=(" + number(anchor.x) + "," + number(anchor.y) + ")";
        out += " size=(" + number(box.size.width) + "," + number(box.size.height) + ")";
        auto* label = dynamic_cast<const engine::Label*>(&node);
        if (label) out += " text=" + quoted(label->getString());
        out += "\n";
        // A label's children are its letters: its text says more.
        return label == nullptr;
    });
}

}  // namespace

// typeid on a reference gives the object's actual class, not Node. The demangled text is allocated
// with malloc, which is why free releases it.
std::string nodeKind(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw name is used, so there is still something to print.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string sceneName(const engine::Scene& scene) {
    return scene.getName().empty() ? nodeKind(scene) : scene.getName();
}

std::string dumpNodeTree(const engine::Node& root) {
    std::string out;
    dumpNode(root, out);
    return out;
}

// A hidden root yields null, since the test applies to it too.
engine::MenuItem* findMenuItemByText(engine::Node& root, const std::string& text) {
    engine::MenuItem* found = nullptr;
    walkTree(root, 0, [&](engine::Node& node, int) -> bool {
        if (found != nullptr || !node.isVisible()) return false;
        auto* item = dynamic_cast<engine::MenuItem*>(&node);
        if (item == nullptr) return true;
        if (item->isEnabled() && holdsLabel(*item, text)) found = item;
        // The walk does not go below a menu item even if it did not match, so an item nested in
        // another is not found.
        return false;
    });
    return found;
}

void SceneChangeReporter::afterFrame() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Leaving the last id alone during a transition lets the scene that follows be reported as
    // soon as it runs.
    if (scene == nullptr || scene->isTransition() || scene->getObjectId() == _lastSceneId) return;
    _lastSceneId = scene->getObjectId();
    std::printf("scene %s\n", sceneName(*scene).c_str());
    // Output to a pipe or file is buffered, so without the flush a reader would see the name late.
    std::fflush(stdout);
}

}  // namespace desktop
