#pragma once

#include <string>

#include "engine/events/EventKeyboard.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Scene.h"
#include "kit/IntrusivePtr.h"
#include "kit/NodeExt.h"
#include "lexilink/Session.h"
#include "ui/ScreenNodes.h"

namespace lexiLink {

// The challenge's play screen: its scene file's buttons and lights, with the board and the wheel of the play
// controller's level.
class PlayScene : public engine::Scene, public kit::NodeExt {
public:
    // Empty when the scene cannot be made.
    static kit::IntrusivePtr<PlayScene> create(Session::CURRENT track);

    bool init(Session::CURRENT track);
    void onEnter() override;
    kit::MenuCallback get_callback_by_description(const std::string& text) override;

    Session::CURRENT getTrack() const { return track; }

private:
    PlayScene();
    void registerBackKey();
    // On the first daily level, shows the tutorial line and keeps it clear of the back button.
    void showTutorial();
    void placeTutorialLine(engine::Node* line);
    // The box `node` covers on screen, in design points.
    static engine::Rect screenBox(const engine::Node* node);
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);
    void applyLightEffects();
    void addBoardAndWheel();
    // Back to the home screen through the first loader; nothing while the player's actions are blocked.
    void leave();

    bool firstEnter = true;
    Session::CURRENT track = Session::CURRENT_DAILY;
    ScreenNodes _nodes;
};

}  // namespace lexiLink
