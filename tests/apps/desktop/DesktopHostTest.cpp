#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "DesktopHost.h"
#include "GameFolders.h"
#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "bridge/Callbacks.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/system/UrlOpener.h"
#include "progress/Session.h"
#include "progress/UserProfileRefresh.h"

// Each case runs in a process of its own; the bridge's lists and the progress store start empty there.
namespace {

using Step = Callbacks::REWARDED_VIDEO_STEP;
using testsupport::HeadlessEngine;

// Listener id of the probe; any id no engine object of the case uses.
constexpr int PROBE = 1 << 30;

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// The cast is unchecked, so the running backend has to be the headless one.
engine::HeadlessAudioBackend* audio() {
    return static_cast<engine::HeadlessAudioBackend*>(engine::AudioEngine::getBackend());
}

// Every reply the bridge hands on, as a scene listening to it would see them.
struct ReplyProbe {
    // The observers keep lambdas that hold this probe's address, so the destructor has to take
    // them out again. All three use the same id, which leaves room for one probe at a time.
    ReplyProbe() {
        Callbacks* bridge = Callbacks::getInstance();
        bridge->levelAudioObserver.add(PROBE, [this] { ++audioEnds; });
        bridge->productsObserver.add(PROBE,
                                     [this](const int& index, const std::string& text, const std::string& price) {
                                         products.push_back(std::to_string(index) + "|" + text + "|" + price);
                                     });
        bridge->rewardedVideoObserver.add(PROBE, [this](Step step) { videoSteps.push_back(step); });
    }
    ~ReplyProbe() {
        Callbacks* bridge = Callbacks::getInstance();
        bridge->levelAudioObserver.remove(PROBE);
        bridge->productsObserver.remove(PROBE);
        bridge->rewardedVideoObserver.remove(PROBE);
    }
    size_t total() const { return users + levels + audioEnds + products.size() + videoSteps.size(); }

    // These two replies come to a callable given with the request, not to an observer, so
    // askForUserAndLevels counts them.
    int users = 0;
    int levels = 0;
    int audioEnds = 0;
    std::vector<std::string> products;
    std::vector<Step> videoSteps;
};

// The id of the sound the last play started, from what the headless backend recorded.
int lastPlayedSound(std::string* path = nullptr) {
    // Newest record first, so sounds played earlier in the case do not matter. Without a play the
    // result is INVALID_AUDIO_ID and the path is left as it was.
    const auto& records = audio()->records();
    auto play = std::find_if(records.rbegin(), records.rend(), [](const engine::HeadlessAudioBackend::Record& r) {
        return r.call == engine::HeadlessAudioBackend::Call::PLAY;
    });
    if (play == records.rend()) return engine::AudioEngine::INVALID_AUDIO_ID;
    if (path) *path = play->path;
    return play->id;
}

bool wasStopped(int id) {
    const auto& records = audio()->records();
    return std::any_of(records.begin(), records.end(), [id](const engine::HeadlessAudioBackend::Record& r) {
        return r.call == engine::HeadlessAudioBackend::Call::STOP && r.id == id;
    });
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first, because the unsigned subtraction would wrap around for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 540 is the totalCount that the stored "packs" text is expected to show.
        folders.writeAsset("packs/main/config.xml", "<config><param name=\"levelsCount\" value=\"540\"/></config>");
        engine.start();
        Callbacks::setHostChannel(&host);
    }
    // The bridge was given the address of a member, so it is cleared here, before the fixture's
    // members are destroyed.
    void TearDown() override { Callbacks::setHostChannel(nullptr); }

    // Asks for the user record and the level progress with callables that count their replies.
    void askForUserAndLevels() {
        Callbacks::getUser([this](Callbacks::User) { ++probe.users; });
        Callbacks::getLevelsInfo(540, [this](std::map<int, int>&) { ++probe.levels; });
    }

    // Plays a question of "main" whose file exists; the id of its sound.
    int playMainQuestion(int question) {
        folders.writeAsset("packs/main/audios/" + std::to_string(question) + ".mp3", "tones");
        Callbacks::playLevelAudio("main", question, false);
        return lastPlayedSound();
    }

    // Members are destroyed in reverse order: the probe leaves the observers first, then the host
    // goes, then the engine, and the asset folders last.
    testsupport::GameFolders folders;
    HeadlessEngine engine;
    DesktopHost host;
    ReplyProbe probe;
};

}  // namespace

TEST_F(DesktopHostTest, EveryReplyArrivesOnceInALaterFrameNeverInsideTheRequest) {
    struct Case {
        const char* request;
        std::function<void()> ask;
        // From the next frame on; 0 answers in the next frame.
        float waits;
        // How many replies the probe sees.
        size_t replies;
    };
    const Case cases[] = {
        {"getUser and getLevelsInfo", [this] { askForUserAndLevels(); }, 0, 2},
        {"getAllProducts", [] { Callbacks::getAllProducts(); }, 0, 3},
        {"question audio missing from the pack", [] { Callbacks::playLevelAudio("main", 9, false); }, 0, 1},
        {"checkForRewardedVideo", [] { Callbacks::checkForRewardedVideo(); }, DesktopHost::REWARDED_VIDEO_CHECK_SECONDS,
         1},
        {"playRewardedVideo", [] { Callbacks::playRewardedVideo(); }, DesktopHost::REWARDED_VIDEO_SECONDS, 1},
    };
    for (const Case& c : cases) {
        size_t before = probe.total();
        c.ask();
        EXPECT_EQ(probe.total(), before) << c.request << ": answered inside the request";
        if (c.waits > 0) {
            engine.advance(c.waits - 2 * HeadlessEngine::FRAME);
            EXPECT_EQ(probe.total(), before) << c.request << ": answered before its wait";
            engine.frames(3);
        } else {
            engine.frames(1);
        }
        EXPECT_EQ(probe.total(), before + c.replies) << c.request;
        engine.advance(5);
        EXPECT_EQ(probe.total(), before + c.replies) << c.request << ": answered more than once";
    }
}

TEST_F(DesktopHostTest, ProductsAreTheThreeSampleOffersInIndexOrder) {
    Callbacks::getAllProducts();
    engine.frames(1);
    EXPECT_EQ(probe.products,
              (std::vector<std::string>{"0|100 credits|$0.99", "1|350 credits|$2.99", "2|1000 credits|$6.99"}));
}

TEST_F(DesktopHostTest, APlayerNewToTheHostFinishesTheProfileRefreshAsANewPlayer) {
    int finished = 0;
    UserProfileRefresh::run([&finished] { ++finished; });
    // The replies come in later frames, so the refresh cannot have finished inside the call.
    EXPECT_EQ(finished, 0);
    engine.frames(3);
    EXPECT_EQ(finished, 1);
    Session* session = Session::getInstance();
    EXPECT_TRUE(session->userIsMigrated);
    EXPECT_EQ(session->credits, 30);
    EXPECT_EQ(session->score, 0);
    EXPECT_EQ(store()->getStringForKey("packs", ""),
              R"({"main":{"answeredCount":0,"totalCount":540},"totalAnsweredCount":0})");
}

TEST(DesktopHostProfile, TheProfilesAccountAndLevelsFinishTheProfileRefresh) {
    testsupport::GameFolders folders;
    folders.writeAsset("packs/main/config.xml", "<config><param name=\"levelsCount\" value=\"540\"/></config>");
    HeadlessEngine engine;
    engine.start();
    std::string error;
    // The place in the list is the level number: 50 becomes level 1 and 12 becomes level 2,
    // together the 62 answered in the stored text. The comma after the last entry must not add a
    // third level.
    std::optional<HostProfile> profile =
        HostProfile::parse("credits = 120\nuid = u-7\nname = Rita\nscore = 3400\nlevels = [50,12,]\n", error);
    ASSERT_TRUE(profile) << error;
    DesktopHost host(*profile);
    Callbacks::setHostChannel(&host);

    int finished = 0;
    UserProfileRefresh::run([&finished] { ++finished; });
    engine.frames(3);
    // There is no fixture here to do this, and the host is a local that ends with the case.
    Callbacks::setHostChannel(nullptr);
    EXPECT_EQ(finished, 1);
    Session* session = Session::getInstance();
    EXPECT_EQ(session->credits, 120);
    EXPECT_EQ(session->score, 3400);
    EXPECT_EQ(session->uid, "u-7");
    EXPECT_EQ(store()->getStringForKey("packs", ""),
              R"({"main":{"1":50,"2":12,"answeredCount":62,"totalCount":540},"totalAnsweredCount":62})");
}

TEST_F(DesktopHostTest, APurchaseAddsItsProductsCreditsToTheStoredCredits) {
    testsupport::LogCapture log;
    // Nothing stored yet: the purchase adds to a new player's 30.
    Callbacks::buyProduct(0);
    // The default of -1 is no possible result, so a value that was not stored cannot pass for one.
    EXPECT_EQ(store()->getIntegerForKey("credits", -1), 30 + 100);
    EXPECT_TRUE(log.contains("bought product 0 (100 credits for $0.99): 100 credits added, 130 in the store"));

    // Written straight to the store, so the purchase has to start from what is stored there. In
    // index order the credits go 7, 107, 457, 1457.
    store()->setIntegerForKey("credits", 7);
    int expected = 7;
    for (const DesktopHost::Product& product : DesktopHost::PRODUCTS) {
        Callbacks::buyProduct(product.index);
        expected += product.credits;
        EXPECT_EQ(store()->getIntegerForKey("credits", -1), expected) << "product " << product.index;
    }
    EXPECT_EQ(expected, 7 + 100 + 350 + 1000);
}

TEST_F(DesktopHostTest, APurchaseOfAProductNotOnSaleChangesNothing) {
    testsupport::LogCapture log;
    store()->setIntegerForKey("credits", 12);
    // Product indexes run from 0 to 2: 3 is the first one past the end and -1 lies below the
    // start.
    for (int index : {3, -1}) {
        Callbacks::buyProduct(index);
        EXPECT_EQ(store()->getIntegerForKey("credits", -1), 12) << index;
        EXPECT_TRUE(log.contains("no product " + std::to_string(index) + " on sale")) << index;
    }
}

TEST_F(DesktopHostTest, APurchaseNeverWrapsTheStoredCreditsAround) {
    // 2147483000 + 1000 would be 353 above the largest 32-bit int, 2147483647, so the sum has to
    // stop at that value.
    store()->setIntegerForKey("credits", 2147483000);
    Callbacks::buyProduct(2);
    EXPECT_EQ(store()->getIntegerForKey("credits", -1), 2147483647);
}

TEST(DesktopHostVideos, ARewardedVideoEndsOnceAndOnlyTheBridgeCreditsAWatchedOne) {
    struct Case {
        bool skipVideos;
        Step end;
        int creditsAdded;
    };
    testsupport::GameFolders folders;
    // Both passes share one process and one set of folders, but each has its own engine, host and
    // probe.
    for (const Case& c : {Case{false, Step::VIDEO_COMPLETED, 5}, Case{true, Step::VIDEO_SKIPPED, 0}}) {
        HeadlessEngine engine;
        engine.start();
        DesktopHost host({}, c.skipVideos);
        Callbacks::setHostChannel(&host);
        ReplyProbe probe;
        Session* session = Session::getInstance();
        // The result is taken as a difference, so credits left from the first pass do not disturb
        // the second.
        int before = session->credits;

        Callbacks::playRewardedVideo();
        // A second press while the video shows is the same video.
        engine.frames(10);
        Callbacks::playRewardedVideo();
        // Three times the video's length leaves room for a second ending, which would show if the
        // second press had started a video of its own.
        engine.advance(DesktopHost::REWARDED_VIDEO_SECONDS * 3);
        Callbacks::setHostChannel(nullptr);

        // Comparing the whole list checks both the kind of ending and that there was one of them.
        EXPECT_EQ(probe.videoSteps, std::vector<Step>{c.end}) << c.skipVideos;
        EXPECT_EQ(session->credits, before + c.creditsAdded) << c.skipVideos;
        EXPECT_EQ(store()->getIntegerForKey("credits", -1), before + c.creditsAdded) << c.skipVideos;
        // The default is true, so false proves that the flag was stored.
        EXPECT_FALSE(store()->getBoolForKey("hasRewardedVideo", true)) << c.skipVideos;
    }
}

TEST_F(DesktopHostTest, AnAvailabilityCheckAnnouncesAVideoAndRemembersIt) {
    Callbacks::checkForRewardedVideo();
    // One frame past the wait, so the answer is due by then.
    engine.advance(DesktopHost::REWARDED_VIDEO_CHECK_SECONDS + HeadlessEngine::FRAME);
    EXPECT_EQ(probe.videoSteps, std::vector<Step>{Step::VIDEO_AVAILABLE});
    // The default is false here, so true proves that the flag was stored.
    EXPECT_TRUE(store()->getBoolForKey("hasRewardedVideo", false));
}

TEST_F(DesktopHostTest, QuestionAudioPlaysFromThePackAndItsEndArrivesAfterTheSoundStops) {
    folders.writeAsset("packs/theme02/audios/31.wav", "tones");
    Callbacks::playLevelAudio("theme02", 31, false);
    std::string path;
    int sound = lastPlayedSound(&path);
    ASSERT_NE(sound, engine::AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(endsWith(path, "/packs/theme02/audios/31.wav")) << path;

    engine.advance(3);
    EXPECT_EQ(probe.audioEnds, 0) << "the sound still plays";
    audio()->finish(sound);
    EXPECT_EQ(probe.audioEnds, 0);
    engine.frames(1);
    EXPECT_EQ(probe.audioEnds, 1);
    engine.advance(1);
    EXPECT_EQ(probe.audioEnds, 1);
}

TEST_F(DesktopHostTest, QuestionAudioIsTheFirstOfMp3OggAndWavInThePack) {
    struct Case {
        int question;
        std::vector<const char*> extensions;
        const char* plays;
    };
    const Case cases[] = {
        {4, {".wav", ".ogg", ".mp3"}, "/packs/main/audios/4.mp3"},
        {5, {".wav", ".ogg"}, "/packs/main/audios/5.ogg"},
        {6, {".wav"}, "/packs/main/audios/6.wav"},
    };
    for (const Case& c : cases) {
        for (const char* extension : c.extensions) {
            folders.writeAsset("packs/main/audios/" + std::to_string(c.question) + extension, "tones");
        }
        Callbacks::playLevelAudio("main", c.question, true);
        std::string path;
        lastPlayedSound(&path);
        EXPECT_TRUE(endsWith(path, c.plays)) << path;
    }
}

TEST_F(DesktopHostTest, QuestionAudioThatCannotPlayEndsInTheNextFrameWithALogLine) {
    testsupport::LogCapture log;
    folders.writeAsset("packs/main/audios/7.mp3", "not a sound");
    audio()->refusePath((folders.assets() / "packs/main/audios/7.mp3").string());
    struct Case {
        const char* pack;
        int question;
        const char* logged;
    };
    const Case cases[] = {
        {"main", 8, "no audio for question 8 of pack [main] (looked for packs/main/audios/8"},
        {"main", 7, "cannot play"},
        {"../main", 7, "no audio for question 7 of pack [../main]"},
    };
    for (const Case& c : cases) {
        int before = probe.audioEnds;
        Callbacks::playLevelAudio(c.pack, c.question, false);
        EXPECT_EQ(probe.audioEnds, before) << c.pack << " " << c.question;
        engine.frames(1);
        EXPECT_EQ(probe.audioEnds, before + 1) << c.pack << " " << c.question;
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
}

TEST_F(DesktopHostTest, StoppedQuestionAudioEndsWithoutAReply) {
    int sound = playMainQuestion(9);
    engine.frames(2);
    Callbacks::stopLevelAudio();
    EXPECT_TRUE(wasStopped(sound));
    engine.advance(2);
    EXPECT_EQ(probe.audioEnds, 0);

    // A missing file's answer still waiting for its frame is called off as well.
    Callbacks::playLevelAudio("main", 10, false);
    Callbacks::stopLevelAudio();
    engine.advance(1);
    EXPECT_EQ(probe.audioEnds, 0);
}

TEST_F(DesktopHostTest, QuestionAudioStartedAgainReportsOnlyTheLastEnd) {
    int first = playMainQuestion(9);
    engine.frames(2);
    int second = playMainQuestion(9);
    // With equal ids the check below could not tell which of the two sounds was stopped.
    ASSERT_NE(first, second);
    EXPECT_TRUE(wasStopped(first));
    engine.advance(1);
    // The stop caused by the restart must not count as an end.
    EXPECT_EQ(probe.audioEnds, 0);
    audio()->finish(second);
    engine.advance(1);
    EXPECT_EQ(probe.audioEnds, 1);
}

TEST_F(DesktopHostTest, TheFirstBackgroundColourBecomesTheWindowClearColour) {
    testsupport::LogCapture log;
    Callbacks::changeBgColor1({3, 52, 203});
    const engine::Color4F& clear = engine::Director::getInstance()->getClearColor();
    // Colour bytes become fractions of 255: 52 gives about 0.204.
    EXPECT_FLOAT_EQ(clear.r, 3 / 255.0f);
    EXPECT_FLOAT_EQ(clear.g, 52 / 255.0f);
    EXPECT_FLOAT_EQ(clear.b, 203 / 255.0f);
    EXPECT_FLOAT_EQ(clear.a, 1);

    Callbacks::changeBgColor2({255, 0, 0});
    const engine::Color4F& after = engine::Director::getInstance()->getClearColor();
    // Still the red of the first colour, 3 / 255; the second one would have made it 1.
    EXPECT_FLOAT_EQ(after.r, 3 / 255.0f) << "the second colour leaves the window as it is";
    EXPECT_TRUE(log.contains("second background colour (1.000, 0.000, 0.000) not drawn"));
}

TEST_F(DesktopHostTest, AdvertisingAndNotificationsAreOneLogLineEach) {
    struct Case {
        std::function<void()> ask;
        const char* logged;
    };
    const Case cases[] = {
        {[] { Callbacks::showBanner("ban-p", "ban-t"); },
         "host: banner shown (phone unit [ban-p], tablet unit [ban-t])"},
        {[] { Callbacks::hideBanner(); }, "host: banner hidden"},
        {[] { Callbacks::tryToShowInterstitial("int-p", "int-t"); },
         "host: interstitial shown (phone unit [int-p], tablet unit [int-t])"},
        {[] { Callbacks::scheduleNotificationCredits(0.25); }, "host: credits notification asked for (0.25)"},
    };
    for (const Case& c : cases) {
        // A new capture for each request, compared as a whole list, so an extra line fails the
        // case as surely as a missing one.
        testsupport::LogCapture log;
        c.ask();
        // A frame is run so that a reply put off until later would reach the probe before it is
        // checked.
        engine.frames(1);
        EXPECT_EQ(log.lines, std::vector<std::string>{c.logged});
        EXPECT_EQ(probe.total(), 0u) << "no reply: " << c.logged;
    }
}

// "More words" and the levels' promo on a desktop without a link opener: one host line that names the link.
TEST_F(DesktopHostTest, ALinkNoProgramCanOpenIsOneHostLineNamingIt) {
    engine::UrlOpener::setLauncher("no-such-link-opener");
    testsupport::LogCapture log;
    EXPECT_FALSE(engine::UrlOpener::openUrl("https://example.com/more-words"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("host: link [https://example.com/more-words] not opened (cannot start "
                                 "[no-such-link-opener]: ",
                                 0),
              0u)
        << log.lines[0];
    engine::UrlOpener::setLauncher("xdg-open");
}
