/*
 * Checks sound lookup, muting and playback control against a backend that records calls instead of
 * making sound. A test writes small files into a temporary asset directory, calls Audio, and then
 * reads the recorded plays or the state held by the audio engine. The engine, the stored settings
 * and the file lookup are shared by the process, so the fixture sets them up before each test and
 * takes them down afterwards.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "kit/Audio.h"

using engine::HeadlessAudioBackend;
using kit::Audio;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both roots lie in directories made for this one test, so sounds written by another test
        // cannot be found here.
        engine::FileUtils::getInstance()->setAssetRootPath(assets.path().string());
        engine::FileUtils::getInstance()->setWritablePath(writable.path().string());
        auto owned = std::make_unique<HeadlessAudioBackend>();
        // The raw pointer has to be taken before the move below, which leaves the unique_ptr
        // empty. From then on the audio engine owns the backend and this pointer just observes it.
        backend = owned.get();
        engine::AudioEngine::setBackend(std::move(owned));
    }
    // These objects would otherwise live on into the next test, where a mute left in the settings
    // would silence effects. The temporary directories are fixture members, so they still exist
    // while this runs.
    void TearDown() override {
        engine::AudioEngine::end();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    // Recorded plays carry full paths, so expected files are put in the same form before
    // comparing.
    std::string full(const std::string& relative) const { return (assets.path() / relative).string(); }

    // Picks the plays out of the recorded calls in the order they were made, so an index tells
    // which sound came first.
    std::vector<HeadlessAudioBackend::Record> plays() const {
        std::vector<HeadlessAudioBackend::Record> found;
        for (const auto& record : backend->records()) {
            if (record.call == HeadlessAudioBackend::Call::PLAY) found.push_back(record);
        }
        return found;
    }

    testsupport::TempDir assets;
    testsupport::TempDir writable;
    HeadlessAudioBackend* backend = nullptr;
};

// The files to create, and the one among them that must win.
struct Candidates {
    std::vector<const char*> present;
    const char* played;
    // Names the case in test listings.
    friend void PrintTo(const Candidates& c, std::ostream* out) { *out << c.played; }
};

// Uses WithParamInterface because AudioTest already brings the gtest base class, which
// TestWithParam would add a second time.
class AudioCandidates : public AudioTest, public ::testing::WithParamInterface<Candidates> {};

TEST_P(AudioCandidates, EffectsAndMusicPlayTheFirstFileThatExists) {
    // The content is a dummy: what counts for the lookup is that the file exists.
    for (const char* file : GetParam().present) assets.write(file, "sound");

    int id = Audio::playFx("keyPress");
    Audio::playBG("keyPress");

    ASSERT_EQ(plays().size(), 2u);
    EXPECT_NE(id, -1);
    EXPECT_EQ(plays()[0].path, full(GetParam().played));
    EXPECT_FALSE(plays()[0].loop);
    EXPECT_EQ(plays()[1].path, full(GetParam().played));
    EXPECT_TRUE(plays()[1].loop);
}

// The order is the asset root, then "app assets", then "my assets". Each row leaves out the winner
// of the row before, so the next place has to take over.
INSTANTIATE_TEST_SUITE_P(
    Order, AudioCandidates,
    ::testing::Values(Candidates{{"keyPress.mp3", "app assets/audios/keyPress.mp3", "my assets/audios/keyPress.mp3"},
                                 "keyPress.mp3"},
                      Candidates{{"app assets/audios/keyPress.mp3", "my assets/audios/keyPress.mp3"},
                                 "app assets/audios/keyPress.mp3"},
                      Candidates{{"my assets/audios/keyPress.mp3"}, "my assets/audios/keyPress.mp3"}));

}  // namespace

TEST_F(AudioTest, AMissingSoundPlaysNothingAndIsLoggedOnce) {
    testsupport::LogCapture log;
    EXPECT_EQ(Audio::playFx("nothing"), -1);
    EXPECT_EQ(Audio::playFx("nothing"), -1);
    Audio::playBG("nothing");
    EXPECT_TRUE(plays().empty());
    // Two effects and one piece of music asked for the same missing name, yet one line is
    // expected: the report is shared between both kinds of sound.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("sound 'nothing' not found as nothing.mp3, app assets/audios/nothing.mp3"));
}

TEST_F(AudioTest, MutedEffectsReturnAtOnceAndMusicPlaysSilently) {
    assets.write("my assets/audios/theme.mp3", "sound");
    assets.write("my assets/audios/keyPress.mp3", "sound");
    Audio::mute();

    EXPECT_TRUE(Audio::isMuted());
    // The fallback is the opposite of the expected value, so true can come only from a stored
    // setting.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("muted", false));
    EXPECT_EQ(Audio::playFx("keyPress"), -1);
    Audio::playBG("theme");

    // The one play is the music, started at volume 0. The muted effect did not reach the backend
    // at all.
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].path, full("my assets/audios/theme.mp3"));
    EXPECT_FLOAT_EQ(plays()[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getMusicVolume(), 0.0f);
}

TEST_F(AudioTest, UnmutingRestoresSoundAndIsRemembered) {
    assets.write("my assets/audios/theme.mp3", "sound");
    assets.write("my assets/audios/keyPress.mp3", "sound");
    Audio::mute();
    Audio::unMute();

    EXPECT_FALSE(Audio::isMuted());
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("muted", true));
    EXPECT_NE(Audio::playFx("keyPress"), -1);
    Audio::playBG("theme");
    ASSERT_EQ(plays().size(), 2u);
    // Index 1 is the music, since the effect was played before it; 0.9 is its normal volume.
    EXPECT_FLOAT_EQ(plays()[1].volume, 0.9f);
}

TEST_F(AudioTest, TheMuteSwitchSurvivesARestart) {
    Audio::mute();
    // Stands in for a restart: the settings object is dropped, and the next one has to find the
    // switch that mute() stored.
    engine::UserDefault::destroyInstance();
    EXPECT_TRUE(Audio::isMuted());
}

TEST_F(AudioTest, PlayingMusicReplacesTheCurrentTrack) {
    assets.write("my assets/audios/theme.mp3", "sound");
    assets.write("my assets/audios/other.mp3", "sound");
    Audio::playBG("theme");
    // Taken before the second track starts, because getMusicId then answers for the new one.
    int first = engine::AudioEngine::getMusicId();
    Audio::playBG("other");

    EXPECT_FALSE(engine::AudioEngine::isPlaying(first));
    EXPECT_TRUE(engine::AudioEngine::isPlaying(engine::AudioEngine::getMusicId()));
    Audio::stopBG();
    EXPECT_FALSE(engine::AudioEngine::isPlaying(engine::AudioEngine::getMusicId()));
}

TEST_F(AudioTest, PauseResumeAndStopReachEverySound) {
    assets.write("my assets/audios/theme.mp3", "sound");
    assets.write("my assets/audios/keyPress.mp3", "sound");
    Audio::playBG("theme");
    int effect = Audio::playFx("keyPress");
    int music = engine::AudioEngine::getMusicId();

    Audio::pauseAll();
    EXPECT_EQ(engine::AudioEngine::getState(effect), engine::AudioEngine::AudioState::PAUSED);
    EXPECT_EQ(engine::AudioEngine::getState(music), engine::AudioEngine::AudioState::PAUSED);
    Audio::resumeAll();
    EXPECT_TRUE(engine::AudioEngine::isPlaying(effect));
    Audio::stopAll();
    EXPECT_FALSE(engine::AudioEngine::isPlaying(effect));
    EXPECT_FALSE(engine::AudioEngine::isPlaying(music));
}

TEST_F(AudioTest, ASoundNameCannotReachOutsideTheAssetRoot) {
    testsupport::TempDir outside;
    // The file really exists, so the -1 below must come from the refusal and not from a failed
    // search.
    outside.write("secret.mp3", "sound");
    // Gives a name that climbs out of the asset root with ".." steps and then goes down into the
    // other directory. The ".mp3" is left off because the lookup adds it.
    std::string escape = (std::filesystem::relative(outside.path(), assets.path()) / "secret").string();
    EXPECT_EQ(Audio::playFx(escape), -1);
    // The same file under an absolute path: relative_path() strips the root and the leading slash
    // puts it back.
    EXPECT_EQ(Audio::playFx("/" + (outside.path() / "secret").relative_path().string()), -1);
    EXPECT_TRUE(plays().empty());
}
