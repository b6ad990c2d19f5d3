/*
 * Holds the shipped content against its plain sources and against the rules for packs and
 * challenge levels. The first test runs the scramble script into a temporary folder and compares
 * the result with the shipped trees in both directions. The other two walk the pack and word
 * folders, hand file contents to PackCheck or ContentCheck, and gather the messages in one list,
 * so a single run shows all the problems found. Each also asserts that expected content exists,
 * since an empty folder would yield no problems.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ContentCheck.h"
#include "FileBytes.h"
#include "TempDir.h"
#include "content/LineReader.h"
#include "content/PackCheck.h"

namespace fs = std::filesystem;
using contentcheck::ContentCheck;

using testsupport::fileBytes;

namespace {
const fs::path ROOT = BRIVO_SOURCE_ROOT;
// The folder the game reads and the folder the content server hands out as downloads; each has its plain
// sources in a folder of the same name with "-src" added.
const char* const SHIPPED_TREES[] = {"assets", "assets-server"};
// The first of these languages that yields questions becomes the reference for the others in a
// pack, so the order matters.
const char* const PACK_LANGUAGES[] = {"enUS", "esES", "ptBR"};

std::string fromRoot(const fs::path& path) {
    // Gives forward slashes and no machine-specific prefix, so messages name files as the
    // repository does.
    return fs::relative(path, ROOT).generic_string();
}

std::string listed(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) text += problem + "\n";
    return text;
}

// Directory iteration has no fixed order; sorting keeps messages in the same order from run to
// run. A missing folder gives an empty list instead of an exception.
std::vector<fs::path> sortedEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    if (fs::is_directory(folder)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Files that ship scrambled: values files of packs and words files of the challenge.
bool isScrambled(const fs::path& path) {
    // Judged by folder names alone: "packs/main/values/enUS.txt" matches by its parent, and
    // "words/en/words.txt" by its grandparent. The group.txt beside the latter ships plain.
    const std::string parent = path.parent_path().filename().string();
    const std::string grandParent = path.parent_path().parent_path().filename().string();
    return (parent == "values" && path.extension() == ".txt") ||
           (grandParent == "words" && path.filename() == "words.txt");
}

std::size_t firstDifferentLine(const std::string& a, const std::string& b) {
    const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(std::count(a.begin(), mismatch.first, '\n'));
}
}  // namespace

TEST(SampleContent, ScrambledFilesAreMadeFromTheirPlainSources) {
    testsupport::TempDir out;
    // The quotes keep paths with spaces whole. Error output goes to a file inside the output
    // folder, so a failed run can show it in the assertion message.
    const std::string command = "BRIVO_CONTENT='" BRIVO_CONTENT "' '" + (ROOT / "scripts/scramble-content").string() +
                                "' '" + out.path().string() + "' 2> '" + (out.path() / "errors").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_EQ(WEXITSTATUS(status), 0) << fileBytes(out.path() / "errors");
    // Has to go before the walk below, which would otherwise count it as generated content and
    // look for a shipped file of that name.
    fs::remove(out.path() / "errors");

    int made = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out.path())) {
        if (!entry.is_regular_file()) continue;
        ++made;
        const std::string relative = fs::relative(entry.path(), out.path()).generic_string();
        const std::string fresh = fileBytes(entry.path());
        const std::string shipped = fileBytes(ROOT / relative);
        // Compares inside EXPECT_TRUE so that a failure prints the file and line instead of both
        // whole contents.
        EXPECT_TRUE(fresh == shipped) << relative << ":" << firstDifferentLine(fresh, shipped) + 1
                                      << ": differs from its plain source; run scripts/scramble-content";
    }
    EXPECT_GT(made, 0);
    // The other direction: a scrambled file whose plain source is gone is not generated, so the
    // loop above never meets it.
    for (const char* tree : SHIPPED_TREES) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ROOT / tree)) {
            if (!entry.is_regular_file() || !isScrambled(entry.path())) continue;
            const std::string relative = fromRoot(entry.path());
            EXPECT_TRUE(fs::exists(out.path() / relative))
                << relative << ": no plain source in " << tree << "-src/" << relative.substr(std::strlen(tree) + 1);
        }
    }
}

TEST(SampleContent, EveryPackReadsCleanlyInEveryLanguage) {
    std::vector<std::string> problems;
    int packs = 0;
    for (const char* tree : SHIPPED_TREES) {
        for (const fs::path& pack : sortedEntries(ROOT / tree / "packs")) {
            ++packs;
            // Filled in by packConfig and needed by valuesFile, so the config has to be read
            // before the languages.
            int levelsCount = 0;
            const std::string config = fromRoot(pack / "config.xml");
            for (const std::string& p :
                 content::PackCheck::packConfig(config, fileBytes(pack / "config.xml"), levelsCount)) {
                problems.push_back(p);
            }
            std::vector<IconInfo> reference;
            for (const char* language : PACK_LANGUAGES) {
                const fs::path values = pack / "values" / (std::string(language) + ".txt");
                if (!fs::exists(values)) {
                    problems.push_back(fromRoot(values) + ": missing");
                    continue;
                }
                std::vector<IconInfo> questions;
                for (const std::string& p :
                     content::PackCheck::valuesFile(fromRoot(values), fileBytes(values), levelsCount, questions)) {
                    problems.push_back(p);
                }
                // Stays true until a file yields questions, so a first language that is missing or
                // reads as empty passes the role on. The media list is checked against the
                // reference alone; the other languages are held to the same questions instead.
                if (reference.empty()) {
                    reference = questions;
                    // Moves the pack's path into the source tree: "assets/packs/main" becomes
                    // "assets-src/packs/main/media.txt".
                    const fs::path media =
                        ROOT / (std::string(tree) + "-src") / fs::relative(pack, ROOT / tree) / "media.txt";
                    for (const std::string& p :
                         content::PackCheck::mediaList(fromRoot(media), fileBytes(media), questions)) {
                        problems.push_back(p);
                    }
                } else {
                    for (const std::string& p :
                         content::PackCheck::sameQuestions(fromRoot(values), questions, reference)) {
                        problems.push_back(p);
                    }
                }
            }
        }
    }
    EXPECT_TRUE(fs::exists(ROOT / "assets/packs/main/config.xml"));
    EXPECT_GE(packs, 2);
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

TEST(SampleContent, EveryChallengeLevelLaysOutWithEveryWordCrossing) {
    std::vector<std::string> problems;
    std::vector<std::string> languages;
    for (const fs::path& folder : sortedEntries(ROOT / "assets/dailyChallenges/lexiLink/words")) {
        const std::string language = folder.filename().string();
        languages.push_back(language);
        // The folder name doubles as the language code, which decides the words excluded from
        // play.
        for (const std::string& p : ContentCheck::wordFolder(
                 fromRoot(folder), language, fileBytes(folder / "group.txt"), fileBytes(folder / "words.txt"))) {
            problems.push_back(p);
        }
    }
    // These three must be present; folders of further languages are welcome and checked like the
    // rest.
    for (const char* language : {"en", "es", "pt"}) {
        EXPECT_NE(std::find(languages.begin(), languages.end(), language), languages.end()) << language;
    }
    EXPECT_TRUE(problems.empty()) << listed(problems);
}
