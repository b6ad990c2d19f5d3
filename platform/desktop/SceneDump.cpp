#include "desktop/SceneDump.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/nodes/Scene.h"

namespace desktop {

namespace {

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

void dumpNode(const engine::Node& node, int depth, std::string& out) {
    engine::Rect box = node.getNodeToWorldTransform().apply(engine::Rect(engine::Vec2::ZERO, node.getContentSize()));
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
    if (label) return;
    for (const engine::Node* child : node.getChildren()) dumpNode(*child, depth + 1, out);
}

}  // namespace

std::string nodeKind(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string sceneName(const engine::Scene& scene) {
    return scene.getName().empty() ? nodeKind(scene) : scene.getName();
}

std::string dumpNodeTree(const engine::Node& root) {
    std::string out;
    dumpNode(root, 0, out);
    return out;
}

void SceneChangeReporter::afterFrame() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->isTransition() || scene->getObjectId() == _lastSceneId) return;
    _lastSceneId = scene->getObjectId();
    std::printf("scene %s\n", sceneName(*scene).c_str());
    std::fflush(stdout);
}

}  // namespace desktop
