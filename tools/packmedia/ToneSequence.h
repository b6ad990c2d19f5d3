#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace packmedia {

// The tones of a question sound: sine notes with short fades, a fixed silence between them.
class ToneSequence {
public:
    static constexpr int SAMPLE_RATE = 22050;
    static constexpr double BEEP_HZ = 880.0;
    static constexpr double BEEP_SECONDS = 0.15;
    static constexpr double BEEP_GAP_SECONDS = 0.15;
    static constexpr double NOTE_SECONDS = 0.3;
    static constexpr double NOTE_GAP_SECONDS = 0.05;
    // Notes of the rising, falling and repeated sounds.
    static constexpr int SCALE_NOTES = 4;
    static constexpr int MOST_TONES = 12;

    // Understands "N short beeps", "notes going up", "notes going down", "the same note repeated" and
    // "a melody of N notes"; nothing, with the reason in `error`, for anything else.
    static std::optional<ToneSequence> fromDescription(const std::string& text, std::string& error);

    const std::vector<double>& frequencies() const { return _frequencies; }
    int toneSamples() const;
    int gapSamples() const;
    // Tones and the silences between them; no silence after the last tone.
    int sampleCount() const;
    // 16-bit mono samples at SAMPLE_RATE.
    std::vector<int16_t> samples() const;

private:
    ToneSequence(std::vector<double> frequencies, double toneSeconds, double gapSeconds);

    std::vector<double> _frequencies;
    double _toneSeconds = 0;
    double _gapSeconds = 0;
};

}  // namespace packmedia
