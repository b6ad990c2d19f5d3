/*
 * Turns each host request into one text in calls. The overrides build that text and hand it to
 * record, and those for the user, the levels and the rewarded video also pass a hook. Tests read
 * calls to see what was asked and in which order, and can set a hook to look at state or to reply
 * before the request returns.
 */
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bridge/HostChannel.h"

// A host that records each request as method(arguments) and can answer a request at once, as a host may.
class RecordingHostChannel : public HostChannel {
public:
    std::vector<std::string> calls;
    // Run right after the named request is recorded.
    std::function<void()> onGetUser;
    std::function<void()> onGetLevelsInfo;
    std::function<void()> onPlayRewardedVideo;

    // Numbers as %.9g, enough to tell any two floats apart.
    static std::string numberText(double value) {
        // Nine digits need at most 16 characters, as in -1.23456789e-100, plus the terminator.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.9g", value);
        return buffer;
    }

    void platform_getUser() override { record("getUser()", onGetUser); }
    void platform_changeBgColor1(float red, float green, float blue) override {
        record("changeBgColor1(" + colour(red, green, blue) + ")");
    }
    void platform_changeBgColor2(float red, float green, float blue) override {
        record("changeBgColor2(" + colour(red, green, blue) + ")");
    }
    void platform_showBanner(const std::string& phoneUnitId, const std::string& tabletUnitId) override {
        record("showBanner(" + phoneUnitId + "," + tabletUnitId + ")");
    }
    void platform_hideBanner() override { record("hideBanner()"); }
    void platform_tryToShowInterstitial(const std::string& phoneUnitId, const std::string& tabletUnitId) override {
        record("tryToShowInterstitial(" + phoneUnitId + "," + tabletUnitId + ")");
    }
    void platform_getLevelsInfo(int count) override {
        record("getLevelsInfo(" + std::to_string(count) + ")", onGetLevelsInfo);
    }
    void platform_playLevelAudio(const std::string& pack, int questionNumber, bool flag) override {
        record("playLevelAudio(" + pack + "," + std::to_string(questionNumber) + "," + (flag ? "true" : "false") + ")");
    }
    void platform_stopLevelAudio() override { record("stopLevelAudio()"); }
    void platform_getAllProducts() override { record("getAllProducts()"); }
    void platform_buyProduct(int productIndex) override { record("buyProduct(" + std::to_string(productIndex) + ")"); }
    void platform_checkForRewardedVideo() override { record("checkForRewardedVideo()"); }
    void platform_playRewardedVideo() override { record("playRewardedVideo()", onPlayRewardedVideo); }
    // Doubles can differ beyond nine digits, so two very close values may record the same text;
    // 0.25 is written exactly.
    void platform_scheduleNotificationCredits(double value) override {
        record("scheduleNotificationCredits(" + numberText(value) + ")");
    }

private:
    // The floats widen to double without change, so the text shows float rounding, such as
    // 0.203921571 for 52/255.
    static std::string colour(float red, float green, float blue) {
        return numberText(red) + "," + numberText(green) + "," + numberText(blue);
    }

    void record(const std::string& call, const std::function<void()>& then = {}) {
        // Recorded before the hook runs, so the hook finds its own request last in calls, and a
        // request it sets off is listed after it. The parameter refers to the hook member itself,
        // so a hook must not assign a new function to its own member while it runs.
        calls.push_back(call);
        if (then) {
            then();
        }
    }
};
