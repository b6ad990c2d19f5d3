/*
 * Finds nodes of one screen by path and applies text or visibility to those it finds. Lookups go
 * through find, and failures end in reportOnce, which remembers the paths already logged.
 */
#include "scenes/ScreenNodes.h"

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "kit/NodeExt.h"

ScreenNodes::ScreenNodes(const kit::NodeExt& screen, std::string screenFile)
    : _screen(screen), _screenFile(std::move(screenFile)) {}

engine::Node* ScreenNodes::find(const std::string& path) {
    engine::Node* node = _screen.getChildByPath(path);
    if (node == nullptr) reportOnce(path, "is missing");
    return node;
}

void ScreenNodes::setLabelText(const std::string& path, const std::string& text) {
    if (auto* label = find<engine::Label>(path)) label->setString(text);
}

void ScreenNodes::setVisible(const std::string& path, bool visible) {
    if (engine::Node* node = find(path)) node->setVisible(visible);
}

void ScreenNodes::reportOnce(const std::string& path, const char* problem) {
    // The insertion fails for a path already in the set, so a lookup repeated often logs one line,
    // whichever problem came first.
    if (!_reported.insert(path).second) return;
    engine::log("%s: node \"%s\" %s", _screenFile.c_str(), path.c_str(), problem);
}
