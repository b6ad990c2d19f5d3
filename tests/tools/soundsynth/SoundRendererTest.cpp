/*
 * Parses short score texts, renders them and measures the 16-bit samples instead of comparing them
 * with stored audio. Loudness is the largest absolute sample in a range, and pitch is the number
 * of upward zero crossings in a second. Ranges are derived from SAMPLE_RATE, so they stand for
 * times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "content/Diagnostics.h"
#include "soundsynth/SoundRenderer.h"
#include "soundsynth/SoundScore.h"

using soundsynth::SoundRenderer;
using soundsynth::SoundScore;

namespace {

// A score that draws any message fails the calling test, but rendering goes on, because ASSERT
// macros cannot be used in a function that returns a value.
std::vector<int16_t> rendered(const std::string& text) {
    std::ostringstream messages;
    content::Diagnostics diagnostics(messages);
    const SoundScore score = SoundScore::parse("x.sound", text, diagnostics);
    EXPECT_EQ(messages.str(), "");
    return SoundRenderer::render(score);
}

// The range is half open and cut at the end of the samples. Widening to int lets -32768 count as
// 32768.
int loudest(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
}

// Here `to` must not exceed the number of samples. The sample at `from` serves only as the first
// predecessor.
int risingZeroCrossings(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
    return crossings;
}

}  // namespace

TEST(SoundRenderer, EveryWaveLastsTheScoreAndPeaksAtItsLevelFromSilenceToSilence) {
    for (const char* wave : {"sine", "triangle", "square", "bell", "drum", "noise"}) {
        SCOPED_TRACE(wave);
        // Noise voices take hits written as x, the other waves take pitches.
        const std::string pitch = std::string(wave) == "noise" ? "x" : "C3";
        const std::vector<int16_t> samples =
            rendered(std::string("peak 0.5\nvoice v ") + wave + " sustain 1\nv: " + pitch + ":0.5\n");
        ASSERT_EQ(samples.size(), static_cast<size_t>(SoundScore::SAMPLE_RATE / 2));
        // 0.5 * 32767 is 16383.5, so the tolerance admits either rounding.
        EXPECT_NEAR(loudest(samples, 0, samples.size()), 0.5 * 32767, 1);
        EXPECT_EQ(samples.front(), 0);
        EXPECT_EQ(samples.back(), 0);
    }
}

TEST(SoundRenderer, ANoteSoundsAtItsPitchAndARestIsSilent) {
    const std::vector<int16_t> samples =
        rendered("voice v sine attack 0.01 decay 0 sustain 1 release 0.01\nv: A4:1 r:1 A5:1\n");
    const size_t second = SoundScore::SAMPLE_RATE;
    EXPECT_NEAR(risingZeroCrossings(samples, 0, second), 440, 1);
    // The release reaches into the rest; after it the rest is silent.
    EXPECT_EQ(loudest(samples, second + second / 50, 2 * second), 0);
    EXPECT_NEAR(risingZeroCrossings(samples, 2 * second, 3 * second), 880, 1);
}

TEST(SoundRenderer, APitchedWaveHasNoPartialAboveHalfTheSampleRate) {
    // C8's third harmonic lies above 11025 Hz: the band-limited square is then its plain fundamental.
    const std::vector<int16_t> square = rendered("voice v square decay 0 sustain 1\nv: C8:0.5\n");
    const std::vector<int16_t> sine = rendered("voice v sine decay 0 sustain 1\nv: C8:0.5\n");
    ASSERT_EQ(square.size(), sine.size());
    for (size_t i = 0; i < square.size(); ++i) ASSERT_NEAR(square[i], sine[i], 1) << i;
}

TEST(SoundRenderer, AHoldShortensTheNoteAndTheEnvelopeRisesAndFalls) {
    const std::vector<int16_t> samples =
        rendered("voice v sine attack 0.1 decay 0 sustain 1 release 0.1 hold 0.2\nv: A4:1\n");
    const size_t rate = SoundScore::SAMPLE_RATE;
    // After 0.01 s a 0.1 s attack is a tenth done, so the level must still be well below the full
    // one.
    EXPECT_LT(loudest(samples, 0, rate / 100), loudest(samples, rate / 10, rate / 5) / 5);
    EXPECT_NEAR(loudest(samples, rate / 10, rate / 5), 0.5 * 32767, 1);
    // Hold 0.2 and release 0.1 end the sound at 0.3 s of a one-second note; two samples are left
    // for rounding.
    EXPECT_EQ(loudest(samples, rate * 3 / 10 + 2, rate), 0);
}
