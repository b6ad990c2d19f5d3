#pragma once

#include <functional>
#include <map>
#include <string>

#include "bridge/Observer.h"
#include "engine/math/Color.h"
#include "kit/Singlton.h"

class HostChannel;

// Native side of the bridge to the host application: requests go out to the host, its replies come back as events.
// Replies must arrive on the main thread, the one that runs the scenes.
class Callbacks : public kit::Singlton<Callbacks> {
public:
    // The host's user record of an earlier installation; zero numbers and empty texts when there is none.
    struct User {
        int credits = 0;
        std::string uid;
        std::string name;
        int score = 0;
        std::string fbUid;
    };

    enum class REWARDED_VIDEO_STEP : int {
        // The host has a rewarded video ready.
        VIDEO_AVAILABLE = 0,
        // Watched to the end; the reward has already been credited.
        VIDEO_COMPLETED = 1,
        // Closed early.
        VIDEO_SKIPPED = 2,
    };

    // Level audio playback ended.
    Observer<Callbacks, std::function<void()>> levelAudioObserver;
    // One product of the store: index, product text, price text.
    Observer<Callbacks, std::function<void(const int&, const std::string&, const std::string&)>> productsObserver;
    Observer<Callbacks, std::function<void(REWARDED_VIDEO_STEP)>> rewardedVideoObserver;

    // Where requests go; not owned, and it must outlive its use. Without one, requests are dropped.
    static void setHostChannel(HostChannel* channel);

    // Requests. Only the latest getUser and getLevelsInfo callables receive replies, as often as the host sends them.
    static void getUser(std::function<void(User)> onUser);
    static void getLevelsInfo(const int& count, std::function<void(std::map<int, int>&)> onLevels);
    static void changeBgColor1(const engine::Color3B& color);
    static void changeBgColor2(const engine::Color3B& color);
    static void showBanner(const std::string& phoneUnitId, const std::string& tabletUnitId);
    static void hideBanner();
    static void tryToShowInterstitial(const std::string& phoneUnitId, const std::string& tabletUnitId);
    // A question's audio in a pack; flag true for an image-and-audio question.
    static void playLevelAudio(const std::string& pack, const int& questionNumber, const bool& flag);
    static void stopLevelAudio();
    static void getAllProducts();
    static void buyProduct(const int& productIndex);
    static void checkForRewardedVideo();
    static void playRewardedVideo();
    static void scheduleNotificationCredits(const double& value);

    // The host's calls that the bridge answers itself, converted to our types by the native entry points; those
    // that reach the start-up, the screens or the progress store are AppCallbacks'.
    static void callback_getUser(int credits, const std::string& uid, const std::string& name, int score,
                                 const std::string& fbUid);
    static void callback_getLevelsInfo(const std::string& levels);
    static void callback_playLevelAudio();
    static void callback_getAllProducts(int index, const std::string& text, const std::string& price);
    static void callback_hasRewardedVideo();
    static void callback_rewardedVideoSkipped();

protected:
    friend class kit::Singlton<Callbacks>;
    Callbacks() = default;

private:
    static HostChannel* host();

    // Not owned.
    HostChannel* hostChannel = nullptr;
};
