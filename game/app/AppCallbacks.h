#pragma once

#include <string>

// The host's calls that reach above the bridge: the start-up, the screens and the progress store. The native
// entry points call these, and Callbacks for the replies the bridge answers itself.
class AppCallbacks {
public:
    // Kept whether or not the application has launched yet; launch reads it.
    static void callback_setDeviceID(const std::string& id);
    // Back home through the first loader, with a 1 s fade; ignored, with a log line, before the game has started.
    static void callback_showHomeScreen();
    // Credited whether or not a scene listens; the rewarded-video listeners only refresh what they show.
    static void callback_rewardedVideoCompleted();
};
