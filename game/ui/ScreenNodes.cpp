/*
 * Looks up a screen's nodes by path and changes them only when they exist, so a screen file
 * lacking a node leaves a log entry and the call has no other effect.
 */
#include "ui/ScreenNodes.h"

#include "engine/label/Label.h"
#include "kit/NodeExt.h"

ScreenNodes::ScreenNodes(const kit::NodeExt& screen, std::string screenFile)
    : _screen(screen), _screenFile(std::move(screenFile)) {}

engine::Node* ScreenNodes::find(const std::string& path) {
    // The file name goes along so that a report can say which screen file lacks the node.
    return _screen.findChildByPath(path, _screenFile);
}

void ScreenNodes::setLabelText(const std::string& path, const std::string& text) {
    if (auto* label = find<engine::Label>(path)) label->setString(text);
}

void ScreenNodes::setVisible(const std::string& path, bool visible) {
    if (engine::Node* node = find(path)) node->setVisible(visible);
}

void ScreenNodes::reportWrongKind(const std::string& path) {
    _screen.getFaultLog().report(_screenFile + ": node \"" + path + "\" is not of the kind the screen needs");
}
