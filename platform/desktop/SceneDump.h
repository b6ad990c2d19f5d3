#pragma once

#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace desktop {

// The node's class without its namespace ("Sprite", "HomeScene").
std::string nodeKind(const engine::Node& node);
// How a running scene is called in the runner's output: its node name, else its class.
std::string sceneName(const engine::Scene& scene);

// The tree below `root` as text, one node a line indented two spaces a level: name ("-" when it has none), kind,
// visible flag, world position of its anchor and world size in design points, and a label's text (its letters are
// not listed).
std::string dumpNodeTree(const engine::Node& root);

// Prints "scene NAME" each time a new scene is running (transitions between two scenes are not reported).
class SceneChangeReporter {
public:
    void afterFrame();

private:
    int _lastSceneId = -1;
};

}  // namespace desktop
