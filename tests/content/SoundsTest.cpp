// The sounds the game ships: each is what its source makes now, and each is fit to play by the numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "FileBytes.h"
#include "TempDir.h"
#include "packmedia/WavFile.h"

namespace fs = std::filesystem;
using testsupport::fileBytes;

namespace {

const fs::path ROOT = BRIVO_SOURCE_ROOT;
const char* const SHIPPED_TREES[] = {"assets", "assets-server"};

// Collects the MP3 files under both shipped trees as paths relative to the given root. The same
// file thus has the same name in the source tree and in a temporary output folder, such as
// assets/packs/main/audios/wrong.mp3, and the two sets can be compared. A tree that does not exist
// adds nothing.
std::set<std::string> mp3Files(const fs::path& root) {
    std::set<std::string> files;
    for (const char* tree : SHIPPED_TREES) {
        if (!fs::is_directory(root / tree)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / tree)) {
            if (entry.is_regular_file() && entry.path().extension() == ".mp3") {
                files.insert(fs::relative(entry.path(), root).generic_string());
            }
        }
    }
    return files;
}

}  // namespace

TEST(Sounds, EveryShippedSoundIsWhatItsSourceMakes) {
    testsupport::TempDir out;
    const std::string command = "MAKE_SOUND='" MAKE_SOUND "' '" + (ROOT / "scripts/make-sounds").string() + "' '" +
                                out.path().string() + "' > /dev/null 2> '" + (out.path() / "errors").string() + "'";
    // The script's stderr is read back only when it fails. The errors file can stay in the output
    // folder, since mp3Files looks only for .mp3 files inside the shipped trees.
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << fileBytes(out.path() / "errors");

    const std::set<std::string> made = mp3Files(out.path());
    EXPECT_FALSE(made.empty());
    // This loop finds shipped sounds that no source makes; the next finds sounds that are made but
    // not shipped or that differ.
    for (const std::string& shipped : mp3Files(ROOT)) {
        EXPECT_EQ(made.count(shipped), 1u)
            << shipped << " has no .sound source under " << shipped.substr(0, shipped.find('/')) << "-src/";
    }
    for (const std::string& relative : made) {
        ASSERT_TRUE(fs::is_regular_file(ROOT / relative)) << relative << " is not shipped; run scripts/make-sounds";
        // Equal bytes need an encoder that gives the same output for the same input, so another
        // encoder can fail this check although no source has changed.
        EXPECT_TRUE(fileBytes(ROOT / relative) == fileBytes(out.path() / relative))
            << relative << " differs from its source; run scripts/make-sounds";
    }
}

TEST(Sounds, ShippedSoundsHaveTheirLengthNoClippingAndLoopsStartAndEndInSilence) {
    // The expected length in seconds, both limits included, and whether the sound is played in a
    // loop and so needs quiet ends.
    struct Case {
        const char* file;
        double shortest;
        double longest;
        bool loops;
    };
    const Case cases[] = {
        {"assets/my assets/audios/keyPress.mp3", 0.01, 0.08, false},
        {"assets/my assets/audios/coins.mp3", 0.2, 1.0, false},
        {"assets/my assets/audios/theme.mp3", 8, 20, true},
        {"assets/packs/main/audios/theme.mp3", 8, 20, true},
        {"assets/packs/main/audios/congrats.mp3", 0.3, 1.5, false},
        {"assets/packs/main/audios/wrong.mp3", 0.3, 1.5, false},
        {"assets-server/packs/theme02/audios/theme.mp3", 8, 20, true},
        {"assets-server/packs/theme02/audios/congrats.mp3", 0.3, 1.5, false},
        {"assets-server/packs/theme02/audios/wrong.mp3", 0.3, 1.5, false},
        {"assets-server/packs/theme08/audios/theme.mp3", 8, 20, true},
        {"assets-server/packs/theme08/audios/congrats.mp3", 0.3, 1.5, false},
        {"assets-server/packs/theme08/audios/wrong.mp3", 0.3, 1.5, false},
        {"assets/dailyChallenges/lexiLink/audios/hit1.mp3", 0.1, 1.0, false},
        {"assets/dailyChallenges/lexiLink/audios/congrats.mp3", 0.5, 3.0, false},
        {"assets/dailyChallenges/lexiLink/audios/theme.mp3", 8, 20, true},
    };
    testsupport::TempDir work;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each round decodes over the file of the round before.
        const fs::path decoded = work.path() / "decoded.wav";
        // The quotes are needed: some paths contain "my assets" with a space. The lame program
        // must be on the path, since without it the shell returns an error and the test fails
        // rather than being skipped.
        const std::string command =
            "lame --quiet --decode '" + (ROOT / c.file).string() + "' '" + decoded.string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::string error;
        const std::optional<packmedia::WavFile> wav = packmedia::WavFile::load(decoded.string(), error);
        ASSERT_TRUE(wav) << error;
        // Guards the division below.
        ASSERT_GT(wav->sampleRate, 0);
        // For example, 88200 samples at 44100 per second give 2.0 seconds. The cast keeps the
        // fraction that integer division would drop.
        const double seconds = static_cast<double>(wav->samples.size()) / wav->sampleRate;
        EXPECT_GE(seconds, c.shortest);
        EXPECT_LE(seconds, c.longest);
        int peak = 0;
        // Widened to int, where the lowest sample, -32768, has a positive counterpart.
        for (int16_t sample : wav->samples) peak = std::max(peak, std::abs(int{sample}));
        // Headroom below full scale: the encoder's ringing on a peak must not clip when played.
        EXPECT_LT(peak, 0.9 * 32767);
        // With the limit above, peaks from 3277 to 29490 pass.
        EXPECT_GT(peak, 0.1 * 32767) << "too quiet to hear";
        if (!c.loops) continue;
        // A millisecond at either end: a loop that jumps from sound to sound clicks at every repeat.
        const size_t edge = static_cast<size_t>(wav->sampleRate / 1000);
        // At 44100 samples per second the edge is 44 samples, as the division drops the fraction.
        // Each pass checks one sample from the start and its mirror from the end, and values up to
        // 1638 count as silence. ASSERT stops at the first loud sample, which spares a long run of
        // failures but also leaves the files after it unchecked.
        for (size_t i = 0; i < edge; ++i) {
            ASSERT_LT(std::abs(int{wav->samples[i]}), 0.05 * 32767) << "start, sample " << i;
            ASSERT_LT(std::abs(int{wav->samples[wav->samples.size() - 1 - i]}), 0.05 * 32767) << "end, sample " << i;
        }
    }
}
