/*
 * Runs the make-images script into temporary folders and judges what it writes. Two tests use the
 * repository's sources and together demand that made and shipped files match: one goes from the
 * made files to the shipped ones, the other back. The third gives the script a small source tree
 * of its own, with good and broken sources side by side, and checks error messages, picture sizes
 * and the names inside sheets and fonts. makeImages() is the shared way in, and filesUnder() gives
 * the relative paths that the first two compare.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "FileBytes.h"
#include "PictureCompare.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using contenttest::decodedPicture;
using contenttest::pictureMismatch;
using testsupport::fileBytes;
using testsupport::TempDir;

namespace {
const fs::path ROOT = BRIVO_SOURCE_ROOT;
const char* const SHIPPED_TREES[] = {"assets", "assets-server"};

struct ScriptRun {
    // Differs from any real exit status, which lies between 0 and 255.
    int status = -1;
    std::string errors;
};

// Runs scripts/make-images into `out` with the tools of this build; `sources` replaces the repository's sources.
ScriptRun makeImages(const fs::path& out, const fs::path& sources = ROOT) {
    // Lies beside the output folder, not in it, so filesUnder(out) does not list it: for TEMP/out
    // it is TEMP/out.errors.
    const fs::path errors = out.parent_path() / (out.filename().string() + ".errors");
    // The script comes from the repository even when sources points elsewhere; SOURCE_ROOT alone
    // moves the input. The tool paths are macros joined to the text at compile time, and single
    // quotes keep paths with spaces whole.
    const std::string command = "SOURCE_ROOT='" + sources.string() +
                                "' PACK_SPRITE_SHEET='" PACK_SPRITE_SHEET "' MAKE_BITMAP_FONT='" MAKE_BITMAP_FONT
                                "' MAKE_NORMAL_MAP='" MAKE_NORMAL_MAP "' '" +
                                (ROOT / "scripts/make-images").string() + "' '" + out.string() + "' > /dev/null 2> '" +
                                errors.string() + "'";
    ScriptRun run;
    run.status = WEXITSTATUS(std::system(command.c_str()));
    // Read before the file is removed; callers print this text when the status is not the one they
    // expect.
    run.errors = fileBytes(errors);
    fs::remove(errors);
    return run;
}

// Paths are relative to folder and use forward slashes, so sets from different roots can be
// compared as text.
std::set<std::string> filesUnder(const fs::path& folder) {
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).generic_string());
    }
    return files;
}

// What make-images writes: pictures and font pages, fonts, and the property list beside a sheet's picture.
// Pack media (packs/PACK/png, jpg) have their own lists and check; the text tables are plists of another kind.
bool isImageOutput(const fs::path& tree, const fs::path& inTree) {
    // Steps through the path's parts: packs/main/png/1.png goes from packs over main to png and is
    // left out, while packs/p/badge.png has badge.png as its third part and goes on. The tests
    // against end() come before each read, so a short path is not read past its end.
    auto part = inTree.begin();
    if (part != inTree.end() && *part == "packs" && ++part != inTree.end() && ++part != inTree.end() &&
        (*part == "png" || *part == "jpg")) {
        return false;
    }
    const fs::path extension = inTree.extension();
    if (extension == ".png" || extension == ".fnt") return true;
    // replace_extension() changes picture itself and returns it, so ui/btns.plist counts as a
    // sheet if ui/btns.png lies beside it in the shipped tree.
    fs::path picture = ROOT / tree / inTree;
    return extension == ".plist" && fs::exists(picture.replace_extension(".png"));
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
}  // namespace

TEST(SampleImages, ShippedPicturesSheetsAndFontsAreWhatTheirSourcesMake) {
    TempDir temp;
    const ScriptRun run = makeImages(temp.path() / "out");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::set<std::string> made = filesUnder(temp.path() / "out");
    // An empty set would let the loop below pass without comparing anything.
    ASSERT_FALSE(made.empty());
    for (const std::string& relative : made) {
        const fs::path shipped = ROOT / relative;
        ASSERT_TRUE(fs::is_regular_file(shipped)) << relative << " is not shipped; run scripts/make-images";
        const std::string fresh = fileBytes(temp.path() / "out" / relative);
        const std::string kept = fileBytes(shipped);
        // Fonts and property lists are text and must match byte for byte; just the PNG files get
        // the tolerant comparison.
        if (fs::path(relative).extension() != ".png") {
            EXPECT_TRUE(fresh == kept) << relative << " differs from its source; run scripts/make-images";
            continue;
        }
        EXPECT_EQ(pictureMismatch(fresh, kept), "")
            << relative << " is not what its source makes; run scripts/make-images";
    }
}

TEST(SampleImages, EveryShippedPictureSheetAndFontHasASource) {
    TempDir temp;
    const ScriptRun run = makeImages(temp.path() / "out");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::set<std::string> made = filesUnder(temp.path() / "out");
    for (const char* tree : SHIPPED_TREES) {
        for (const std::string& inTree : filesUnder(ROOT / tree)) {
            if (!isImageOutput(tree, inTree)) continue;
            // Made paths begin with the tree's name but inTree does not, so the name is put in
            // front before the lookup.
            const fs::path relative = fs::path(tree) / inTree;
            EXPECT_EQ(made.count(relative.generic_string()), 1u)
                << relative.generic_string() << " is shipped but no source under " << tree
                << "-src makes it (a .svg, .sheet folder or .font; docs/content-files.md)";
        }
    }
}

TEST(SampleImages, EachSourceKindMakesThreeVariantsAndMistakesNameTheirFile) {
    TempDir sources;
    // 10 x 4 points: 43 x 17, 21 x 9 and 10 x 4 pixels.
    sources.write("assets-src/ui/dot.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"4\"><rect width=\"10\" "
                  "height=\"4\" fill=\"#0334cb\"/></svg>");
    sources.write("assets-src/ui/btns.sheet/ok.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><circle cx=\"4\" cy=\"4\" "
                  "r=\"4\" fill=\"#feee56\"/></svg>");
    sources.write("assets-server-src/packs/p/badge.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5\" height=\"5\"/>");
    // É is U+00C9, decimal 201, and lies outside ASCII. The font below can have it just through
    // chars-file, which the search for "char id=201 " relies on.
    sources.write("letters.txt", "AÉ");
    sources.write("assets-src/fonts/title.font",
                  "# a comment\nfont /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\nsize 5\ncharset ascii\n"
                  "chars-file letters.txt\n");
    // From here on come five sources that must fail, each for its own reason: no usable size, XML
    // that breaks off, an unknown key, a letter the font lacks, and a sheet folder without
    // pictures.
    sources.write("assets-src/bad/nosize.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\"/>");
    sources.write("assets-src/bad/broken.svg", "<svg width=\"4\" height=\"4\"><rect");
    sources.write("assets-src/bad/key.font", "font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n\nbold yes\n");
    // This character is U+4E2D, the code the message has to name.
    sources.write("wide.txt", "中");
    sources.write("assets-src/bad/glyph.font",
                  "font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\nsize 5\nchars-file wide.txt\n");
    fs::create_directories(sources.path() / "assets-src/bad/empty.sheet");

    TempDir out;
    const ScriptRun run = makeImages(out.path(), sources.path());
    // A broken source makes the whole run fail, yet the pictures of the good ones are still
    // expected below, so the script must go on after an error.
    EXPECT_EQ(run.status, 1);
    struct Expected {
        const char* file;
        const char* message;
    };
    const Expected errors[] = {
        {"assets-src/bad/nosize.svg:1: error:", "needs a width and a height"},
        {"assets-src/bad/broken.svg:1: error:", "rsvg-convert cannot draw it"},
        {"assets-src/bad/key.font:3: error:", "unknown key 'bold'"},
        {"assets-src/bad/glyph.font: error:", "U+4E2D"},
        {"assets-src/bad/empty.sheet: error:", "has none"},
    };
    for (const Expected& expected : errors) {
        // Messages carry the full path of the source, so the temporary folder is put in front.
        // Path and message text are searched separately, which allows other words between them.
        const std::string line = (sources.path() / expected.file).string();
        EXPECT_TRUE(contains(run.errors, line)) << expected.file << " not reported in:\n" << run.errors;
        EXPECT_TRUE(contains(run.errors, expected.message)) << expected.message << " not in:\n" << run.errors;
    }

    struct Size {
        const char* file;
        int width;
        int height;
    };
    // A width of 0 means that the picture has to decode but its size is not compared, as for
    // sheets and font pages. In the lowres variant one point is one pixel: the 5 x 5 badge stays 5
    // x 5.
    const Size sizes[] = {
        {"assets/ui/dot.png", 43, 17},       {"assets/ui/dot-midres.png", 21, 9},
        {"assets/ui/dot-lowres.png", 10, 4}, {"assets-server/packs/p/badge-lowres.png", 5, 5},
        {"assets/ui/btns-midres.png", 0, 0}, {"assets/fonts/title-lowres.png", 0, 0},
    };
    for (const Size& size : sizes) {
        std::string error;
        const std::optional<engine::Image> image = decodedPicture(fileBytes(out.path() / size.file), error);
        // Must stop the test here, since image is dereferenced below.
        ASSERT_TRUE(image) << size.file << ": " << error;
        if (size.width == 0) continue;
        EXPECT_EQ(image->getWidth(), size.width) << size.file;
        EXPECT_EQ(image->getHeight(), size.height) << size.file;
    }
    // The empty suffix is the largest variant. Each property list and font file has to name the
    // picture with its own suffix; a wrong name would pair its coordinates with a picture of
    // another scale.
    for (const char* suffix : {"", "-midres", "-lowres"}) {
        const std::string sheet = fileBytes(out.path() / ("assets/ui/btns" + std::string(suffix) + ".plist"));
        EXPECT_TRUE(contains(sheet, "<key>ok.png</key>")) << suffix << ": " << sheet;
        EXPECT_TRUE(contains(sheet, "btns" + std::string(suffix) + ".png")) << suffix;
        const std::string font = fileBytes(out.path() / ("assets/fonts/title" + std::string(suffix) + ".fnt"));
        EXPECT_TRUE(contains(font, "char id=201 ")) << suffix << ": the É of letters.txt is missing";
        EXPECT_TRUE(contains(font, "file=\"title" + std::string(suffix) + ".png\"")) << suffix;
    }
    // Reporting the missing letter is not enough; the font file must not be written either.
    EXPECT_FALSE(fs::exists(out.path() / "assets/bad/glyph.fnt")) << "a font that lacks a letter is not shipped";
}
