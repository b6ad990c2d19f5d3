/*
 * Forwards host calls that concern start-up, screens or progress to the class in charge, and drops
 * a home request while no scene is running.
 */
#include "app/AppCallbacks.h"

#include "app/GameApp.h"
#include "bridge/Callbacks.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "progress/Session.h"
#include "ui/Navigation.h"

void AppCallbacks::callback_setDeviceID(const std::string& id) {
    GameApp::setDeviceID(id);
}

void AppCallbacks::callback_showHomeScreen() {
    // Before launch there is no scene to fade from; launch opens the first loader anyway.
    if (engine::Director::getInstance()->getRunningScene() == nullptr) {
        engine::log("the host asked for the home screen before the game started");
        return;
    }
    navigation().showHomeThroughLoader(1.0f);
}

void AppCallbacks::callback_rewardedVideoCompleted() {
    // Credit comes before the event, so listeners that refresh on it read the progress with the
    // reward already in it.
    Session::getInstance()->rewardedVideoCompleted();
    Callbacks::getInstance()->rewardedVideoObserver.pushEvent(Callbacks::REWARDED_VIDEO_STEP::VIDEO_COMPLETED);
}
