#pragma once

#include <functional>
#include <string>

#include "HostProfile.h"
#include "bridge/HostChannel.h"

namespace engine {
class Ref;
class Scheduler;
}  // namespace engine

// The host application of the desktop runner. It answers every request the way the phone's host does:
// on the main thread and in a later frame, never inside the request. Advertising is only logged, purchases
// add to the stored "credits", rewarded videos always exist and end after a short wait, question audio plays
// from the pack, the first background colour becomes the window's clear colour, and a link that no program here
// can open is logged. Serves one director.
class DesktopHost : public HostChannel {
public:
    // What an availability check and a video take before the host answers.
    static constexpr float REWARDED_VIDEO_CHECK_SECONDS = 0.5f;
    static constexpr float REWARDED_VIDEO_SECONDS = 2.0f;

    // One product of the store: its index, the texts the host reports and what a purchase adds.
    struct Product {
        int index;
        const char* text;
        const char* price;
        int credits;
    };
    static const Product PRODUCTS[3];

    // `skipVideos`: every rewarded video ends skipped instead of watched.
    explicit DesktopHost(HostProfile profile = {}, bool skipVideos = false);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    void platform_getUser() override;
    void platform_changeBgColor1(float red, float green, float blue) override;
    void platform_changeBgColor2(float red, float green, float blue) override;
    void platform_showBanner(const std::string& phoneUnitId, const std::string& tabletUnitId) override;
    void platform_hideBanner() override;
    void platform_tryToShowInterstitial(const std::string& phoneUnitId, const std::string& tabletUnitId) override;
    void platform_getLevelsInfo(int count) override;
    void platform_playLevelAudio(const std::string& pack, int questionNumber, bool flag) override;
    void platform_stopLevelAudio() override;
    void platform_getAllProducts() override;
    void platform_buyProduct(int productIndex) override;
    void platform_checkForRewardedVideo() override;
    void platform_playRewardedVideo() override;
    void platform_scheduleNotificationCredits(double value) override;

private:
    // Runs `reply` once, `delay` seconds from the next frame on (at the next frame when 0).
    void later(float delay, std::function<void()> reply);
    engine::Scheduler* scheduler();
    void watchLevelAudio();
    void endLevelAudio();
    // Where the question's audio is looked for, without extension: "packs/PACK/audios/ID"; the first of
    // ".mp3", ".ogg" and ".wav" that exists plays.
    static std::string questionAudioName(const std::string& pack, int questionNumber);
    // The file to play for the question, or "" when the pack has none.
    static std::string findQuestionAudio(const std::string& pack, int questionNumber);

    HostProfile _profile;
    bool _skipVideos;
    // What the replies are scheduled on; owned.
    engine::Ref* _replyTarget;
    // The scheduler of the director running at the first request, which every reply goes to; retained, so the
    // replies can be called off even after that director is gone.
    engine::Scheduler* _scheduler = nullptr;
    int _nextReply = 0;
    int _levelAudioId;
    bool _videoPlaying = false;
};
