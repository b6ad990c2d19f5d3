#pragma once

#include <string>

namespace engine {
class MenuItem;
class Node;
class Scene;
}  // namespace engine

namespace desktop {

// The node's class without its namespace ("Sprite", "HomeScene").
std::string nodeKind(const engine::Node& node);
// How a running scene is called in the runner's output: its class ("LoaderPackScene"), or for a plain engine scene
// or the kit's screen wrapper its node name ("PlayScene").
std::string sceneName(const engine::Scene& scene);

// The tree below `root` as text, one node a line indented two spaces a level: name ("-" when it has none), kind,
// visible flag, world position of its anchor and world size in design points, and a label's text (its letters are
// not listed).
std::string dumpNodeTree(const engine::Node& root);

// The topmost (last drawn) shown, enabled menu item below `root` holding a shown label that reads `text`; no item
// when there is none. Items below a hidden or fully transparent node are not shown. `coveredBy` is a picture or
// colour layer drawn later that hides the whole item (a popup over it), whose guard would ignore a tap.
struct MenuItemMatch {
    engine::MenuItem* item = nullptr;
    const engine::Node* coveredBy = nullptr;
};
MenuItemMatch findMenuItemByText(engine::Node& root, const std::string& text);

// Whether a label below `root` that is shown (it and every parent visible, not fully transparent) reads `text`.
bool showsLabel(engine::Node& root, const std::string& text);

// Prints "scene NAME" each time a new scene is running (transitions between two scenes are not reported).
class SceneChangeReporter {
public:
    void afterFrame();

private:
    int _lastSceneId = -1;
};

}  // namespace desktop
