// The phone side's natives bound by a real JVM and called the way the engine's Java view calls them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ProbeGame.h"
#include "TempDir.h"
#include "TestJavaVm.h"
#include "android/EngineSurface.h"
#include "engine/device/Device.h"
#include "engine/files/FileUtils.h"
#include "engine/system/UrlOpener.h"

using Steps = std::vector<std::string>;

// The test program carries the natives itself: this tells the JVM so when the test loads "brivo_jni".
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_brivo_jni(JavaVM*, void*) {
    // The JVM accepts a library linked into the program only when its JNI_OnLoad_ function returns
    // version 1.8 or later.
    return JNI_VERSION_1_8;
}

namespace {

// Runs the natives in a real JVM over a headless renderer and a fixed frame time. SetUp loads the
// natives and installs the factories and the start hook, the helpers call one static Java method
// each and check for an exception, and TearDown resets the process-wide engine state so the next
// case starts fresh.
class EngineNativesTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = TestJavaVm::start(BRIVO_ENGINE_CLASSES);
        ASSERT_NE(env, nullptr);
        // This thread never returns to Java, so each case frees its own local references.
        ASSERT_EQ(env->PushLocalFrame(64), JNI_OK);
        // This class and the host class are local references of the frame pushed above, so they
        // hold until TearDown pops it.
        natives = env->FindClass("com/tavorin/brivolibrary/engine/EngineNatives");
        ASSERT_NE(natives, nullptr) << TestJavaVm::takeException(env);
        host = env->FindClass("com/tavorin/brivolibrary/testing/RecordingEngineHost");
        ASSERT_NE(host, nullptr) << TestJavaVm::takeException(env);
        // Loading goes through Java so that the JVM links the natives; it has to come before the
        // first call to one of them.
        env->CallStaticVoidMethod(host, TestJavaVm::staticMethod(env, host, "loadLibrary", "()V"));
        ASSERT_EQ(TestJavaVm::takeException(env), "");
        android::EngineSurface& surface = android::EngineSurface::getInstance();
        surface.setRendererFactory([] { return std::make_unique<engine::HeadlessRenderer>(); });
        surface.setFrameClock([] { return 1.0f / 60; });
        // The hook makes the game when the engine starts it, not here, so `game` stays null until
        // then. The fixture keeps ownership and hands the engine a plain pointer.
        engine::Application::setStartHook([this] {
            game = std::make_unique<testsupport::ProbeGame>();
            return game.get();
        });
    }
    void TearDown() override {
        EXPECT_EQ(TestJavaVm::takeException(env), "");
        EXPECT_EQ(TestJavaVm::messages(), "");
        // Frees the local references of the case; natives and host must not be used after this.
        env->PopLocalFrame(nullptr);
        android::EngineSurface::destroyInstance();
        engine::Director::destroyInstance();
        engine::FileUtils::destroyInstance();
        // The hook holds `this`, so it must not outlive the fixture.
        engine::Application::setStartHook({});
        engine::UrlOpener::setHostOpener({});
        engine::setLogSink({});
        engine::Device::setLocaleOverride("");
        // The game goes last, after the surface and director that were running it have been
        // destroyed.
        game.reset();
    }

    // Every call into Java is checked at once, as checked JNI demands; a Java exception fails the test.
    void checked() { EXPECT_EQ(TestJavaVm::takeException(env), ""); }
    jmethodID method(const char* name, const char* signature) {
        return TestJavaVm::staticMethod(env, natives, name, signature);
    }
    void call(const char* name, const char* signature = "()V") {
        jmethodID id = method(name, signature);
        // A lookup that failed gives a null id, which must not be passed to JNI; checked still
        // runs, so a pending exception fails the case.
        if (id) env->CallStaticVoidMethod(natives, id);
        checked();
    }
    // Language and country come as UTF-16 and become Java strings through the helper; the native's
    // first argument, a plain Object, is passed as null.
    void init(const std::string& writablePath, const std::u16string& language, const std::u16string& country) {
        jstring path = env->NewStringUTF(writablePath.c_str());
        jstring languageCode = TestJavaVm::javaString(env, language);
        jstring countryCode = TestJavaVm::javaString(env, country);
        env->CallStaticVoidMethod(natives,
                                  method("init",
                                         "(Ljava/lang/Object;Ljava/lang/String;Ljava/lang/String;"
                                         "Ljava/lang/String;)V"),
                                  nullptr, path, languageCode, countryCode);
        checked();
    }
    void surfaceCreated(int width, int height) {
        env->CallStaticVoidMethod(natives, method("nativeSurfaceCreated", "(II)V"), width, height);
        checked();
    }
    bool drawFrame() {
        bool running = env->CallStaticBooleanMethod(natives, method("nativeDrawFrame", "()Z")) == JNI_TRUE;
        checked();
        return running;
    }
    // `phase` is the full name of the native, such as "nativeTouchMoved"; all phases used here
    // share the signature of an id and two floats.
    void touch(const char* phase, int id, float x, float y) {
        env->CallStaticVoidMethod(natives, method(phase, "(IFF)V"), id, x, y);
        checked();
    }

    JNIEnv* env = nullptr;
    jclass natives = nullptr;
    jclass host = nullptr;
    testsupport::TempDir writable;
    std::unique_ptr<testsupport::ProbeGame> game;
};

}  // namespace

TEST_F(EngineNativesTest, TheViewsCallsStartTheGameAndReachItOnTheGlThread) {
    init(writable.path().string(), u"es", u"MX");
    surfaceCreated(1080, 2340);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), writable.path().string() + "/");
    EXPECT_EQ(engine::Device::getCurrentLanguageCode(), "es");
    EXPECT_EQ(engine::Device::getCurrentCountryCode(), "MX");
    EXPECT_TRUE(drawFrame());

    // The UI thread's touches and back key wait for the GL thread's next frame.
    std::thread([] {
        // A JNIEnv belongs to one thread, as do local references, so this thread attaches for its
        // own and looks the class up again instead of using the fixture's.
        JNIEnv* uiEnv = nullptr;
        ASSERT_EQ(TestJavaVm::vm()->AttachCurrentThread(reinterpret_cast<void**>(&uiEnv), nullptr), JNI_OK);
        jclass uiNatives = uiEnv->FindClass("com/tavorin/brivolibrary/engine/EngineNatives");
        uiEnv->CallStaticVoidMethod(uiNatives, uiEnv->GetStaticMethodID(uiNatives, "nativeTouchBegan", "(IFF)V"), 7,
                                    540.0f, 1170.0f);
        EXPECT_EQ(TestJavaVm::takeException(uiEnv), "");
        uiEnv->CallStaticVoidMethod(uiNatives, uiEnv->GetStaticMethodID(uiNatives, "nativeBackKey", "()V"));
        EXPECT_EQ(TestJavaVm::takeException(uiEnv), "");
        uiEnv->DeleteLocalRef(uiNatives);
        // An attached thread must detach before it ends.
        TestJavaVm::vm()->DetachCurrentThread();
    }).join();
    // The two steps are the context attributes and the launch: the touch and the back key have
    // been sent and the thread has ended, yet the game has not seen them. The next drawFrame
    // delivers both.
    EXPECT_EQ(game->steps.size(), 2u);
    EXPECT_TRUE(drawFrame());
    touch("nativeTouchMoved", 7, 1080, 1170);
    touch("nativeTouchEnded", 7, 1080, 1170);
    call("nativePause");
    call("nativeResume");
    // A second surface while the game runs must not launch it again; the expected steps show one
    // launch and, at the end, a recreated renderer.
    surfaceCreated(1080, 2340);
    env->CallStaticVoidMethod(natives, method("nativeSurfaceChanged", "(II)V"), 1080, 2160);
    checked();
    // Touches arrive scaled by 480/1080: x 540 becomes 240, x 1080 becomes 480 and y 1170 becomes
    // 520. As 1170 is half of 2340, y reads the same from the top or the bottom. The change to
    // height 2160 adds no step and is checked through the frame size below.
    EXPECT_EQ(game->steps,
              (Steps{"context attributes", "launch 1080x2340", "began 7 at 240,520", "back", "moved 7 at 480,520",
                     "ended 7 at 480,520", "background", "foreground", "renderer recreated"}));
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView()->getFrameSize().height, 2160);

    // Ending the director makes the next drawFrame return false, which is how the Java side learns
    // that the game is over.
    engine::Director::getInstance()->end();
    EXPECT_FALSE(drawFrame()) << "the view finishes its activity";
}

TEST_F(EngineNativesTest, LinksOpenThroughTheHostWithTheirTextIntact) {
    init(writable.path().string(), u"en", u"US");
    surfaceCreated(1080, 2340);
    jmethodID install = TestJavaVm::staticMethod(env, host, "install", "(Z)V");
    jmethodID opened = TestJavaVm::staticMethod(env, host, "opened", "()[Ljava/lang/String;");
    ASSERT_TRUE(install && opened);
    auto openedLinks = [&] {
        auto urls = static_cast<jobjectArray>(env->CallStaticObjectMethod(host, opened));
        checked();
        std::vector<std::u16string> links;
        for (jsize i = 0; i < env->GetArrayLength(urls); ++i) {
            auto url = static_cast<jstring>(env->GetObjectArrayElement(urls, i));
            // Reads the UTF-16 units as Java holds them, so a character outside the basic plane
            // can be compared exactly. The units need not end in a zero, hence the explicit
            // length.
            const jchar* units = env->GetStringChars(url, nullptr);
            links.emplace_back(reinterpret_cast<const char16_t*>(units), env->GetStringLength(url));
            env->ReleaseStringChars(url, units);
            // Freed inside the loop so that the references do not pile up in the local frame.
            env->DeleteLocalRef(url);
        }
        env->DeleteLocalRef(urls);
        return links;
    };

    EXPECT_FALSE(engine::UrlOpener::openUrl("https://example.com/")) << "no host yet";
    env->CallStaticVoidMethod(host, install, JNI_TRUE);
    checked();
    // The bytes are UTF-8 for U+00E1 and U+1F3B2; the second needs a surrogate pair in Java, so a
    // faulty conversion would show in the recorded link.
    EXPECT_TRUE(engine::UrlOpener::openUrl("https://example.com/p\xC3\xA1gina?q=\xF0\x9F\x8E\xB2"));
    // The list checked next holds just the https link, so this one is turned down before it
    // reaches the host.
    EXPECT_FALSE(engine::UrlOpener::openUrl("file:///etc/passwd"));
    EXPECT_EQ(openedLinks(), (std::vector<std::u16string>{u"https://example.com/p\u00E1gina?q=\U0001F3B2"}));

    env->CallStaticVoidMethod(host, install, JNI_FALSE);
    checked();
    // Installed with false, the host still records the link but declines it, so the false result
    // here is the host's answer passed back.
    EXPECT_FALSE(engine::UrlOpener::openUrl("https://example.com/refused"));
    EXPECT_EQ(openedLinks(), (std::vector<std::u16string>{u"https://example.com/refused"}));
}
