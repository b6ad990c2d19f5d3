/*
 * Saves a sound and loads it back, then loads WAV files put together byte by byte to test how
 * chunks are walked and which formats are refused. The helpers nest: little writes numbers,
 * formatChunk uses it for the format fields, and riff wraps finished chunks in the file header. A
 * refused file gives an empty optional and a reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "packmedia/WavFile.h"

using packmedia::WavFile;

namespace {

// Writes the lowest byte first, as WAV files require: 22050 is 0x5622 and becomes 22 56 in two
// bytes.
std::string little(uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

// A "fmt " chunk of PCM with the given channels and bits.
std::string formatChunk(int channels, int bits) {
    // The 16 is the size of the fields that follow and the 1 stands for PCM. For mono at 16 bits
    // the derived fields are 44100 bytes a second and 2 bytes a frame.
    return "fmt " + little(16, 4) + little(1, 2) + little(channels, 2) + little(22050, 4) +
           little(22050 * channels * bits / 8, 4) + little(channels * bits / 8, 2) + little(bits, 2);
}

std::string riff(const std::string& chunks) {
    // The size counts "WAVE" and the chunks, but not the 8 bytes of "RIFF" and the size itself.
    return "RIFF" + little(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

}  // namespace

TEST(WavFile, SavedSamplesLoadBackUnchanged) {
    testsupport::TempDir dir;
    WavFile wav;
    wav.sampleRate = 22050;
    // Includes both ends of the 16-bit range, where a slip in sign or byte order would show.
    wav.samples = {0, 1, -1, 32767, -32768, 1234};
    std::string error;
    const std::string path = (dir.path() / "tone.wav").string();
    ASSERT_TRUE(wav.save(path, error)) << error;
    const std::optional<WavFile> loaded = WavFile::load(path, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->sampleRate, 22050);
    EXPECT_EQ(loaded->samples, wav.samples);
}

TEST(WavFile, ChunksBeforeTheSoundAreSkippedEvenWithAnOddSize) {
    testsupport::TempDir dir;
    // The chunk states 3 bytes, but a padding byte follows that the size leaves out. A loader that
    // skipped only 3 would read the next chunk name one byte early. The sample -7 is stored as F9
    // FF.
    const std::string chunks = formatChunk(1, 16) + "LIST" + little(3, 4) + "abc" + std::string(1, '\0') + "data" +
                               little(4, 4) + little(7, 2) + little(static_cast<uint16_t>(-7), 2);
    std::string error;
    const std::optional<WavFile> loaded = WavFile::load(dir.write("odd.wav", riff(chunks)).string(), error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->samples, (std::vector<int16_t>{7, -7}));
}

TEST(WavFile, FilesThatAreNoMono16BitPcmAreRefusedWithTheReason) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Apart from the first two, the files have a valid header and break one rule each. "long
    // chunk" promises 400 bytes and holds 2.
    const Case cases[] = {
        {"empty", "", "is not a WAV file"},
        {"text", "hello, this is not a sound at all", "is not a WAV file"},
        {"stereo", riff(formatChunk(2, 16) + "data" + little(0, 4)), "not 16-bit PCM mono"},
        {"8 bits", riff(formatChunk(1, 8) + "data" + little(0, 4)), "not 16-bit PCM mono"},
        {"data first", riff("data" + little(0, 4) + formatChunk(1, 16)), "sound data before its format"},
        {"long chunk", riff(formatChunk(1, 16) + "data" + little(400, 4) + "ab"), "runs past the end of the file"},
        {"no data", riff(formatChunk(1, 16)), "no sound data"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        std::string error;
        EXPECT_FALSE(WavFile::load(dir.write("sound.wav", c.bytes).string(), error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    // A file that cannot be opened gets a message different from one with the wrong content.
    EXPECT_FALSE(WavFile::load("/nonexistent/folder/sound.wav", error));
    EXPECT_NE(error.find("cannot read sound"), std::string::npos) << error;
}
