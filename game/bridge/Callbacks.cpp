/*
 * Sends the game's requests to the host through one shared HostChannel pointer and brings the
 * host's replies back into the game. Without a channel a request skips its host call, though its
 * local effects, such as storing a callable or clearing the video flag, still happen. User and
 * level replies go to the last callable stored for them; audio, product and video replies go to
 * the observers of the shared instance.
 */
#include "bridge/Callbacks.h"

#include "bridge/HostChannel.h"
#include "bridge/LevelsInfo.h"
#include "engine/storage/UserDefault.h"

namespace {

// GameApp clears the same key at launch with its own literal, so both spellings have to change
// together.
const char* const hasRewardedVideoKey = "hasRewardedVideo";

// Single slots: a new request replaces the callable, which answers every later reply.
std::function<void(Callbacks::User)> pendingUserCallback;
std::function<void(std::map<int, int>&)> pendingLevelsCallback;

// The 0-255 channel as the host's 0.0-1.0 float, divided in double precision.
float toUnitChannel(uint8_t channel) {
    // 255 gives 1.0, 51 gives 0.2 and 0 gives 0.0.
    return static_cast<float>(channel / 255.0);
}

}  // namespace

// Passing null is allowed and makes later requests be dropped again.
void Callbacks::setHostChannel(HostChannel* channel) {
    getInstance()->hostChannel = channel;
}

HostChannel* Callbacks::host() {
    return getInstance()->hostChannel;
}

void Callbacks::getUser(std::function<void(User)> onUser) {
    // Stored before the host is asked, so a reply that arrives during the call below already finds
    // the new callable.
    pendingUserCallback = std::move(onUser);
    if (HostChannel* channel = host()) {
        channel->platform_getUser();
    }
}

void Callbacks::getLevelsInfo(const int& count, std::function<void(std::map<int, int>&)> onLevels) {
    pendingLevelsCallback = std::move(onLevels);
    if (HostChannel* channel = host()) {
        channel->platform_getLevelsInfo(count);
    }
}

void Callbacks::changeBgColor1(const engine::Color3B& color) {
    if (HostChannel* channel = host()) {
        channel->platform_changeBgColor1(toUnitChannel(color.r), toUnitChannel(color.g), toUnitChannel(color.b));
    }
}

void Callbacks::changeBgColor2(const engine::Color3B& color) {
    if (HostChannel* channel = host()) {
        channel->platform_changeBgColor2(toUnitChannel(color.r), toUnitChannel(color.g), toUnitChannel(color.b));
    }
}

void Callbacks::showBanner(const std::string& phoneUnitId, const std::string& tabletUnitId) {
    if (HostChannel* channel = host()) {
        channel->platform_showBanner(phoneUnitId, tabletUnitId);
    }
}

void Callbacks::hideBanner() {
    if (HostChannel* channel = host()) {
        channel->platform_hideBanner();
    }
}

void Callbacks::tryToShowInterstitial(const std::string& phoneUnitId, const std::string& tabletUnitId) {
    if (HostChannel* channel = host()) {
        channel->platform_tryToShowInterstitial(phoneUnitId, tabletUnitId);
    }
}

void Callbacks::playLevelAudio(const std::string& pack, const int& questionNumber, const bool& flag) {
    if (HostChannel* channel = host()) {
        channel->platform_playLevelAudio(pack, questionNumber, flag);
    }
}

void Callbacks::stopLevelAudio() {
    if (HostChannel* channel = host()) {
        channel->platform_stopLevelAudio();
    }
}

void Callbacks::getAllProducts() {
    if (HostChannel* channel = host()) {
        channel->platform_getAllProducts();
    }
}

void Callbacks::buyProduct(const int& productIndex) {
    if (HostChannel* channel = host()) {
        channel->platform_buyProduct(productIndex);
    }
}

void Callbacks::checkForRewardedVideo() {
    if (HostChannel* channel = host()) {
        channel->platform_checkForRewardedVideo();
    }
}

void Callbacks::playRewardedVideo() {
    // Stored before the host is asked, so a play scene opened while the video runs asks again.
    engine::UserDefault::getInstance()->setBoolForKey(hasRewardedVideoKey, false);
    if (HostChannel* channel = host()) {
        channel->platform_playRewardedVideo();
    }
}

void Callbacks::scheduleNotificationCredits(const double& value) {
    if (HostChannel* channel = host()) {
        channel->platform_scheduleNotificationCredits(value);
    }
}

void Callbacks::callback_getUser(int credits, const std::string& uid, const std::string& name, int score,
                                 const std::string& fbUid) {
    // A reply nobody has asked for is dropped; calling an empty std::function would throw.
    if (!pendingUserCallback) {
        return;
    }
    // A copy: the callable may make a new request, which replaces the slot while it runs.
    std::function<void(User)> onUser = pendingUserCallback;
    // Filled by position, in the order the fields are declared in User. Swapping uid and name
    // there would still compile and mix up the two texts.
    onUser(User{credits, uid, name, score, fbUid});
}

void Callbacks::callback_getLevelsInfo(const std::string& levels) {
    if (!pendingLevelsCallback) {
        return;
    }
    std::map<int, int> parsed = parseLevelsInfo(levels);
    std::function<void(std::map<int, int>&)> onLevels = pendingLevelsCallback;
    // The map is a local that the callable may change but that ends with this function, so a
    // callable that needs it later has to copy or move it out.
    onLevels(parsed);
}

void Callbacks::callback_playLevelAudio() {
    getInstance()->levelAudioObserver.pushEvent();
}

void Callbacks::callback_getAllProducts(int index, const std::string& text, const std::string& price) {
    // One event per product, passed on as it comes; nothing is collected here, so a listener added
    // later misses the earlier ones.
    getInstance()->productsObserver.pushEvent(index, text, price);
}

void Callbacks::callback_hasRewardedVideo() {
    // Stored before the event, so a listener that reads the flag sees true, and a scene opened
    // afterwards can learn of the video without having heard the event.
    engine::UserDefault::getInstance()->setBoolForKey(hasRewardedVideoKey, true);
    getInstance()->rewardedVideoObserver.pushEvent(REWARDED_VIDEO_STEP::VIDEO_AVAILABLE);
}

// Leaves the stored flag alone: playRewardedVideo has set it to false, and it stays so until the
// host reports another video.
void Callbacks::callback_rewardedVideoSkipped() {
    getInstance()->rewardedVideoObserver.pushEvent(REWARDED_VIDEO_STEP::VIDEO_SKIPPED);
}
