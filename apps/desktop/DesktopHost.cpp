#include "DesktopHost.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "app/AppCallbacks.h"
#include "bridge/Callbacks.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/system/UrlOpener.h"
#include "progress/Session.h"

namespace {

// Nothing but a key for the scheduler: replies are timers of this object.
class ReplyTarget : public engine::Ref {};

const char* const LEVEL_AUDIO_WATCH = "levelAudioWatch";
const char* const AUDIO_EXTENSIONS[] = {".mp3", ".ogg", ".wav"};

// A pack is one folder under packs/; anything that could reach another folder is no pack.
bool isPackName(const std::string& pack) {
    return !pack.empty() && pack != "." && pack != ".." && pack.find_first_of("/\\") == std::string::npos;
}

}  // namespace

// Sample offers; the store shows the texts and prices, a purchase adds the credits.
const DesktopHost::Product DesktopHost::PRODUCTS[3] = {
    {0, "100 credits", "$0.99", 100},
    {1, "350 credits", "$2.99", 350},
    {2, "1000 credits", "$6.99", 1000},
};

DesktopHost::DesktopHost(HostProfile profile, bool skipVideos)
    : _profile(std::move(profile)),
      _skipVideos(skipVideos),
      _replyTarget(new ReplyTarget),
      _levelAudioId(engine::AudioEngine::INVALID_AUDIO_ID) {
    // A desktop without a program that opens links still shows where a link leads.
    engine::UrlOpener::setNoLauncherHandler([](const std::string& url, const std::string& reason) {
        engine::log("host: link [%s] not opened (%s)", url.c_str(), reason.c_str());
    });
}

DesktopHost::~DesktopHost() {
    engine::UrlOpener::setNoLauncherHandler({});
    if (_scheduler) {
        _scheduler->unscheduleAllForTarget(_replyTarget);
        _scheduler->release();
    }
    _replyTarget->release();
}

std::string DesktopHost::questionAudioName(const std::string& pack, int questionNumber) {
    return "packs/" + pack + "/audios/" + std::to_string(questionNumber);
}

engine::Scheduler* DesktopHost::scheduler() {
    if (!_scheduler) {
        _scheduler = engine::Director::getInstance()->getScheduler();
        _scheduler->retain();
    }
    return _scheduler;
}

void DesktopHost::later(float delay, std::function<void()> reply) {
    std::string key = "reply" + std::to_string(_nextReply++);
    scheduler()->schedule([reply = std::move(reply)](float) { reply(); }, _replyTarget, 0, 0, delay, false, key);
}

void DesktopHost::platform_getUser() {
    later(0, [user = _profile.user] {
        Callbacks::callback_getUser(user.credits, user.uid, user.name, user.score, user.fbUid);
    });
}

void DesktopHost::platform_changeBgColor1(float red, float green, float blue) {
    engine::Director::getInstance()->setClearColor(engine::Color4F{red, green, blue, 1});
}

void DesktopHost::platform_changeBgColor2(float red, float green, float blue) {
    // The window clears with one colour; the second has nowhere to go, so it is only logged.
    engine::log("host: second background colour (%.3f, %.3f, %.3f) not drawn; the window clears with the first", red,
                green, blue);
}

void DesktopHost::platform_showBanner(const std::string& phoneUnitId, const std::string& tabletUnitId) {
    engine::log("host: banner shown (phone unit [%s], tablet unit [%s])", phoneUnitId.c_str(), tabletUnitId.c_str());
}

void DesktopHost::platform_hideBanner() {
    engine::log("host: banner hidden");
}

void DesktopHost::platform_tryToShowInterstitial(const std::string& phoneUnitId, const std::string& tabletUnitId) {
    engine::log("host: interstitial shown (phone unit [%s], tablet unit [%s])", phoneUnitId.c_str(),
                tabletUnitId.c_str());
}

void DesktopHost::platform_getLevelsInfo(int count) {
    engine::log("host: level progress of the built-in pack asked for (count %d)", count);
    later(0, [levels = _profile.levels] { Callbacks::callback_getLevelsInfo(levels); });
}

// The flag of an image-and-audio question names no other file: the desktop keeps one sound per question.
void DesktopHost::platform_playLevelAudio(const std::string& pack, int questionNumber, bool) {
    // A question started again replaces the one playing; only the last one reports its end.
    engine::AudioEngine::stop(_levelAudioId);
    _levelAudioId = engine::AudioEngine::INVALID_AUDIO_ID;
    std::string file = findQuestionAudio(pack, questionNumber);
    if (file.empty()) {
        engine::log("host: no audio for question %d of pack [%s] (looked for %s with .mp3, .ogg or .wav)",
                    questionNumber, pack.c_str(), questionAudioName(pack, questionNumber).c_str());
    } else {
        _levelAudioId = engine::AudioEngine::play2d(file);
    }
    // A sound that could not start has ended already: the watch reports it in the next frame.
    watchLevelAudio();
}

std::string DesktopHost::findQuestionAudio(const std::string& pack, int questionNumber) {
    if (!isPackName(pack)) return "";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string name = questionAudioName(pack, questionNumber);
    for (const char* extension : AUDIO_EXTENSIONS) {
        if (files->isFileExist(name + extension)) return name + extension;
    }
    return "";
}

void DesktopHost::watchLevelAudio() {
    scheduler()->schedule(
        [this](float) {
            if (engine::AudioEngine::getState(_levelAudioId) == engine::AudioEngine::AudioState::NONE) {
                endLevelAudio();
                Callbacks::callback_playLevelAudio();
            }
        },
        _replyTarget, 0, engine::Scheduler::REPEAT_FOREVER, 0, false, LEVEL_AUDIO_WATCH);
}

void DesktopHost::endLevelAudio() {
    scheduler()->unschedule(LEVEL_AUDIO_WATCH, _replyTarget);
    _levelAudioId = engine::AudioEngine::INVALID_AUDIO_ID;
}

void DesktopHost::platform_stopLevelAudio() {
    engine::AudioEngine::stop(_levelAudioId);
    endLevelAudio();
}

void DesktopHost::platform_getAllProducts() {
    later(0, [] {
        for (const Product& product : PRODUCTS) {
            Callbacks::callback_getAllProducts(product.index, product.text, product.price);
        }
    });
}

void DesktopHost::platform_buyProduct(int productIndex) {
    const Product* product = std::find_if(std::begin(PRODUCTS), std::end(PRODUCTS),
                                          [productIndex](const Product& p) { return p.index == productIndex; });
    if (product == std::end(PRODUCTS)) {
        engine::log("host: no product %d on sale; purchase ignored", productIndex);
        return;
    }
    // The game reads the credits back from the store; a new player who never earned any has the game's default.
    Session* session = Session::getInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    int64_t credits = int64_t{store->getIntegerForKey(session->creditsKey, session->defaultCredits)} + product->credits;
    int stored = static_cast<int>(std::min<int64_t>(credits, INT_MAX));
    store->setIntegerForKey(session->creditsKey, stored);
    engine::log("host: bought product %d (%s for %s): %d credits added, %d in the store", product->index, product->text,
                product->price, product->credits, stored);
}

void DesktopHost::platform_checkForRewardedVideo() {
    // The desktop always has a video to show.
    later(REWARDED_VIDEO_CHECK_SECONDS, [] { Callbacks::callback_hasRewardedVideo(); });
}

void DesktopHost::platform_playRewardedVideo() {
    if (_videoPlaying) {
        engine::log("host: a rewarded video is already playing; its end answers this request too");
        return;
    }
    _videoPlaying = true;
    engine::log("host: rewarded video playing for %.1f s", REWARDED_VIDEO_SECONDS);
    // The bridge credits a watched video; the host only tells how it ended.
    later(REWARDED_VIDEO_SECONDS, [this] {
        _videoPlaying = false;
        if (_skipVideos) {
            Callbacks::callback_rewardedVideoSkipped();
        } else {
            AppCallbacks::callback_rewardedVideoCompleted();
        }
    });
}

void DesktopHost::platform_scheduleNotificationCredits(double value) {
    engine::log("host: credits notification asked for (%g)", value);
}
