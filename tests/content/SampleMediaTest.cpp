/*
 * Checks the media files of three packs against the text lists they are made from. Two tests parse
 * each list through entriesOf and open the files it names: a picture must decode at the set size
 * and show something, a sound must load as a WAV with the sample count of its tones. The listing
 * test goes the other way, from the files on disk back to the list. The last test runs the
 * make-pack-media script into a temporary folder and compares what it writes with the source tree,
 * without using the PACKS table.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "PictureCompare.h"
#include "TempDir.h"
#include "engine/images/Image.h"
#include "packmedia/MediaList.h"
#include "packmedia/PackMediaMaker.h"
#include "packmedia/WavFile.h"

namespace fs = std::filesystem;
using packmedia::MediaEntry;

using contenttest::decodedPicture;
using contenttest::pictureMismatch;
using testsupport::fileBytes;

namespace {
// Comes in as a macro. The paths in the tables below are relative to it.
const fs::path ROOT = BRIVO_SOURCE_ROOT;
// Each shipped pack folder with the media list its files are made from.
struct PackMedia {
    const char* list;
    const char* folder;
};
const PackMedia PACKS[] = {
    {"assets-src/packs/main/media.txt", "assets/packs/main"},
    {"assets-server-src/packs/theme02/media.txt", "assets-server/packs/theme02"},
    {"assets-server-src/packs/theme08/media.txt", "assets-server/packs/theme08"},
};
// Only these folders of a pack are searched for unlisted files, so its other files, such as
// config.xml, need no line in the list. A pack may lack some of them.
const char* const MEDIA_FOLDERS[] = {"png", "jpg", "audios"};

// Parses one list, with the parser's messages caught in a local stream so that they appear in the
// failure text. ASSERT cannot be used in a function that returns a value, so after a failure the
// caller goes on with whatever was parsed. The check for an empty list keeps the callers' loops
// from passing without having looked at a file.
std::vector<MediaEntry> entriesOf(const PackMedia& pack) {
    std::ostringstream messages;
    content::Diagnostics diagnostics(messages);
    std::vector<MediaEntry> entries = packmedia::MediaList::parse(pack.list, fileBytes(ROOT / pack.list), diagnostics);
    EXPECT_EQ(diagnostics.errorCount(), 0) << messages.str();
    EXPECT_FALSE(entries.empty()) << pack.list;
    return entries;
}
}  // namespace

TEST(SampleMedia, EveryPictureOfAMediaListDecodesAtThePictureSize) {
    for (const PackMedia& pack : PACKS) {
        for (const MediaEntry& entry : entriesOf(pack)) {
            if (entry.kind != MediaEntry::Kind::PICTURE) continue;
            const fs::path path = ROOT / pack.folder / entry.target;
            // ASSERT leaves the whole test, so the first missing or undecodable picture hides
            // those after it. The size checks below use EXPECT and let the loop go on.
            ASSERT_TRUE(fs::is_regular_file(path)) << entry.place << ": " << path << " is missing";
            std::string error;
            const std::optional<engine::Image> image = decodedPicture(fileBytes(path), error);
            ASSERT_TRUE(image) << entry.place << ": " << error;
            EXPECT_EQ(image->getWidth(), packmedia::PackMediaMaker::PICTURE_SIZE) << entry.place;
            EXPECT_EQ(image->getHeight(), packmedia::PackMediaMaker::PICTURE_SIZE) << entry.place;
            const std::vector<uint8_t>& pixels = image->getPixels();
            bool drawn = false;
            // Pixels take four bytes with alpha last, so the walk visits bytes 3, 7, 11 and so on.
            // It stops at the first pixel that is not fully transparent.
            for (size_t i = 3; i < pixels.size() && !drawn; i += 4) drawn = pixels[i] > 0;
            EXPECT_TRUE(drawn) << entry.place << ": the picture is empty";
        }
    }
}

TEST(SampleMedia, EverySoundOfAMediaListIsAWavOfItsTones) {
    for (const PackMedia& pack : PACKS) {
        for (const MediaEntry& entry : entriesOf(pack)) {
            if (entry.kind != MediaEntry::Kind::SOUND) continue;
            const fs::path path = ROOT / pack.folder / entry.target;
            std::string error;
            const std::optional<packmedia::WavFile> wav = packmedia::WavFile::load(path.string(), error);
            ASSERT_TRUE(wav) << entry.place << ": " << error;
            EXPECT_EQ(wav->sampleRate, packmedia::ToneSequence::SAMPLE_RATE) << entry.place;
            // Lengths are compared in samples, not seconds, so one sample too many or too few
            // fails. Reading entry.tones relies on a SOUND entry having tones.
            EXPECT_EQ(wav->samples.size(), static_cast<size_t>(entry.tones->sampleCount())) << entry.place;
        }
    }
}

TEST(SampleMedia, PackMediaFoldersHoldOnlyListedFiles) {
    for (const PackMedia& pack : PACKS) {
        std::set<std::string> listed;
        for (const MediaEntry& entry : entriesOf(pack)) listed.insert(entry.target);
        // The pack's own music and effects are made from sound sources beside its list (scripts/make-sounds).
        const fs::path sounds = (ROOT / pack.list).parent_path() / "audios";
        if (fs::is_directory(sounds)) {
            for (const fs::directory_entry& source : fs::directory_iterator(sounds)) {
                // A source hit.sound accounts for the shipped file audios/hit.mp3. Files with
                // other extensions account for nothing.
                if (source.path().extension() == ".sound")
                    listed.insert("audios/" + source.path().stem().string() + ".mp3");
            }
        }
        for (const char* folder : MEDIA_FOLDERS) {
            const fs::path media = ROOT / pack.folder / folder;
            if (!fs::is_directory(media)) continue;
            // The walk does not go into subfolders and does not skip them either: a folder png/old
            // would itself be reported as unlisted.
            for (const fs::directory_entry& file : fs::directory_iterator(media)) {
                const std::string relative = fs::relative(file.path(), ROOT / pack.folder).generic_string();
                EXPECT_EQ(listed.count(relative), 1u) << pack.folder << "/" << relative << " is in no line of "
                                                      << pack.list << " and has no sound source";
            }
        }
    }
}

TEST(SampleMedia, ShippedMediaAreWhatTheirListsMake) {
    testsupport::TempDir out;
    // The script gets the built tool through an environment variable and the output folder as its
    // argument. The single quotes keep paths with spaces whole, and stderr goes to a file so that
    // a failure can show it.
    const std::string command = "MAKE_PACK_MEDIA='" MAKE_PACK_MEDIA "' '" +
                                (ROOT / "scripts/make-pack-media").string() + "' '" + out.path().string() +
                                "' > /dev/null 2> '" + (out.path() / "errors").string() + "'";
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << fileBytes(out.path() / "errors");
    // The walk below would otherwise take this file for a product and look for it in the source
    // tree.
    fs::remove(out.path() / "errors");

    int made = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out.path())) {
        if (!entry.is_regular_file()) continue;
        ++made;
        const std::string relative = fs::relative(entry.path(), out.path()).generic_string();
        // The script's output mirrors the source tree, so the same relative path finds the shipped
        // file under ROOT.
        const fs::path shipped = ROOT / relative;
        ASSERT_TRUE(fs::is_regular_file(shipped)) << relative << " is not shipped; run scripts/make-pack-media";
        const std::string fresh = fileBytes(entry.path());
        const std::string kept = fileBytes(shipped);
        if (entry.path().extension() == ".wav") {
            // Compared inside EXPECT_TRUE rather than with EXPECT_EQ, which would print the binary
            // contents of both files on a mismatch.
            EXPECT_TRUE(fresh == kept) << relative << " differs from its list; run scripts/make-pack-media";
            continue;
        }
        // Pictures are not compared as raw bytes but through pictureMismatch, where an empty text
        // means they match.
        EXPECT_EQ(pictureMismatch(fresh, kept), "")
            << relative << " is not what its list makes; run scripts/make-pack-media";
    }
    // A script that exits with 0 but writes nothing would otherwise pass.
    EXPECT_GT(made, 0);
}
