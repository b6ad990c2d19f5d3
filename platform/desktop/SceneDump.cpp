#include "desktop/SceneDump.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"

namespace desktop {

namespace {

// One decimal, so 12.34 prints as "12.3".
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Quotes, backslashes and every control character escaped, so each node stays on its line whatever a label holds.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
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

// Shown: it and every node above it up to `root` visible and not fully transparent.
bool holdsShownLabel(engine::Node& root, const std::string& text) {
    bool holds = false;
    walkTree(root, 0, [&](engine::Node& node, int) -> bool {
        if (holds || !node.isVisible() || node.getDisplayedOpacity() == 0) return false;
        auto* label = dynamic_cast<engine::Label*>(&node);
        if (label == nullptr) return true;
        holds = label->getString() == text;
        return false;
    });
    return holds;
}

engine::Rect worldBox(const engine::Node& node) {
    return node.getNodeToWorldTransform().apply(engine::Rect(engine::Vec2::ZERO, node.getContentSize()));
}

void dumpNode(const engine::Node& root, std::string& out) {
    walkTree(root, 0, [&out](const engine::Node& node, int depth) -> bool {
        engine::Rect box = worldBox(node);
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
    // A screen's class tells apart screens that share a node name (the three loaders); a plain scene and the kit's
    // wrapper are known by the name their screen gave them.
    std::string kind = nodeKind(scene);
    bool container = kind == "Scene" || kind == "ScreenScene";
    return container && !scene.getName().empty() ? scene.getName() : kind;
}

std::string dumpNodeTree(const engine::Node& root) {
    std::string out;
    dumpNode(root, out);
    return out;
}

MenuItemMatch findMenuItemByText(engine::Node& root, const std::string& text) {
    MenuItemMatch match;
    // What paints an area, in drawing order, with the place of the last match among them.
    std::vector<engine::Node*> painted;
    size_t matchPlace = 0;
    walkTree(root, 0, [&](engine::Node& node, int) -> bool {
        if (!node.isVisible() || node.getDisplayedOpacity() == 0) return false;
        auto* item = dynamic_cast<engine::MenuItem*>(&node);
        if (item != nullptr) {
            if (item->isEnabled() && holdsShownLabel(*item, text)) {
                match.item = item;
                matchPlace = painted.size();
            }
            return false;
        }
        if (dynamic_cast<engine::Sprite*>(&node) || dynamic_cast<engine::LayerColor*>(&node)) painted.push_back(&node);
        return true;
    });
    if (match.item == nullptr) return match;
    const engine::Rect itemBox = worldBox(*match.item);
    for (size_t i = matchPlace; i < painted.size() && match.coveredBy == nullptr; ++i) {
        if (worldBox(*painted[i]).containsRect(itemBox)) match.coveredBy = painted[i];
    }
    return match;
}

bool showsLabel(engine::Node& root, const std::string& text) {
    return holdsShownLabel(root, text);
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
