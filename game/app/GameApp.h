#pragma once

#include <string>

#include "engine/app/Application.h"

// The application object: configures the drawing surface and the image tier on launch,
// selects the language, and pauses and resumes the game with the activity. Holds no state.
class GameApp : public engine::Application {
public:
    // Installs the navigation the screens open one another by.
    GameApp();

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Sent by the host; only read during launch, so a later identifier waits for the next start.
    static void setDeviceID(std::string id);
    static bool isTestDevice();
};

// The platform's start hook: creates the one application object, replacing an earlier one.
GameApp* startGameApp();
