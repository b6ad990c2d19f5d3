#pragma once

#include <jni.h>

#include <initializer_list>
#include <string>

#include "bridge/HostChannel.h"

// Requests as calls of the static methods of the Java host class. A class or method the JVM cannot find drops
// the request; nothing of it is left pending in the JVM.
class JniHostChannel : public HostChannel {
public:
    // Does not own the JVM; it outlives every call.
    explicit JniHostChannel(JavaVM* vm);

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
    // One argument of a host call; texts become Java strings only once the method is known to exist.
    struct Argument {
        Argument(int value) : kind(Kind::INT), number(value) {}
        Argument(bool value) : kind(Kind::BOOLEAN), flag(value) {}
        Argument(float value) : kind(Kind::FLOAT), single(value) {}
        Argument(double value) : kind(Kind::DOUBLE), real(value) {}
        Argument(const std::string& value) : kind(Kind::TEXT), text(&value) {}

        enum class Kind { INT, BOOLEAN, FLOAT, DOUBLE, TEXT } kind;
        int number = 0;
        bool flag = false;
        float single = 0;
        double real = 0;
        // Not owned; the caller's string lives for the whole call.
        const std::string* text = nullptr;
    };

    void callHost(const char* method, const char* signature, std::initializer_list<Argument> arguments = {});
    JNIEnv* currentEnv();

    JavaVM* _vm;
};
