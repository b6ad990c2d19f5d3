/*
 * Runs the media tool on short lists with tab-separated columns and examines what it writes to a
 * pack folder. makeMedia writes the list into a temporary folder, starts the tool and returns its
 * exit code with its error text. Pictures are then judged by their size, alpha and a few pixels,
 * and sounds by their length and the pitch counted from their samples. The later tests feed faulty
 * lines and check the message, its line number and that other lines still produce their files.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "common/RgbaImage.h"
#include "packmedia/WavFile.h"

namespace fs = std::filesystem;
using packmedia::WavFile;
using tools::RgbaImage;

namespace {

// The status stays -1 until the tool has run, a value WEXITSTATUS does not give.
struct ToolRun {
    int status = -1;
    std::string errors;
};

// The list is named media.txt, which is the name the tests look for in front of the line number in
// error messages. Files made by the tool land in "pack" inside the same temporary folder, so they
// go away with it.
ToolRun makeMedia(const testsupport::TempDir& dir, const std::string& list) {
    const fs::path listPath = dir.write("media.txt", list);
    const fs::path errors = dir.path() / "errors.txt";
    // The tool's path is a string literal from the build, joined here to the quotes around it.
    // Only the error stream is redirected to a file.
    const std::string command = "'" MAKE_PACK_MEDIA "' '" + listPath.string() + "' '" + (dir.path() / "pack").string() +
                                "' 2> '" + errors.string() + "'";
    ToolRun run;
    run.status = WEXITSTATUS(std::system(command.c_str()));
    // system waits for the tool to end, so the error file is complete by now.
    std::ifstream file(errors);
    std::stringstream text;
    text << file.rdbuf();
    run.errors = text.str();
    return run;
}

RgbaImage loadPicture(const fs::path& path) {
    std::string error;
    std::optional<RgbaImage> image = RgbaImage::load(path.string(), error);
    // A fatal assertion cannot be used in a function that returns a value. The failure is recorded
    // here and a default picture is handed back so that the test can go on.
    EXPECT_TRUE(image) << error;
    return image ? *image : RgbaImage();
}

WavFile loadSound(const fs::path& path) {
    std::string error;
    std::optional<WavFile> wav = WavFile::load(path.string(), error);
    // Handled as in loadPicture: the failure is noted and a default sound returned.
    EXPECT_TRUE(wav) << error;
    return wav ? *wav : WavFile();
}

// Counts any pixel with alpha above 0, so half transparent ones are included.
int opaquePixels(const RgbaImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixelAt(x, y)[3] > 0;
    }
    return count;
}

// Frequency of a tone from the sign changes of its samples.
double frequencyOf(const std::vector<int16_t>& samples, size_t from, size_t count, int sampleRate) {
    // A tone crosses zero twice in a period, so half the crossings divided by the seconds gives
    // the frequency. The range from "from" to from + count must lie inside the samples, which
    // callers check by length first.
    int crossings = 0;
    for (size_t i = from + 1; i < from + count; ++i) {
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    }
    return crossings / 2.0 / (static_cast<double>(count) / sampleRate);
}

}  // namespace

TEST(MakePackMedia, TwoLineListGivesAnEmojiPictureAndBeepsOfTheListedCount) {
    testsupport::TempDir dir;
    const ToolRun run = makeMedia(dir,
                                  "# id\tcode\tfile\tmade from\n"
                                  "2\tQ_PNG\tpng/2.png\temoji U+1F34E (red apple)\n"
                                  "9\tQ_AUDIO\taudio 9\t3 short beeps\n");
    ASSERT_EQ(run.status, 0) << run.errors;

    const RgbaImage apple = loadPicture(dir.path() / "pack/png/2.png");
    EXPECT_EQ(apple.width(), 128);
    EXPECT_EQ(apple.height(), 128);
    // The apple must cover more than 4096 of the 16384 pixels, so an almost empty picture fails.
    EXPECT_GT(opaquePixels(apple), 128 * 128 / 4);
    EXPECT_EQ(apple.pixelAt(0, 0)[3], 0) << "the corners around the apple stay transparent";
    const uint8_t* middle = apple.pixelAt(64, 80);
    EXPECT_GT(middle[0], middle[2] + 60) << "a red apple is red in the middle";

    const WavFile beeps = loadSound(dir.path() / "pack/audios/9.wav");
    EXPECT_EQ(beeps.sampleRate, 22050);
    // 0.15 s a beep and 0.15 s between beeps: 3307.5 samples, rounded to 3308.
    const size_t beep = 3308;
    // Three beeps with a gap between them make 5 equal parts, 16540 samples, with no gap after the
    // last beep. The length is asserted first because the loops below index up to it.
    ASSERT_EQ(beeps.samples.size(), 5 * beep);
    for (size_t tone = 0; tone < 3; ++tone) {
        // Beeps take the even parts 0, 2 and 4. A beep of 880 Hz has 132 periods in 0.15 s, or
        // about 264 crossings. One crossing missed at an end shifts the result by about 3.3 Hz,
        // well within the 10 allowed.
        EXPECT_NEAR(frequencyOf(beeps.samples, 2 * tone * beep, beep, 22050), 880.0, 10.0) << "beep " << tone;
    }
    for (size_t silence = 0; silence < 2; ++silence) {
        // Gaps take the odd parts: the first begins at sample 3308, the second at 9924.
        const size_t from = (2 * silence + 1) * beep;
        for (size_t i = from; i < from + beep; ++i) ASSERT_EQ(beeps.samples[i], 0) << "between beeps, sample " << i;
    }
}

TEST(MakePackMedia, TonesRiseFallOrStayAsTheListSays) {
    testsupport::TempDir dir;
    const ToolRun run = makeMedia(dir,
                                  "1\tQ_IAUDIO\taudio 1\tnotes going up\n"
                                  "2\tQ_IAUDIO\taudio 2\tnotes going down\n"
                                  "3\tQ_IAUDIO\taudio 3\tthe same note repeated\n"
                                  "4\tQ_IAUDIO\taudio 4\ta melody of 5 notes\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // 0.3 s a note and 0.05 s between notes.
    const size_t note = 6615;
    // The gap of 0.05 s is 1102.5 samples, rounded to 1103.
    const size_t step = note + 1103;
    const auto frequencies = [&](const std::string& id, size_t notes) {
        const WavFile wav = loadSound(dir.path() / ("pack/audios/" + id + ".wav"));
        std::vector<double> found;
        EXPECT_EQ(wav.samples.size(), notes * note + (notes - 1) * 1103) << id;
        // Returns an empty list on a wrong length instead of reading past the samples. The size
        // assertions after the calls then stop the test. Four notes take 4 * 6615 + 3 * 1103 =
        // 29769 samples.
        if (wav.samples.size() != notes * note + (notes - 1) * 1103) return found;
        for (size_t i = 0; i < notes; ++i) found.push_back(frequencyOf(wav.samples, i * step, note, wav.sampleRate));
        return found;
    };
    // The first three lines name no number and are expected to give 4 notes, while the melody
    // takes its 5 from the list.
    const std::vector<double> up = frequencies("1", 4);
    const std::vector<double> down = frequencies("2", 4);
    const std::vector<double> same = frequencies("3", 4);
    const std::vector<double> melody = frequencies("4", 5);
    ASSERT_EQ(up.size(), 4u);
    ASSERT_EQ(down.size(), 4u);
    ASSERT_EQ(same.size(), 4u);
    ASSERT_EQ(melody.size(), 5u);
    for (size_t i = 1; i < 4; ++i) {
        // Over 0.3 s one crossing more or less changes the measured pitch by about 1.7 Hz, so a
        // margin of 50 shows a real step and the 5 below still means the same note.
        EXPECT_GT(up[i], up[i - 1] + 50) << "note " << i;
        EXPECT_LT(down[i], down[i - 1] - 50) << "note " << i;
        EXPECT_NEAR(same[i], same[0], 5.0) << "note " << i;
    }
    for (size_t i = 1; i < 5; ++i) EXPECT_GT(std::abs(melody[i] - melody[i - 1]), 20.0) << "note " << i;
}

TEST(MakePackMedia, FlagsCloseUpsAndJpegsAreDrawnFromTheEmoji) {
    testsupport::TempDir dir;
    // Three lines use the same strawberry, so differences between their pictures come from the
    // code and the file type.
    const ToolRun run = makeMedia(dir,
                                  "1\tQ_PNG\tpng/1.png\temoji U+1F353 (strawberry)\n"
                                  "2\tQ_CPNG\tpng/2.png\temoji U+1F353 (strawberry)\n"
                                  "3\tQ_FPNG\tpng/3.png\tflag emoji JP (Japan)\n"
                                  "4\tQ_JPG\tjpg/4.jpg\temoji U+1F353 (strawberry)\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const RgbaImage whole = loadPicture(dir.path() / "pack/png/1.png");
    const RgbaImage closeUp = loadPicture(dir.path() / "pack/png/2.png");
    const RgbaImage flag = loadPicture(dir.path() / "pack/png/3.png");
    const RgbaImage jpeg = loadPicture(dir.path() / "pack/jpg/4.jpg");
    for (const RgbaImage* picture : {&whole, &closeUp, &flag, &jpeg}) {
        EXPECT_EQ(picture->width(), 128);
        EXPECT_EQ(picture->height(), 128);
    }
    // The middle half, enlarged: no transparent border is left, and the middle pixel is the same.
    EXPECT_LT(opaquePixels(whole), 128 * 128);
    EXPECT_EQ(opaquePixels(closeUp), 128 * 128);
    for (int channel = 0; channel < 3; ++channel) {
        // Enlarging can mix neighbouring pixels, so the colours need only be close.
        EXPECT_NEAR(closeUp.pixelAt(64, 64)[channel], whole.pixelAt(64, 64)[channel], 40) << "channel " << channel;
    }
    // Japan: a red disc in the middle of white.
    const uint8_t* disc = flag.pixelAt(64, 64);
    EXPECT_GT(disc[0], 150);
    // Green tells the disc from the field, since red is high in both.
    EXPECT_LT(disc[1], 80);
    const uint8_t* field = flag.pixelAt(30, 64);
    EXPECT_GT(field[1], 200);
    // JPEG stands on white.
    EXPECT_EQ(opaquePixels(jpeg), 128 * 128);
    // Just above 240 instead of exactly 255 leaves room for what JPEG compression changes.
    EXPECT_GT(jpeg.pixelAt(1, 1)[0], 240);
    EXPECT_GT(jpeg.pixelAt(1, 1)[2], 240);
}

TEST(MakePackMedia, ProblemsAreReportedAtTheirLineAndNothingIsWrittenForThem) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Pairs a faulty line with a part of the message it must cause. The faults run from the number
    // of columns and the id, through code and file name, to the description and what the emoji
    // font can draw.
    const Case cases[] = {
        {"5\tQ_PNG\tpng/5.png", "expected id, code, file and what it is made from, separated by tabs"},
        {"x5\tQ_PNG\tpng/5.png\temoji U+1F34E", "expected id, code, file and what it is made from"},
        {"5\tQ_GIF\tpng/5.png\temoji U+1F34E", "unknown code \"Q_GIF\""},
        {"5\tQ_PNG\tpng/../../5.png\temoji U+1F34E", "is \"png/5.png\", not \"png/../../5.png\""},
        {"5\tQ_JPG\tpng/5.png\temoji U+1F34E", "is \"jpg/5.jpg\""},
        {"5\tQ_AUDIO\taudio 6\t2 short beeps", "is \"audio 5\""},
        {"5\tQ_PNG\tpng/5.png\temoji 1F34E (apple)", "\"1F34E\" is no code point"},
        {"5\tQ_PNG\tpng/5.png\temoji U+110000", "beyond the last Unicode code point"},
        {"5\tQ_PNG\tpng/5.png\ta red apple", "a picture is made from"},
        {"5\tQ_FPNG\tpng/5.png\tflag emoji jp (Japan)", "two capital letters"},
        {"5\tQ_FPNG\tpng/5.png\temoji U+1F34E", "a Q_FPNG picture is a flag"},
        {"5\tQ_AUDIO\taudio 5\tsome beeps", "unknown sound \"some beeps\""},
        {"5\tQ_AUDIO\taudio 5\t0 short beeps", "the number of beeps must be 1 to 12"},
        {"5\tQ_IAUDIO\taudio 5\ta melody of 40 notes", "the number of notes must be 1 to 12"},
        {"5\tQ_PNG\tpng/5.png\temoji U+0041 (letter)", "the font has no glyph for U+0041"},
        {"5\tQ_PNG\tpng/5.png\temoji U+1F34E U+1F34C", "does not draw U+1F34E U+1F34C as one emoji"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a file left by one case cannot be mistaken for the output
        // of another.
        testsupport::TempDir dir;
        // The comment puts the tested line second, which shows that skipped lines are counted too.
        const ToolRun run = makeMedia(dir, std::string("# a comment\n") + c.line + "\n");
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_NE(run.errors.find("media.txt:2: error: "), std::string::npos) << c.line << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.line << "\n" << run.errors;
        EXPECT_FALSE(fs::exists(dir.path() / "pack/png/5.png")) << c.line;
        // Where "png/../../5.png" would end up if it were followed from the pack folder.
        EXPECT_FALSE(fs::exists(dir.path() / "5.png")) << c.line;
    }
}

TEST(MakePackMedia, AGoodLineIsStillWrittenWhenAnotherFails) {
    testsupport::TempDir dir;
    const ToolRun run = makeMedia(dir,
                                  "1\tQ_PNG\tpng/1.png\temoji U+0041 (letter)\n"
                                  "2\tQ_AUDIO\taudio 2\t1 short beep\n");
    // One failed line is enough for exit code 1, even though the other line succeeded.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("media.txt:1: error: the font has no glyph for U+0041"), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::exists(dir.path() / "pack/audios/2.wav"));
}
