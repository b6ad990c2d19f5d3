/*
 * Runs the pack checker in-process and compares its exit code and error text: 0 for the shipped
 * packs, 1 for a pack with a fault, 2 for arguments that name no pack. The fault cases copy the
 * shipped main pack into a temporary folder, damage the copy in one way, and look for the message
 * with its file and, where there is one, its line. The tests edit the copies only, so the shipped
 * pack serves as the sound starting point for each case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "content/CheckPackCommand.h"
#include "content/FileBytes.h"
#include "engine/files/FileUtils.h"
#include "kit/ImageManager.h"
#include "quiz/EncryptDecrypt.h"

using content::CheckPackCommand;

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE_ROOT = BRIVO_SOURCE_ROOT;

struct CheckRun {
    int exitCode;
    std::string err;
};

CheckRun checkPack(const std::vector<std::string>& arguments) {
    std::ostringstream err;
    const int code = CheckPackCommand::run(arguments, err);
    // Each run starts from the engine's defaults, as a fresh tool process would.
    engine::FileUtils::destroyInstance();
    return {code, err.str()};
}

// Counts by the marker ": error: ", so warnings do not add to the number. Each search starts one
// past the last hit, or the same hit would be found forever.
int errorsIn(const std::string& output) {
    int count = 0;
    for (std::size_t at = output.find(": error: "); at != std::string::npos; at = output.find(": error: ", at + 1)) {
        ++count;
    }
    return count;
}

// Takes the line by value because encrypt rewrites the characters in place. The line break is
// added afterwards and stays plain, so the file can still be split at it.
std::string scrambled(std::string line) {
    EncryptDecrypt::encrypt(line.data());
    return line + "\n";
}

// Replaces the first occurrence of `from` in a file of the copied pack.
void edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::string bytes = content::FileBytes::read(file.string()).value();
    const std::size_t at = bytes.find(from);
    // A failed ASSERT leaves only this function, not the calling test: the file stays unedited and
    // the checker still runs on it, but the failure is recorded. ASSERT also requires the function
    // to return void.
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    bytes.replace(at, from.size(), to);
    content::FileBytes::write(file.string(), bytes);
}

}  // namespace

TEST(CheckPack, TheShippedPacksHaveNoErrors) {
    // A folder written with its trailing slash, as a shell completes it, is the same pack.
    for (const char* pack : {"assets/packs/main", "assets-server/packs/theme02/", "assets-server/packs/theme08"}) {
        const CheckRun run = checkPack({(SOURCE_ROOT / pack).string(), "--assets", (SOURCE_ROOT / "assets").string()});
        EXPECT_EQ(run.exitCode, 0) << pack << "\n" << run.err;
        // Checked apart from the exit code, so an error that is printed but does not change the
        // code is noticed too.
        EXPECT_EQ(errorsIn(run.err), 0) << pack << "\n" << run.err;
    }
}

TEST(CheckPack, EachFaultIsNamedAtItsFileAndLineAndFails) {
    struct Case {
        const char* fault;
        std::function<void(const fs::path&)> make;
        // Path inside the pack followed by the start of the message; the test puts the pack's
        // folder and a slash in front.
        std::string expected;
    };
    const Case cases[] = {
        {"a missing picture", [](const fs::path& pack) { fs::remove(pack / "png/2.png"); },
         "values/enUS.txt:2: error: question 2 shows"},
        {"a picture that does not decode",
         [](const fs::path& pack) { std::ofstream(pack / "png/2.png") << "not a picture"; },
         "values/enUS.txt:2: error: question 2: "},
        {"a values line with too few fields",
         [](const fs::path& pack) {
             std::string bytes = content::FileBytes::read((pack / "values/esES.txt").string()).value();
             bytes = scrambled("1^Corta^Q_TEXT") + bytes.substr(bytes.find('\n') + 1);
             content::FileBytes::write((pack / "values/esES.txt").string(), bytes);
         },
         "values/esES.txt:1: error: "},
        {"an answer longer than the keyboard",
         [](const fs::path& pack) {
             std::string bytes = content::FileBytes::read((pack / "values/enUS.txt").string()).value();
             // The answer is the 26 letters of the alphabet plus AB, which gives the 28 in the
             // expected message.
             bytes = scrambled("1^Long^Q_TEXT^Q_WRITE^ABCDEFGHIJKLMNOPQRSTUVWXYZAB^^^^^H1^H2^H3^Q") +
                     bytes.substr(bytes.find('\n') + 1);
             content::FileBytes::write((pack / "values/enUS.txt").string(), bytes);
         },
         "values/enUS.txt:1: error: typed answer 'ABCDEFGHIJKLMNOPQRSTUVWXYZAB' has 28 letters"},
        {"a play screen without a required node",
         [](const fs::path& pack) { edit(pack / "scenes/PlayScreen.xml", "name=\"keyboardHolder\"", "name=\"keys\""); },
         "scenes/PlayScreen.xml: error: node \"answerTypeTypingHolder/keyboardHolder\" is missing"},
        {"a levels screen without its list",
         [](const fs::path& pack) { edit(pack / "scenes/LevelsScreen/screen.xml", "name=\"list\"", "name=\"lost\""); },
         "scenes/LevelsScreen/screen.xml: error: node \"list\" is missing"},
        {"a sheet variant missing",
         [](const fs::path& pack) { fs::remove(pack / "images/playScreen/play-lowres.png"); },
         "resources.xml:5: error: sheet file packs/main/images/playScreen/play-lowres.png is missing"},
        {"a key frame missing",
         [](const fs::path& pack) {
             // Only the case of the letter changes, so the frame must be looked up by its exact
             // name.
             edit(pack / "images/playScreen/keyboard-midres.plist", "<key>Q.png</key>", "<key>q.png</key>");
         },
         "images/playScreen/keyboard-midres.plist: error: no key frame Q.png"},
    };
    for (const Case& c : cases) {
        // Made anew inside the loop, so the fault of one case cannot show up in the next.
        testsupport::TempDir dir;
        const fs::path pack = dir.path() / "packs" / "main";
        // Only the parent is created here; the copy makes the last folder itself, but not the
        // folders above it.
        fs::create_directories(pack.parent_path());
        fs::copy(SOURCE_ROOT / "assets/packs/main", pack, fs::copy_options::recursive);
        c.make(pack);

        // The assets folder is still the one in the source tree, so the damaged copy is the only
        // difference from a passing run.
        const CheckRun run = checkPack({pack.string(), "--assets", (SOURCE_ROOT / "assets").string()});
        EXPECT_EQ(run.exitCode, 1) << c.fault << "\n" << run.err;
        // The full path ties the message to the damaged copy. Other errors caused by the same
        // fault are allowed.
        EXPECT_NE(run.err.find(pack.string() + "/" + c.expected), std::string::npos) << c.fault << "\n" << run.err;
    }
}

TEST(CheckPack, AFolderThatIsNoPackIsRefused) {
    testsupport::TempDir dir;
    // The folder exists but is empty, which gives 2 and not the 1 of a pack with faults.
    EXPECT_EQ(checkPack({dir.path().string()}).exitCode, 2);
    EXPECT_EQ(checkPack({}).exitCode, 2);
}
