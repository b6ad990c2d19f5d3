#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "engine/events/EventKeyboard.h"
#include "engine/nodes/Scene.h"
#include "kit/NodeExt.h"
#include "ui/ScreenNodes.h"

namespace engine {
class Ref;
}  // namespace engine

// The home screen: credits, score and each pack's progress; leads to the packs, the store and the daily
// challenge, switches the sound, changes the language and resets all progress. Built anew for every visit.
class HomeScene : public engine::Scene, public kit::NodeExt {
public:
    // The packs the home screen knows, in order; each names its button and sets the macro "info-" + id.
    static const std::array<const char*, 17> PACK_IDS;

    static HomeScene* createScene() { return create(); }
    static HomeScene* create();

    bool init() override;
    void onEnter() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key);
    void setMacros();
    void displayInfo();
    void update(float dt) override;
    void setAsMuted();
    void setAsUnmuted();
    void showPopup(const std::string& name);
    void hidePopup(const std::string& name);
    void callLoadPackScene();
    bool loadXmlEntity(const std::string& name, const pugi::xml_node& element) override;
    kit::MenuCallback get_callback_by_description(const std::string& name) override;

    bool isPopupOpen() const { return popupOpen; }
    bool isLeaving() const { return leaving; }
    int getChallengeSeconds() const { return challengeSeconds; }

    static std::string screenFile();

private:
    HomeScene() = default;

    void listenToKeys();
    void readStoredValues();
    void playMusicOrStayMuted();
    void startChallengeCountdown();
    // From the stored "promoWillBeAvailable" and the calendar clock; 0 or less once the challenge is open.
    static std::time_t secondsUntilPromo();
    // Shows the time left, or opens the challenge once none is.
    void countDown();
    void enterFirstRunMode();
    void promoBecameAvailable();
    void restartProgress(engine::Ref* sender);
    void changeLanguage(engine::Ref* sender);
    void selectPack(engine::Ref* sender);
    void openChallenge();
    // Plays "keyPress" and runs the action, unless a popup is open.
    kit::MenuCallback unlessPopupOpen(std::function<void(engine::Ref*)> action);

    bool popupOpen = false;
    bool leaving = false;
    // As last shown; counting while 1 or more.
    int32_t challengeSeconds = 0;
    std::unique_ptr<ScreenNodes> nodes;
};
