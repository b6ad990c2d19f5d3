// The bridge against a real JVM: the Java test host records what reaches it and answers through the natives.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "GameFolders.h"
#include "HeadlessEngine.h"
#include "TestHost.h"
#include "TestJavaVm.h"
#include "app/GameApp.h"
#include "app/GameNavigation.h"
#include "bridge/Callbacks.h"
#include "engine/app/Application.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "progress/Session.h"
#include "progress/UserProfileRefresh.h"
#include "scenes/LoaderScene.h"
#include "shell/DebugIDs.h"

// Each case starts from a fixture that gets the process's one JVM, runs the library's load hook
// again and builds a fresh host handle. A request goes from Callbacks through JNI into the Java
// host, which records it; takeCalls reads that record. Answers wait in the host until the case
// calls deliverReplies, so a case can check the state between request and reply. After each case
// the fixture requires that no Java exception is pending and that the JVM has printed nothing.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

using Calls = std::vector<std::string>;

class JniBridge : public ::testing::Test {
protected:
    void SetUp() override {
        // The JVM is started by the first case and shared by the later ones, so this must come
        // before the load hook and the host, which both need it.
        env = TestJavaVm::start(BRIVO_HOST_CLASSES);
        ASSERT_NE(env, nullptr);
        // The host channel the library's load installed went with the case before, as in a new process.
        JNI_OnLoad(TestJavaVm::vm(), nullptr);
        GameNavigation::install();
        host = std::make_unique<TestHost>(env);
        // The TestHost constructor only records a failure and carries on. This assertion is what
        // keeps the test body from running without a host class.
        ASSERT_TRUE(host->isLoaded());
    }

    void TearDown() override {
        EXPECT_EQ(TestJavaVm::takeException(env), "") << "nothing may stay pending in the JVM";
        // The collected messages are never cleared, so output caused by one case also fails the
        // cases that follow it in the same process. Look at the first failing case.
        EXPECT_EQ(TestJavaVm::messages(), "") << "checked JNI found misuse";
        engine::Application::setStartHook({});
    }

    // Declared first, so the folders exist before the host is made in SetUp and outlive it when
    // the fixture is destroyed.
    testsupport::GameFolders folders;
    JNIEnv* env = nullptr;
    std::unique_ptr<TestHost> host;
};

}  // namespace

TEST_F(JniBridge, ProfileRefreshRunsFromGetUserToTheImportedMainProgress) {
    // The 540 set here is the number that must come back twice: as the argument of getLevelsInfo
    // and as totalCount in the stored packs.
    folders.writeAsset("packs/main/config.xml", "<config><param name=\"levelsCount\" value=\"540\"/></config>");
    host->answerUser(120, u"u-7", u"Rita \u00e9", 3400, u"");
    // The list is positional and ends with a comma: 50 becomes level 1 and 12 becomes level 2,
    // with no third entry for the empty tail. Their sum gives the answeredCount of 62.
    host->answerLevels(u"[50,12,]");
    int finished = 0;
    UserProfileRefresh::run([&finished] { ++finished; });

    EXPECT_EQ(host->takeCalls(), Calls{"getUser()"});
    EXPECT_EQ(host->deliverReplies(), 1);
    EXPECT_EQ(host->takeCalls(), Calls{"getLevelsInfo(540)"});
    // The first reply carries only the user. The completion callback must wait for the levels,
    // which are requested while that reply is handled.
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(host->deliverReplies(), 1);
    EXPECT_EQ(finished, 1);

    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The defaults passed to the store differ from the expected values, so a key that was never
    // written fails the check.
    EXPECT_TRUE(store->getBoolForKey("userIsMigrated", false));
    EXPECT_EQ(store->getIntegerForKey("credits", 0), 120);
    EXPECT_EQ(store->getIntegerForKey("score", 0), 3400);
    EXPECT_EQ(store->getStringForKey("name", ""), "Rita \xC3\xA9");
    EXPECT_EQ(store->getStringForKey("packs", ""),
              R"({"main":{"1":50,"2":12,"answeredCount":62,"totalCount":540},"totalAnsweredCount":62})");
    EXPECT_EQ(Session::getInstance()->currentPack, "main");
}

TEST_F(JniBridge, TheLoadHookGivesTheEngineTheGameToStartOnTheFirstSurface) {
    // The case needs no setup of its own: the hook it relies on was installed by the fixture, and
    // TearDown replaces it with an empty one.
    EXPECT_NE(dynamic_cast<GameApp*>(engine::Application::start()), nullptr);
}

TEST_F(JniBridge, EveryRequestCallsItsHostMethodWithItsSignatureAndArguments) {
    // Colour channels cross as floats divided by 255 and are compared by their bits: 255 gives
    // 1.0, which is 3f800000, and 128 gives about 0.50196, which is 3f008081. Add an entry here
    // for a new request, with the text the host records for it.
    const std::pair<std::function<void()>, std::string> requests[] = {
        {[] { Callbacks::getUser([](Callbacks::User) {}); }, "getUser()"},
        {[] {
             Callbacks::changeBgColor1({3, 52, 203});
         },
         "changeBgColor1(f:3c40c0c1,f:3e50d0d1,f:3f4bcbcc)"},
        {[] {
             Callbacks::changeBgColor2({255, 0, 128});
         },
         "changeBgColor2(f:3f800000,f:0,f:3f008081)"},
        {[] { Callbacks::showBanner("bannerPhone", "bannerTablet"); }, "showBanner(\"bannerPhone\",\"bannerTablet\")"},
        {[] { Callbacks::hideBanner(); }, "hideBanner()"},
        {[] { Callbacks::tryToShowInterstitial("adPhone", "adTablet"); },
         "tryToShowInterstitial(\"adPhone\",\"adTablet\")"},
        {[] { Callbacks::getLevelsInfo(540, [](std::map<int, int>&) {}); }, "getLevelsInfo(540)"},
        {[] { Callbacks::playLevelAudio("main", 12, true); }, "playLevelAudio(\"main\",12,true)"},
        {[] { Callbacks::playLevelAudio("main", 7, false); }, "playLevelAudio(\"main\",7,false)"},
        {[] { Callbacks::stopLevelAudio(); }, "stopLevelAudio()"},
        {[] { Callbacks::getAllProducts(); }, "getAllProducts()"},
        {[] { Callbacks::buyProduct(2); }, "buyProduct(2)"},
        {[] { Callbacks::checkForRewardedVideo(); }, "checkForRewardedVideo()"},
        {[] { Callbacks::playRewardedVideo(); }, "playRewardedVideo()"},
        {[] { Callbacks::scheduleNotificationCredits(2.5); }, "scheduleNotificationCredits(2.5)"},
    };
    // The record is taken after each request, so every comparison sees one call alone. Replies are
    // not delivered here, so the empty callbacks only fill the parameter.
    for (const auto& request : requests) {
        request.first();
        EXPECT_EQ(host->takeCalls(), Calls{request.second});
    }
}

TEST_F(JniBridge, TextsReachJavaAsValidStringsWhateverBytesTheyHold) {
    const std::string accented = "Ol\xC3\xA1 \xF0\x9F\x98\x80";
    // The literal is split because a hex escape takes every hex digit that follows it: "\xFFb"
    // would be read as one escape. The final NUL is appended separately, since building a string
    // from a literal stops at the first NUL.
    const std::string broken = std::string(
                                   "a\xFF"
                                   "b\xC0\x80"
                                   "c\xED\xA0\x80"
                                   "d") +
                               std::string(1, '\0');
    // Each byte that cannot be decoded becomes its own U+FFFD: one for FF, two for C0 80 and three
    // for the encoded surrogate ED A0 80. The NUL must arrive as a character and not end the text.
    Callbacks::showBanner(accented, broken);
    EXPECT_EQ(host->takeCalls(), Calls{"showBanner(\"Ol\\u00e1 \\ud83d\\ude00\","
                                       "\"a\\ufffdb\\ufffd\\ufffdc\\ufffd\\ufffd\\ufffdd\\u0000\")"});
}

TEST_F(JniBridge, ProductsFromJavaReachEveryListenerAsUtf8) {
    host->offerProduct(0, u"100 cr\u00e9ditos \U0001F48E", u"R$ 3,99");
    host->offerProduct(1, u"broken \xD800 text", u"\u20AC1");
    Calls first;
    Calls second;
    auto record = [](Calls& calls) {
        return [&calls](const int& index, const std::string& text, const std::string& price) {
            calls.push_back(std::to_string(index) + "|" + text + "|" + price);
        };
    };
    Callbacks* callbacks = Callbacks::getInstance();
    // The listeners are added with the higher key first. The case compares what each one received,
    // not the order in which they were called.
    callbacks->productsObserver.add(20, record(second));
    callbacks->productsObserver.add(10, record(first));

    Callbacks::getAllProducts();
    EXPECT_EQ(host->deliverReplies(), 2);

    const Calls expected = {
        "0|100 cr\xC3\xA9"
        "ditos \xF0\x9F\x92\x8E|R$ 3,99",
        "1|broken \xEF\xBF\xBD text|\xE2\x82\xAC"
        "1"};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    EXPECT_EQ(host->takeCalls(), Calls{"getAllProducts()"});
}

TEST_F(JniBridge, CompletedRewardedVideoAddsExactlyFiveCredits) {
    host->offerVideo(true, true);
    std::vector<Callbacks::REWARDED_VIDEO_STEP> steps;
    Callbacks::getInstance()->rewardedVideoObserver.add(
        1, [&steps](Callbacks::REWARDED_VIDEO_STEP step) { steps.push_back(step); });
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Session is shared by the whole process, so the expected credits are counted from the value
    // found here and not from zero.
    const int creditsBefore = Session::getInstance()->credits;

    Callbacks::checkForRewardedVideo();
    EXPECT_EQ(host->deliverReplies(), 1);
    EXPECT_TRUE(store->getBoolForKey("hasRewardedVideo", false));

    Callbacks::playRewardedVideo();
    // The flag must drop as soon as the request is made, before any reply. The default of true
    // makes a missing key fail.
    EXPECT_FALSE(store->getBoolForKey("hasRewardedVideo", true)) << "false while the video plays";
    EXPECT_EQ(host->deliverReplies(), 1);

    EXPECT_EQ(Session::getInstance()->credits, creditsBefore + 5);
    EXPECT_EQ(store->getIntegerForKey("credits", 0), creditsBefore + 5);
    EXPECT_EQ(steps, (std::vector<Callbacks::REWARDED_VIDEO_STEP>{Callbacks::REWARDED_VIDEO_STEP::VIDEO_AVAILABLE,
                                                                  Callbacks::REWARDED_VIDEO_STEP::VIDEO_COMPLETED}));
    EXPECT_EQ(host->takeCalls(), (Calls{"checkForRewardedVideo()", "playRewardedVideo()"}));
}

TEST_F(JniBridge, LevelAudioEndComesBackThroughTheNativeMethod) {
    host->endAudioAfterPlaying();
    int ended = 0;
    Callbacks::getInstance()->levelAudioObserver.add(3, [&ended] { ++ended; });
    Callbacks::playLevelAudio("theme02", 4, false);
    EXPECT_EQ(host->deliverReplies(), 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(host->takeCalls(), Calls{"playLevelAudio(\"theme02\",4,false)"});
}

TEST_F(JniBridge, DeviceIdentifierAndHomeScreenRequestCrossFromJava) {
    host->sendDeviceId(u"dev-\u00f1-\U0001F4F1");
    EXPECT_EQ(DebugIDs::getInstance()->deviceId, "dev-\xC3\xB1-\xF0\x9F\x93\xB1");
    // The engine is started before the request and advanced after it, so the scene is read only
    // once the engine has had time to run.
    testsupport::HeadlessEngine headless;
    headless.start();
    host->askForTheHomeScreen();
    headless.advance(1.1f);
    EXPECT_NE(dynamic_cast<LoaderScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(JniBridge, HostMethodThatThrowsLeavesNoExceptionPendingAndLaterRequestsArrive) {
    host->failIn("hideBanner");
    Callbacks::hideBanner();
    // A Java exception left pending would make most following JNI calls invalid, so the bridge has
    // to clear it itself. The record below still lists hideBanner, so the call did reach the host.
    EXPECT_EQ(TestJavaVm::takeException(env), "");
    Callbacks::stopLevelAudio();
    EXPECT_EQ(host->takeCalls(), (Calls{"hideBanner()", "stopLevelAudio()"}));
}

TEST_F(JniBridge, RequestFromAThreadTheJvmHasNotSeenIsDelivered) {
    // A JNIEnv belongs to one thread, so the bridge cannot use the main thread's here and must get
    // one for the worker. The join makes sure that the call has ended before the record is read.
    std::thread worker([] { Callbacks::buyProduct(1); });
    worker.join();
    EXPECT_EQ(host->takeCalls(), Calls{"buyProduct(1)"});
}
