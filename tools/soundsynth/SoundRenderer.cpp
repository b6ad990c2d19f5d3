#include "soundsynth/SoundRenderer.h"

#include <algorithm>
#include <cmath>

namespace soundsynth {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double NYQUIST = SoundScore::SAMPLE_RATE / 2.0;
// Above this the partials of a triangle are too faint to hear, and skipping them keeps long bass lines cheap.
constexpr int TRIANGLE_HARMONICS = 31;
// A drum starts this much above its pitch and falls to it: the thump of a kick, the pop of a click.
constexpr double DRUM_SWEEP = 1.5;
constexpr double DRUM_SWEEP_SECONDS = 0.03;

// The envelope's level `t` seconds into a note released after `heldFor` seconds.
double envelopeAt(const Voice& voice, double t, double heldFor) {
    const auto held = [&voice](double at) {
        if (at < voice.attack) return at / voice.attack;
        const double intoDecay = at - voice.attack;
        if (voice.decay <= 0) return voice.sustain;
        // Exponential fall toward the sustain level: how struck strings and bells fade.
        return voice.sustain + (1 - voice.sustain) * std::exp(-intoDecay / (voice.decay / 3));
    };
    if (t < heldFor) return held(t);
    if (voice.release <= 0) return 0;
    const double fall = 1 - (t - heldFor) / voice.release;
    return fall <= 0 ? 0 : held(heldFor) * fall;
}

double harmonicSum(double phase, double frequency, int step, int most, double (*amplitude)(int)) {
    double sum = 0;
    for (int k = 1; k <= most && k * frequency < NYQUIST; k += step) sum += amplitude(k) * std::sin(k * phase);
    return sum;
}

double triangleAmplitude(int k) {
    const double sign = ((k - 1) / 2) % 2 == 0 ? 1 : -1;
    return sign * 8 / (PI * PI * k * k);
}

double squareAmplitude(int k) {
    return 4 / (PI * k);
}

class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed * 2654435761u + 1) {}
    // A bright hiss: the difference of white noise samples keeps the highs and drops the rumble.
    double next() {
        _state = _state * 1664525u + 1013904223u;
        const double white = static_cast<double>(_state >> 8) / (1u << 24) * 2 - 1;
        const double bright = 0.5 * (white - _last);
        _last = white;
        return bright;
    }

private:
    uint32_t _state;
    double _last = 0;
};

double waveAt(Wave wave, double frequency, double t) {
    const double phase = 2 * PI * frequency * t;
    switch (wave) {
        case Wave::SINE:
            return std::sin(phase);
        case Wave::TRIANGLE:
            return harmonicSum(phase, frequency, 2, TRIANGLE_HARMONICS, triangleAmplitude);
        case Wave::SQUARE:
            return harmonicSum(phase, frequency, 2, 1 << 20, squareAmplitude);
        case Wave::BELL: {
            // Inharmonic partials that die faster than the fundamental: a small glockenspiel.
            double sum = std::sin(phase);
            if (2.76 * frequency < NYQUIST) sum += 0.4 * std::exp(-t * 6) * std::sin(2.76 * phase);
            if (5.40 * frequency < NYQUIST) sum += 0.2 * std::exp(-t * 12) * std::sin(5.40 * phase);
            return sum / 1.6;
        }
        case Wave::DRUM: {
            const double sweep = DRUM_SWEEP * DRUM_SWEEP_SECONDS * (1 - std::exp(-t / DRUM_SWEEP_SECONDS));
            return std::sin(2 * PI * frequency * (t + sweep));
        }
        case Wave::NOISE:
            return 0;
    }
    return 0;
}

}  // namespace

std::vector<int16_t> SoundRenderer::render(const SoundScore& score) {
    const double rate = SoundScore::SAMPLE_RATE;
    const size_t length = static_cast<size_t>(std::lround(score.seconds * rate));
    std::vector<double> mix(length, 0.0);
    uint32_t seed = 0;
    for (const Note& note : score.notes) {
        const Voice& voice = score.voices[static_cast<size_t>(note.voice)];
        const double heldFor = voice.hold > 0 ? std::min(voice.hold, note.seconds) : note.seconds;
        const size_t first = static_cast<size_t>(std::lround(note.start * rate));
        const size_t count = static_cast<size_t>(std::ceil((heldFor + voice.release) * rate));
        Noise noise(++seed);
        for (size_t i = 0; i < count && first + i < length; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double level = voice.volume * envelopeAt(voice, t, heldFor);
            if (voice.wave == Wave::NOISE) {
                mix[first + i] += level * noise.next();
                continue;
            }
            double sum = 0;
            for (double frequency : note.frequencies) sum += waveAt(voice.wave, frequency, t);
            mix[first + i] += level * sum / std::sqrt(static_cast<double>(note.frequencies.size()));
        }
    }

    const size_t fade = std::min(length / 2, static_cast<size_t>(std::lround(EDGE_FADE_SECONDS * rate)));
    for (size_t i = 0; i < fade; ++i) {
        const double gain = static_cast<double>(i) / static_cast<double>(fade);
        mix[i] *= gain;
        mix[length - 1 - i] *= gain;
    }
    double loudest = 0;
    for (double sample : mix) loudest = std::max(loudest, std::fabs(sample));
    const double scale = loudest > 0 ? score.peak * 32767 / loudest : 0;
    std::vector<int16_t> samples(length);
    for (size_t i = 0; i < length; ++i) samples[i] = static_cast<int16_t>(std::lround(mix[i] * scale));
    return samples;
}

}  // namespace soundsynth
