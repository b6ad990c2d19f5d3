/*
 * Drives the static AudioEngine API against a headless backend that records the calls it receives,
 * so the tests compare both the engine's answers and what it passed on. The fixture writes three
 * small files into a temporary folder, makes that folder the search path and hands the engine a
 * fresh backend. The engine and FileUtils are global state, so teardown ends the one and destroys
 * the other to keep a test's sounds and paths from reaching the next.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/files/FileUtils.h"

using engine::AudioEngine;
using engine::HeadlessAudioBackend;
using Call = HeadlessAudioBackend::Call;
using State = AudioEngine::AudioState;

namespace {

struct AudioEngineTest : ::testing::Test {
    void SetUp() override {
        temp.write("audios/keyPress.mp3", "fx");
        temp.write("audios/theme.mp3", "music");
        temp.write("audios/other.mp3", "music 2");
        engine::FileUtils::getInstance()->setSearchPaths({temp.path().string()});
        auto owned = std::make_unique<HeadlessAudioBackend>();
        // The raw pointer has to be taken before the move empties `owned`; from then on the engine
        // holds the backend and the fixture only looks at it.
        backend = owned.get();
        AudioEngine::setBackend(std::move(owned));
    }
    void TearDown() override {
        AudioEngine::end();
        engine::FileUtils::destroyInstance();
    }

    std::string full(const std::string& name) const { return (temp.path() / name).string(); }
    // Needs at least one recorded call, because back() on an empty list is undefined; tests use it
    // right after a call that must reach the backend.
    const HeadlessAudioBackend::Record& last() const { return backend->records().back(); }

    testsupport::TempDir temp;
    HeadlessAudioBackend* backend = nullptr;
};

}  // namespace

TEST_F(AudioEngineTest, PlayRecordsTheResolvedPathLoopAndVolume) {
    int id = AudioEngine::play2d("audios/keyPress.mp3", false, 0.5f);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    // An ASSERT, not an EXPECT, since the last() calls below need a record to read.
    ASSERT_EQ(backend->records().size(), 1u);
    EXPECT_EQ(last().call, Call::PLAY);
    EXPECT_EQ(last().id, id);
    EXPECT_EQ(last().path, full("audios/keyPress.mp3"));
    EXPECT_FALSE(last().loop);
    EXPECT_FLOAT_EQ(last().volume, 0.5f);
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    EXPECT_TRUE(AudioEngine::isPlaying(id));
    EXPECT_NE(AudioEngine::play2d("audios/keyPress.mp3"), id) << "ids are not reused";
}

TEST_F(AudioEngineTest, AMissingOrUnplayableFileGivesMinusOneAndALogLine) {
    backend->refusePath(full("audios/other.mp3"));
    // Three different failures: absent.mp3 is not on disk, other.mp3 exists but the backend is
    // told to refuse it, and ../escape.mp3 climbs out of the search folder.
    for (const char* name : {"audios/absent.mp3", "audios/other.mp3", "../escape.mp3"}) {
        // A new capture for each name, so that one failure's log line cannot stand in for
        // another's.
        testsupport::LogCapture log;
        EXPECT_EQ(AudioEngine::play2d(name), AudioEngine::INVALID_AUDIO_ID) << name;
        EXPECT_FALSE(log.lines.empty()) << name;
    }
    EXPECT_TRUE(backend->records().empty());
}

TEST_F(AudioEngineTest, VolumesAreClamped) {
    // 3.0 becomes 1.0 on the way in and -1.0 becomes 0.0 later; the backend gets the clamped
    // number and getVolume() reports the same one.
    int loud = AudioEngine::play2d("audios/keyPress.mp3", false, 3.0f);
    EXPECT_FLOAT_EQ(last().volume, 1.0f);
    AudioEngine::setVolume(loud, -1.0f);
    EXPECT_EQ(last().call, Call::VOLUME);
    EXPECT_FLOAT_EQ(last().volume, 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(loud), 0.0f);
}

TEST_F(AudioEngineTest, PauseResumeAndStopChangeTheStateOnce) {
    int a = AudioEngine::play2d("audios/keyPress.mp3");
    int b = AudioEngine::play2d("audios/theme.mp3", true);
    AudioEngine::pause(a);
    // a is already paused and must not get a second PAUSE, which would show up in the call list
    // below.
    AudioEngine::pauseAll();  // only b is still playing
    EXPECT_EQ(AudioEngine::getState(a), State::PAUSED);
    EXPECT_EQ(AudioEngine::getState(b), State::PAUSED);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(a), State::PLAYING);
    AudioEngine::stop(a);
    // The second stop finds an id that is already in state NONE and must not reach the backend.
    AudioEngine::stop(a);
    EXPECT_EQ(AudioEngine::getState(a), State::NONE);
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(b), State::NONE);

    std::vector<std::pair<Call, int>> calls;
    for (const auto& record : backend->records()) calls.emplace_back(record.call, record.id);
    // Eight calls for two sounds: one each of play, pause, resume and stop. Comparing the whole
    // list catches both repeated calls and a changed order, such as b being resumed before a.
    std::vector<std::pair<Call, int>> expected{{Call::PLAY, a},   {Call::PLAY, b},   {Call::PAUSE, a}, {Call::PAUSE, b},
                                               {Call::RESUME, a}, {Call::RESUME, b}, {Call::STOP, a},  {Call::STOP, b}};
    EXPECT_EQ(calls, expected);
}

TEST_F(AudioEngineTest, ASoundThatEndsByItselfIsForgotten) {
    int id = AudioEngine::play2d("audios/keyPress.mp3");
    // Stands for the sound reaching its end with no stop() from the game.
    backend->finish(id);
    EXPECT_EQ(AudioEngine::getState(id), State::NONE);
    // Drops the PLAY record, so an empty list afterwards proves that stopAll() sent nothing for
    // the finished id.
    backend->clearRecords();
    AudioEngine::stopAll();
    EXPECT_TRUE(backend->records().empty());
}

TEST_F(AudioEngineTest, NewMusicReplacesTheOldAndUsesTheMusicVolume) {
    // Set before any music plays, so the value has to be remembered and applied when the first
    // track starts.
    AudioEngine::setMusicVolume(0.9f);
    int first = AudioEngine::playMusic("audios/theme.mp3");
    EXPECT_TRUE(last().loop);
    EXPECT_FLOAT_EQ(last().volume, 0.9f);
    int second = AudioEngine::playMusic("audios/other.mp3");
    EXPECT_EQ(AudioEngine::getState(first), State::NONE);
    EXPECT_EQ(AudioEngine::getMusicId(), second);
    // This time a track is playing, and its volume must follow at once.
    AudioEngine::setMusicVolume(0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(second), 0.0f);
    AudioEngine::stopMusic();
    EXPECT_EQ(AudioEngine::getMusicId(), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getState(second), State::NONE);
}

TEST_F(AudioEngineTest, MutingSilencesEverySoundAndUnmutingRestoresItsVolume) {
    int fx = AudioEngine::play2d("audios/keyPress.mp3", false, 0.4f);
    AudioEngine::setMuted(true);
    EXPECT_FLOAT_EQ(last().volume, 0.0f);
    // Music started while muted must begin at 0 as well, yet keep its own volume for later.
    int music = AudioEngine::playMusic("audios/theme.mp3");
    EXPECT_FLOAT_EQ(last().volume, 0.0f);
    backend->clearRecords();
    AudioEngine::setMuted(false);
    // Unmuting sends one VOLUME call per sound: 0.4 for fx and 1.0 for the music. The loop looks
    // the id up in each record, so the order of the two calls is left open.
    ASSERT_EQ(backend->records().size(), 2u);
    for (const auto& record : backend->records()) {
        EXPECT_EQ(record.call, Call::VOLUME);
        EXPECT_TRUE(record.id == fx || record.id == music) << record.id;
        EXPECT_FLOAT_EQ(record.volume, record.id == fx ? 0.4f : 1.0f) << record.id;
    }
    EXPECT_FALSE(AudioEngine::isMuted());
}
