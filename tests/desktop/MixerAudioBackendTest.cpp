/*
 * Plays generated WAV files and the shipped sounds through the mixer on SDL's dummy audio driver,
 * so no sound hardware is needed. Each test starts with a freshly opened backend and two looped or
 * one-shot sources, one far longer than a test and one very short. Sounds that end by themselves
 * are reported through the main thread queue, so a test must run the pending work before it reads
 * the list of finished ids.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "LogCapture.h"
#include "TempDir.h"
#include "desktop/MixerAudioBackend.h"
#include "engine/base/MainThreadQueue.h"

using desktop::MixerAudioBackend;

namespace {

// A quiet square wave of `samples` 16-bit mono samples at 22050 Hz in a WAV container.
std::string squareWaveWav(uint32_t samples) {
    const uint32_t rate = 22050;
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) {
        // The sign flips every 25 samples, so a full period is 50 samples and the tone is 22050 /
        // 50 = 441 Hz.
        int16_t value = (i / 25) % 2 ? 2000 : -2000;
        data.append(reinterpret_cast<const char*>(&value), 2);
    }
    // These copy the host's byte order, and WAV wants little-endian, so the helper needs a
    // little-endian machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36. For 220 samples that is 36 + 440 = 476. The format fields say PCM, one
    // channel, 2 bytes per sample.
    return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) + data;
}

class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the open, as SDL picks its driver when audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = MixerAudioBackend::open(error);
        ASSERT_TRUE(backend) << error;
        backend->setFinishedHandler([this](int id) { finished.push_back(id); });
        // Five seconds, so it is still playing when a test checks it; the short one lasts about 10
        // ms.
        longSound = dir.write("long.wav", squareWaveWav(22050 * 5)).string();
        shortSound = dir.write("short.wav", squareWaveWav(220)).string();
    }

    // Declared before the backend and so destroyed after it: the files outlast the sounds that use
    // them.
    testsupport::TempDir dir;
    std::string longSound;
    std::string shortSound;
    std::unique_ptr<MixerAudioBackend> backend;
    std::vector<int> finished;
};

}  // namespace

TEST_F(MixerAudioBackendTest, SoundsPlayUnderTheEngineIdsUntilStopped) {
    // The same file plays twice at once, so the ids alone tell the sounds apart.
    ASSERT_TRUE(backend->play(7, longSound, true, 1.0f));
    ASSERT_TRUE(backend->play(8, longSound, false, 0.5f));
    EXPECT_TRUE(backend->isPlaying(7));
    EXPECT_TRUE(backend->isPlaying(8));
    backend->stop(7);
    EXPECT_FALSE(backend->isPlaying(7));
    EXPECT_TRUE(backend->isPlaying(8));
    backend->stop(8);
    // Delivers any report still queued; without it the empty list would prove nothing.
    engine::MainThreadQueue::getInstance().runPending();
    // Stopped sounds did not end by themselves.
    EXPECT_TRUE(finished.empty());
}

TEST_F(MixerAudioBackendTest, PauseHoldsOneSoundAndResumeContinuesIt) {
    ASSERT_TRUE(backend->play(1, longSound, true, 1.0f));
    ASSERT_TRUE(backend->play(2, longSound, true, 1.0f));
    backend->pause(1);
    EXPECT_TRUE(backend->isPaused(1));
    EXPECT_FALSE(backend->isPaused(2));
    // A paused sound still counts as playing.
    EXPECT_TRUE(backend->isPlaying(1));
    backend->resume(1);
    EXPECT_FALSE(backend->isPaused(1));
}

TEST_F(MixerAudioBackendTest, ASoundThatEndsByItselfIsReportedOnTheMainThread) {
    ASSERT_TRUE(backend->play(3, shortSound, false, 1.0f));
    // The dummy device plays in real time: wait for the mixer to reach the end, however long that takes here.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits for the queue without running it, and gives up after 20 seconds so that a lost report
    // fails the test instead of hanging it.
    while (engine::MainThreadQueue::getInstance().empty() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The report is queued but not delivered: the handler may run only inside runPending, on this
    // thread.
    EXPECT_TRUE(finished.empty());
    engine::MainThreadQueue::getInstance().runPending();
    EXPECT_EQ(finished, std::vector<int>{3});
    EXPECT_FALSE(backend->isPlaying(3));
}

TEST_F(MixerAudioBackendTest, UnreadableFilesFailWithTheirPathLogged) {
    testsupport::LogCapture log;
    std::string broken = dir.write("broken.ogg", "not a sound").string();
    EXPECT_FALSE(backend->play(4, broken, false, 1.0f));
    EXPECT_TRUE(log.contains("cannot load sound [" + broken + "]"));
    EXPECT_FALSE(backend->isPlaying(4));
}

TEST_F(MixerAudioBackendTest, OnlyOneDeviceIsOpenAtATime) {
    std::string error;
    // SetUp's backend still holds the device.
    EXPECT_FALSE(MixerAudioBackend::open(error));
    EXPECT_NE(error.find("already open"), std::string::npos);
}

TEST_F(MixerAudioBackendTest, EveryShippedSoundPlaysThroughTheMixer) {
    const std::filesystem::path root = BRIVO_SOURCE_ROOT;
    testsupport::LogCapture log;
    int id = 100;
    for (const char* tree : {"assets", "assets-server"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / tree)) {
            if (entry.path().extension() != ".mp3") continue;
            EXPECT_TRUE(backend->play(++id, entry.path().string(), false, 0.0f)) << entry.path();
            // Stopped at once, so the sounds do not pile up in the mixer.
            backend->stop(id);
        }
    }
    // The id moves only when an .mp3 is found, so this fails if the trees hold none.
    EXPECT_GT(id, 100);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}
