/*
 * Turns a worded description into a list of frequencies and synthesises them as 16-bit sine
 * samples. fromDescription() tries the known wordings in turn and is the way to get an object,
 * since the constructor is private. One tone length and one gap length hold for the whole
 * sequence. sampleCount() and samples() both take them from toneSamples() and gapSamples(), so the
 * announced length and the real one agree.
 */
#include "packmedia/ToneSequence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace packmedia {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double FADE_SECONDS = 0.01;
// Half of the 16-bit range: peaks stay near 16384, so the cast to int16_t in samples() cannot
// overflow.
constexpr double AMPLITUDE = 0.5 * 32767;
// C5 E5 G5 C6: a major chord climbing an octave.
const double RISING[ToneSequence::SCALE_NOTES] = {523.25, 659.25, 783.99, 1046.50};
constexpr double REPEATED_HZ = 440.0;
// A tune that never repeats a note next to itself, so every note is heard as a new one.
const double MELODY[ToneSequence::MOST_TONES] = {392.00, 523.25, 659.25, 587.33, 783.99, 659.25,
                                                 523.25, 587.33, 493.88, 523.25, 440.00, 392.00};

// Each duration is rounded by itself, before any adding up: 0.3 s is 6615 samples, and 0.01 s is
// 220.5, rounded to 221.
int secondsToSamples(double seconds) {
    return static_cast<int>(std::lround(seconds * ToneSequence::SAMPLE_RATE));
}

// The count in "PREFIX N SUFFIX"; -1 when the text has another shape.
int countBetween(const std::string& text, const std::string& prefix, const std::string& suffix) {
    // The <= demands at least one character between prefix and suffix, and keeps the two from
    // overlapping in a short text.
    if (text.size() <= prefix.size() + suffix.size() || text.compare(0, prefix.size(), prefix) != 0 ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return -1;
    }
    const std::string number = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    // Three digits at most keeps atoi in range. So "13 short beeps" gives 13 and gets the message
    // about the allowed range, while "1000 short beeps" gives -1 and ends as an unknown sound.
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }) || number.size() > 3) {
        return -1;
    }
    return std::atoi(number.c_str());
}

}  // namespace

ToneSequence::ToneSequence(std::vector<double> frequencies, double toneSeconds, double gapSeconds)
    : _frequencies(std::move(frequencies)), _toneSeconds(toneSeconds), _gapSeconds(gapSeconds) {}

std::optional<ToneSequence> ToneSequence::fromDescription(const std::string& text, std::string& error) {
    // Zero is a well-formed count for countBetween(), so it is turned down here, with a message
    // about the range.
    const auto counted = [&error](int count, const char* what) {
        if (count >= 1 && count <= MOST_TONES) return true;
        error = std::string("the number of ") + what + " must be 1 to " + std::to_string(MOST_TONES);
        return false;
    };
    if (const int beeps = countBetween(text, "", " short beeps"); beeps >= 0) {
        if (!counted(beeps, "beeps")) return std::nullopt;
        return ToneSequence(std::vector<double>(beeps, BEEP_HZ), BEEP_SECONDS, BEEP_GAP_SECONDS);
    }
    // The counted form above requires the plural ending, so the singular needs a match of its own.
    if (text == "1 short beep") return ToneSequence({BEEP_HZ}, BEEP_SECONDS, BEEP_GAP_SECONDS);
    if (text == "notes going up") {
        return ToneSequence(std::vector<double>(RISING, RISING + SCALE_NOTES), NOTE_SECONDS, NOTE_GAP_SECONDS);
    }
    if (text == "notes going down") {
        std::vector<double> falling(RISING, RISING + SCALE_NOTES);
        std::reverse(falling.begin(), falling.end());
        return ToneSequence(std::move(falling), NOTE_SECONDS, NOTE_GAP_SECONDS);
    }
    if (text == "the same note repeated") {
        return ToneSequence(std::vector<double>(SCALE_NOTES, REPEATED_HZ), NOTE_SECONDS, NOTE_GAP_SECONDS);
    }
    if (const int notes = countBetween(text, "a melody of ", " notes"); notes >= 0) {
        if (!counted(notes, "notes")) return std::nullopt;
        // A shorter melody is the start of the longer one: 3 notes play 392.00, 523.25 and 659.25.
        // The count check above keeps MELODY + notes inside the table.
        return ToneSequence(std::vector<double>(MELODY, MELODY + notes), NOTE_SECONDS, NOTE_GAP_SECONDS);
    }
    error = "unknown sound \"" + text +
            "\"; expected \"N short beeps\", \"notes going up\", \"notes going down\", \"the same note repeated\" "
            "or \"a melody of N notes\"";
    return std::nullopt;
}

int ToneSequence::toneSamples() const {
    return secondsToSamples(_toneSeconds);
}

int ToneSequence::gapSamples() const {
    return secondsToSamples(_gapSeconds);
}

int ToneSequence::sampleCount() const {
    const int tones = static_cast<int>(_frequencies.size());
    // Four notes give 4 * 6615 + 3 * 1103 = 29769 samples. The max keeps an empty sequence at 0
    // instead of a negative length.
    return tones * toneSamples() + std::max(0, tones - 1) * gapSamples();
}

std::vector<int16_t> ToneSequence::samples() const {
    std::vector<int16_t> result;
    result.reserve(static_cast<size_t>(sampleCount()));
    const int length = toneSamples();
    // Fading in and out keeps the tone's edges from clicking.
    const int fade = secondsToSamples(FADE_SECONDS);
    for (size_t tone = 0; tone < _frequencies.size(); ++tone) {
        // The gap goes in front of each tone but the first, which leaves no silence at the end.
        if (tone > 0) result.insert(result.end(), static_cast<size_t>(gapSamples()), 0);
        for (int i = 0; i < length; ++i) {
            // The smallest of the three wins: the first ratio climbs from 0 to 1 over the first
            // 221 samples, the second falls over the last 221 and ends at 1 / 221, and 1.0 holds
            // the middle.
            const double envelope =
                std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(length - i) / fade});
            // The phase starts anew with each tone; the envelope is 0 there, so the jump is not
            // heard.
            const double value = std::sin(2 * PI * _frequencies[tone] * i / SAMPLE_RATE);
            result.push_back(static_cast<int16_t>(std::lround(AMPLITUDE * envelope * value)));
        }
    }
    return result;
}

}  // namespace packmedia
