// The library as the Android application gets it, loaded by a real JVM next to the application's host class.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>

#include "CommandRun.h"
#include "TempDir.h"
#include "TestJavaVm.h"

namespace {

// These cases check the built library and the application's Java host class against each other
// from both sides. The table of names and signatures is looked up in the class, the class's native
// methods are called to see that they bind, and the library's exported symbols are compared with
// an exact list. The fixture starts the JVM and finds the host class but loads no library; a case
// that needs it calls loadLibrary itself. The export case uses no fixture, as it only runs a
// command on the file.
struct HostMethod {
    const char* name;
    const char* signature;
};

// The signatures are JNI descriptors and must match the Java declaration exactly. For example,
// (Ljava/lang/String;IZ)V takes a String, an int and a boolean and returns nothing. A changed
// parameter or return type on the Java side makes the lookup fail even if the name stays.
const HostMethod hostMethods[] = {
    {"getUser", "()V"},           {"changeBgColor1", "(FFF)V"},
    {"changeBgColor2", "(FFF)V"}, {"showBanner", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"hideBanner", "()V"},        {"tryToShowInterstitial", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"getLevelsInfo", "(I)V"},    {"playLevelAudio", "(Ljava/lang/String;IZ)V"},
    {"stopLevelAudio", "()V"},    {"getAllProducts", "()V"},
    {"buyProduct", "(I)V"},       {"checkForRewardedVideo", "()V"},
    {"playRewardedVideo", "()V"}, {"scheduleNotificationCredits", "(D)V"},
};

class JniLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // Whatever the library stores goes to this test's own folder.
        setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
        // Two class path entries, joined by a colon: the host classes and the helper that loads
        // libraries. Every case must pass the same path, since start refuses a second one in the
        // same process.
        env = TestJavaVm::start(std::string(BRIVO_ANDROID_HOST_CLASSES) + ":" + BRIVO_LIBRARY_LOADER_CLASSES);
        ASSERT_NE(env, nullptr);
        // Called from native code with no Java caller, FindClass searches the system class loader,
        // and so the class path given above.
        hostClass = env->FindClass("com/tavorin/brivolibrary/util/MyCallbacks");
        ASSERT_NE(hostClass, nullptr) << TestJavaVm::takeException(env);
    }

    void TearDown() override {
        EXPECT_EQ(TestJavaVm::takeException(env), "");
        EXPECT_EQ(TestJavaVm::messages(), "");
    }

    // Loads through a Java helper, so that a failed load arrives as an exception whose text can be
    // shown. The assertions return from this function alone, and they require it to return void.
    void loadLibrary() {
        jclass loader = env->FindClass("com/tavorin/brivolibrary/testing/LibraryLoader");
        ASSERT_NE(loader, nullptr) << TestJavaVm::takeException(env);
        jmethodID load = TestJavaVm::staticMethod(env, loader, "load", "(Ljava/lang/String;)V");
        ASSERT_NE(load, nullptr);
        jstring path = env->NewStringUTF(BRIVO_JNI_LIBRARY);
        env->CallStaticVoidMethod(loader, load, path);
        ASSERT_EQ(TestJavaVm::takeException(env), "") << BRIVO_JNI_LIBRARY;
        env->DeleteLocalRef(path);
        env->DeleteLocalRef(loader);
    }

    // The host class from a class loader of its own, which has loaded no library: the class as the application
    // has it before its first load, whatever an earlier case of this process loaded.
    jclass hostClassBeforeAnyLoad() {
        jclass loader = env->FindClass("com/tavorin/brivolibrary/testing/LibraryLoader");
        // ASSERT macros cannot be used in a function that returns a value, so failures are
        // recorded here and the caller gets null, which it must check.
        EXPECT_NE(loader, nullptr) << TestJavaVm::takeException(env);
        if (loader == nullptr) return nullptr;
        jmethodID loadApart = TestJavaVm::staticMethod(env, loader, "loadClassApart",
                                                       "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/Class;");
        jstring folder = env->NewStringUTF(BRIVO_ANDROID_HOST_CLASSES);
        // The name is written with dots, the form Java class loaders take, unlike the slashes that
        // FindClass needs.
        jstring name = env->NewStringUTF("com.tavorin.brivolibrary.util.MyCallbacks");
        auto loaded =
            loadApart ? static_cast<jclass>(env->CallStaticObjectMethod(loader, loadApart, folder, name)) : nullptr;
        // Also clears the exception, so that the DeleteLocalRef calls and the caller go on with
        // nothing pending.
        EXPECT_EQ(TestJavaVm::takeException(env), "") << "loading the host class apart";
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(folder);
        env->DeleteLocalRef(loader);
        // The result is a local reference that now belongs to the caller.
        return loaded;
    }

    testsupport::TempDir dataHome;
    JNIEnv* env = nullptr;
    jclass hostClass = nullptr;
};

}  // namespace

TEST_F(JniLibrary, HostClassOffersEveryStaticMethodTheLibraryCalls) {
    for (const HostMethod& method : hostMethods) {
        EXPECT_NE(env->GetStaticMethodID(hostClass, method.name, method.signature), nullptr)
            << method.name << method.signature;
        // A failed lookup leaves a NoSuchMethodError pending. Clearing it lets the loop test the
        // remaining methods and keeps one missing method from disturbing the next lookup.
        env->ExceptionClear();
    }
}

TEST_F(JniLibrary, EveryNativeMethodOfTheHostClassBindsToTheLibrary) {
    loadLibrary();
    jstring text = env->NewStringUTF("x");
    // Each entry pairs a method with a call that passes arguments fitting its signature. The
    // variadic JNI call cannot check them, so both halves of an entry must be changed together.
    const std::pair<const char*, std::function<void(jmethodID)>> natives[] = {
        {"callbackSetDeviceID(Ljava/lang/String;)V",
         [&](jmethodID m) { env->CallStaticVoidMethod(hostClass, m, text); }},
        {"callbackShowHomeScreen()V", [&](jmethodID m) { env->CallStaticVoidMethod(hostClass, m); }},
        {"callbackGetUser(ILjava/lang/String;Ljava/lang/String;ILjava/lang/String;)V",
         [&](jmethodID m) { env->CallStaticVoidMethod(hostClass, m, 1, text, text, 2, text); }},
        {"callbackGetLevelsInfo(Ljava/lang/String;)V",
         [&](jmethodID m) { env->CallStaticVoidMethod(hostClass, m, text); }},
        {"callbackPlayLevelAudio()V", [&](jmethodID m) { env->CallStaticVoidMethod(hostClass, m); }},
        {"callbackGetAllProducts(ILjava/lang/String;Ljava/lang/String;)V",
         [&](jmethodID m) { env->CallStaticVoidMethod(hostClass, m, 0, text, text); }},
        {"callbackHasRewardedVideo()V", [&](jmethodID m) { env->CallStaticVoidMethod(hostClass, m); }},
        {"callbackRewardedVideoCompleted()V", [&](jmethodID m) { env->CallStaticVoidMethod(hostClass, m); }},
        {"callbackRewardedVideoSkipped()V", [&](jmethodID m) { env->CallStaticVoidMethod(hostClass, m); }},
    };
    for (const auto& native : natives) {
        const std::string nameAndSignature = native.first;
        // Splits at the opening parenthesis, which stays with the signature:
        // callbackPlayLevelAudio()V is cut at 22 into the name and ()V.
        const size_t open = nameAndSignature.find('(');
        const std::string name = nameAndSignature.substr(0, open);
        const std::string signature = nameAndSignature.substr(open);
        jmethodID method = TestJavaVm::staticMethod(env, hostClass, name.c_str(), signature.c_str());
        ASSERT_NE(method, nullptr);
        // The JVM looks for the native function when the method is first called, so finding the
        // method ID proves nothing about the library. Only the call shows a missing function, as
        // an UnsatisfiedLinkError.
        native.second(method);
        EXPECT_EQ(TestJavaVm::takeException(env), "") << name << " did not bind";
    }
    env->DeleteLocalRef(text);
}

TEST_F(JniLibrary, NativeMethodCalledBeforeTheLibraryIsLoadedFailsOnTheJavaSide) {
    // The JVM ties a loaded library to the class loader that loaded it, so this copy of the class
    // stays unbound even if another case has already called loadLibrary.
    jclass freshHostClass = hostClassBeforeAnyLoad();
    ASSERT_NE(freshHostClass, nullptr);
    jmethodID method = TestJavaVm::staticMethod(env, freshHostClass, "callbackPlayLevelAudio", "()V");
    ASSERT_NE(method, nullptr);
    env->CallStaticVoidMethod(freshHostClass, method);
    // Taking the exception also clears it, which TearDown relies on. If nothing was thrown the
    // text is empty, the search finds nothing and the check fails.
    EXPECT_NE(TestJavaVm::takeException(env).find("UnsatisfiedLinkError"), std::string::npos);
}

TEST(JniLibraryExports, OnlyTheLoadHookAndTheNativeMethodsAreExported) {
    // The quotes keep paths with spaces whole. Leaving out undefined symbols matters for the
    // parsing below: those have no address, and the loop reads exactly three fields for each
    // symbol.
    testsupport::CommandResult run =
        testsupport::runCommand(std::string("'") + BRIVO_NM + "' -D --defined-only '" + BRIVO_JNI_LIBRARY + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::set<std::string> exported;
    std::istringstream lines(run.output);
    std::string address, kind, name;
    while (lines >> address >> kind >> name) exported.insert(name);
    // The JVM finds native methods by this naming scheme: Java_, then package, class and method
    // joined by underscores. Renaming the Java class or package therefore changes every symbol
    // here.
    const std::string prefix = "Java_com_tavorin_brivolibrary_util_MyCallbacks_";
    std::set<std::string> expected = {
        "JNI_OnLoad",
        prefix + "callbackSetDeviceID",
        prefix + "callbackShowHomeScreen",
        prefix + "callbackGetUser",
        prefix + "callbackGetLevelsInfo",
        prefix + "callbackPlayLevelAudio",
        prefix + "callbackGetAllProducts",
        prefix + "callbackHasRewardedVideo",
        prefix + "callbackRewardedVideoCompleted",
        prefix + "callbackRewardedVideoSkipped",
    };
    for (const char* native : {"nativeInit", "nativeSurfaceCreated", "nativeSurfaceChanged", "nativeDrawFrame",
                               "nativeTouchBegan", "nativeTouchMoved", "nativeTouchEnded", "nativeTouchCancelled",
                               "nativeBackKey", "nativeSetBackgroundColor", "nativePause", "nativeResume"}) {
        expected.insert(std::string("Java_com_tavorin_brivolibrary_engine_EngineNatives_") + native);
    }
    // The sets must be equal, so an extra export fails like a missing one. The list holds 22
    // names: the load hook, 9 host callbacks and 12 engine natives.
    EXPECT_EQ(exported, expected) << run.output;
}
