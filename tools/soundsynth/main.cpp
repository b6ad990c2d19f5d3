// make-sound: a sound source (voices and notes) -> the 16-bit mono WAV it plays.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "content/Diagnostics.h"
#include "packmedia/WavFile.h"
#include "soundsynth/SoundRenderer.h"
#include "soundsynth/SoundScore.h"

namespace {

const char* const USAGE =
    "usage: make-sound SOURCE.sound OUTPUT.wav\n"
    "\n"
    "Synthesises the voices and notes of SOURCE.sound (docs/content-files.md, \"Sounds\") into a 16-bit mono\n"
    "WAV at 22050 Hz, and prints its length and peak.\n";

// The returned 1 becomes the exit status, the same one used for wrong arguments and for mistakes
// in the source.
int fail(const std::string& message) {
    std::fprintf(stderr, "make-sound: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(USAGE, stderr);
        return 1;
    }
    const std::string source = argv[1];
    std::ifstream file(source, std::ios::binary);
    if (!file) return fail("cannot read " + source);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    content::Diagnostics diagnostics(std::cerr);
    const soundsynth::SoundScore score = soundsynth::SoundScore::parse(source, text, diagnostics);
    diagnostics.finish();
    // parse returns a score even when lines were refused, so this count is what stops a partly
    // read source from being rendered and saved.
    if (diagnostics.errorCount() > 0) return 1;

    packmedia::WavFile wav;
    // Must be the rate the renderer used, or the sound would play at the wrong speed and pitch.
    wav.sampleRate = soundsynth::SoundScore::SAMPLE_RATE;
    wav.samples = soundsynth::SoundRenderer::render(score);
    std::string error;
    if (!wav.save(argv[2], error)) return fail(error);
    // The peak printed is the one the score asks for, not a measurement of the samples.
    std::printf("%s: %.3f s, peak %.2f of full scale\n", argv[2], score.seconds, score.peak);
    return 0;
}
