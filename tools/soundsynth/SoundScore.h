#pragma once

#include <string>
#include <vector>

#include "content/Diagnostics.h"

namespace soundsynth {

// How a voice makes its tone. Pitched waves are summed from harmonics below half the sample rate, so no
// partial folds back as a harsh alias.
enum class Wave { SINE, TRIANGLE, SQUARE, BELL, DRUM, NOISE };

// One instrument: its wave, loudness and the envelope every note of it follows.
struct Voice {
    std::string name;
    Wave wave = Wave::SINE;
    double volume = 0.5;
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;
    // Seconds one note sounds before its release starts; 0 holds it for the note's whole length.
    double hold = 0;
};

// A note or chord of a voice, placed in seconds from the start.
struct Note {
    int voice = 0;
    double start = 0;
    double seconds = 0;
    std::vector<double> frequencies;
};

// A sound source: voices and their notes, read from the plain text authors write (docs/content-files.md).
struct SoundScore {
    static constexpr int SAMPLE_RATE = 22050;

    double seconds = 0;
    // The mix is scaled so its loudest sample is this fraction of full scale.
    double peak = 0.5;
    std::vector<Voice> voices;
    std::vector<Note> notes;

    // Every line that can be understood; the others are reported as "place:line: error: ...".
    static SoundScore parse(const std::string& place, const std::string& text, content::Diagnostics& diagnostics);
};

}  // namespace soundsynth
