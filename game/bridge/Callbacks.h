#pragma once

#include <functional>
#include <string>

#include "bridge/Observer.h"
#include "kit/Singlton.h"

// Native side of the bridge to the host application: requests go out to the host, its replies come back as events.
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

protected:
    friend class kit::Singlton<Callbacks>;
    Callbacks() = default;
};
