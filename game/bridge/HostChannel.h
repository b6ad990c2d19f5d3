#pragma once

#include <string>

// The way requests reach the host application: JNI on Android, the desktop runner's own services elsewhere.
// One method per host method; arguments arrive converted as the host takes them.
class HostChannel {
public:
    virtual ~HostChannel() = default;

    virtual void platform_getUser() = 0;
    // Channels in 0.0-1.0.
    virtual void platform_changeBgColor1(float red, float green, float blue) = 0;
    virtual void platform_changeBgColor2(float red, float green, float blue) = 0;
    virtual void platform_showBanner(const std::string& phoneUnitId, const std::string& tabletUnitId) = 0;
    virtual void platform_hideBanner() = 0;
    virtual void platform_tryToShowInterstitial(const std::string& phoneUnitId, const std::string& tabletUnitId) = 0;
    virtual void platform_getLevelsInfo(int count) = 0;
    virtual void platform_playLevelAudio(const std::string& pack, int questionNumber, bool flag) = 0;
    virtual void platform_stopLevelAudio() = 0;
    virtual void platform_getAllProducts() = 0;
    virtual void platform_buyProduct(int productIndex) = 0;
    virtual void platform_checkForRewardedVideo() = 0;
    virtual void platform_playRewardedVideo() = 0;
    virtual void platform_scheduleNotificationCredits(double value) = 0;
};
