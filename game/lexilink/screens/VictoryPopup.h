#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "kit/NodeExt.h"
#include "ui/ScreenNodes.h"

namespace engine {
class Scene;
}

namespace lexiLink {

// Shown over the play scene when a level is completed: congratulations, the way home, and a link to the store
// page of the sister word game.
class VictoryPopup : public engine::Node, public kit::NodeExt {
public:
    // Already added to `scene`; null when the engine cannot make the node.
    static VictoryPopup* create(engine::Scene* scene);

    kit::MenuCallback get_callback_by_description(const std::string& text) override;

    bool isLeaving() const { return leaving; }

private:
    VictoryPopup();
    bool init(engine::Scene* scene);
    // The device back key does what the home button does.
    void registerBackKey();
    void showDownloadLink();
    void leave();
    static void openSisterGameStore();

    bool leaving = false;
    ScreenNodes _nodes;
};

}  // namespace lexiLink
