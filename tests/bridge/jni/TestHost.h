#pragma once

#include <jni.h>

#include <string>
#include <vector>

// The C++ handle of the Java test host: tells it what to answer and reads back the calls it recorded.
class TestHost {
public:
    // Loads the host class, which loads the library under test, and clears what it kept from an earlier case.
    explicit TestHost(JNIEnv* env);
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;
    ~TestHost();

    bool isLoaded() const { return _class != nullptr; }

    void answerUser(int credits, const std::u16string& uid, const std::u16string& name, int score,
                    const std::u16string& fbUid);
    void answerLevels(const std::u16string& levels);
    void offerProduct(int index, const std::u16string& text, const std::u16string& price);
    void offerVideo(bool ready, bool watchedToEnd);
    void endAudioAfterPlaying();
    void failIn(const std::string& method);
    // Calls the native methods the host uses on its own initiative.
    void sendDeviceId(const std::u16string& id);
    void askForTheHomeScreen();
    // Sends the queued replies through the native methods; returns how many were sent.
    int deliverReplies();
    // Each call as method(arguments): floats as "f:" + hex bits, texts quoted with \uXXXX for non-ASCII units.
    std::vector<std::string> takeCalls();

private:
    void callVoid(const char* name, const char* signature, ...);

    JNIEnv* _env;
    jclass _class = nullptr;
};
