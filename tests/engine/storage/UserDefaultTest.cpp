/*
 * Checks that the key-value store keeps its values across restarts, a second process, a killed
 * writer, damaged files and a disk that refuses writes. The fixture points the writable path at a
 * temporary folder, store() opens the singleton on first use, and restarted() closes and reopens
 * it so that values have to come from the file. The damage tests close the store, change the
 * file's bytes and open it again, then check both the values and the log. A torn end is cut off
 * quietly, while damage elsewhere leaves a copy of the file beside the store.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "FileBytes.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "UserDefaultProbeRounds.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"

// POSIX leaves it to the program to declare this; the probe gets the same environment as the test.
extern char** environ;

using engine::UserDefault;

namespace {

// The path is set before the first store() of a test. The store is closed before FileUtils is
// destroyed, and both are dropped so that the next test opens a new file in its own folder.
struct UserDefaultStore : ::testing::Test {
    void SetUp() override { engine::FileUtils::getInstance()->setWritablePath(writable()); }
    void TearDown() override {
        UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    // Ends in a slash because storePath() appends the file name directly.
    std::string writable() const { return (temp.path() / "writable").string() + "/"; }
    std::string storePath() const { return writable() + UserDefault::FILE_NAME; }
    UserDefault* store() { return UserDefault::getInstance(); }
    // Pointers from earlier store() or restarted() calls dangle after this, so tests go on with
    // the returned one.
    UserDefault* restarted() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    std::string fileContent(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Sizes of this string are used as cut offsets into the raw file, so it has to begin with the
    // file's first byte.
    std::string fileRecords() const { return testsupport::storeRecords(storePath()); }
    std::size_t recordsSize() const { return fileRecords().size(); }
    // Callers close the store first; an open instance would go on working with a file that was
    // changed under it.
    void replaceStore(const std::string& content) const {
        std::ofstream out(storePath(), std::ios::binary | std::ios::trunc);
        out << content;
    }
    // Finds copies by the mark in their name and returns full paths, in no particular order. The
    // writable folder must exist, or the iterator throws.
    std::vector<std::string> keptAside() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(writable())) {
            std::string name = entry.path().filename().string();
            if (name.find(".damaged-") != std::string::npos) names.push_back(entry.path().string());
        }
        return names;
    }

    // Runs the probe helper with the writable path and `args`; returns its output and sets `status`.
    std::string runProbe(const std::vector<std::string>& args, int& status) const {
        int pipeEnds[2];
        // On failure `status` keeps the caller's value; the -1 it starts with does not count as a
        // normal exit.
        if (pipe(pipeEnds) != 0) return "";
        pid_t pid = spawnProbe(args, pipeEnds);
        std::string output;
        char buffer[4096];
        // The output is read to its end before waitpid. The other way round, a probe that fills
        // the pipe would block on its write while the test waits for it to exit.
        ssize_t count;
        while ((count = read(pipeEnds[0], buffer, sizeof(buffer))) > 0) output.append(buffer, count);
        close(pipeEnds[0]);
        waitpid(pid, &status, 0);
        return output;
    }

    // Takes over the write end of the pipe and closes it here; the caller keeps the read end and
    // has to wait for the process.
    pid_t spawnProbe(const std::vector<std::string>& args, int pipeEnds[2]) const {
        std::vector<std::string> words{USER_DEFAULT_PROBE, writable()};
        words.insert(words.end(), args.begin(), args.end());
        // These pointers lead into `words`, so they are taken only once that vector is complete,
        // as growing it could move the strings. The list ends with a null pointer, as exec
        // requires.
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The probe's stdout becomes the write end. It does not need the read end, and holding it
        // would keep the pipe alive after the test closed its own.
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        pid_t pid = -1;
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // While the parent held a write end, read() would never report the end of the output, even
        // after the probe had exited.
        close(pipeEnds[1]);
        return pid;
    }

    testsupport::TempDir temp;
};

}  // namespace

TEST_F(UserDefaultStore, ValuesOfEveryTypeSurviveARestart) {
    // The length is given because a plain C string would stop at the first nul. 18 takes in the
    // literal's own terminator, so the value has a nul in the middle and one at the end.
    const std::string binary("nul\0byte\nnewline\xFF", 18);
    store()->setBoolForKey("on", true);
    store()->setBoolForKey("off", false);
    store()->setIntegerForKey("credits", 25);
    // The smallest int, written this way because 2147483648 does not fit an int literal.
    store()->setIntegerForKey("negative", -2147483647 - 1);
    store()->setStringForKey("packs", "{\"main\":{\"answered\":3}}");
    store()->setStringForKey("empty", "");
    store()->setStringForKey("binary", binary);
    store()->setStringForKey("key with\nnewline", "v");
    store()->setStringForKey("", "empty key");
    // A second value for the same key: after the restart the later one must win.
    store()->setIntegerForKey("credits", 26);

    UserDefault* reopened = restarted();
    EXPECT_TRUE(reopened->getBoolForKey("on", false));
    EXPECT_FALSE(reopened->getBoolForKey("off", true));
    EXPECT_EQ(reopened->getIntegerForKey("credits"), 26);
    EXPECT_EQ(reopened->getIntegerForKey("negative"), -2147483647 - 1);
    EXPECT_EQ(reopened->getStringForKey("packs"), "{\"main\":{\"answered\":3}}");
    // A stored empty string is a value, so the default must not replace it.
    EXPECT_EQ(reopened->getStringForKey("empty", "default"), "");
    EXPECT_EQ(reopened->getStringForKey("binary"), binary);
    EXPECT_EQ(reopened->getStringForKey("key with\nnewline"), "v");
    EXPECT_EQ(reopened->getStringForKey(""), "empty key");
    EXPECT_TRUE(std::filesystem::is_regular_file(storePath()));
}

TEST_F(UserDefaultStore, MissingKeysGiveTheDefault) {
    EXPECT_TRUE(store()->getBoolForKey("isFirstRun", true));
    EXPECT_EQ(store()->getIntegerForKey("credits", 10), 10);
    EXPECT_EQ(store()->getStringForKey("languageCode", "en"), "en");
    EXPECT_FALSE(store()->hasKey("credits"));
}

TEST_F(UserDefaultStore, AGetOfAnotherTypeConvertsTheTextFormOrGivesTheDefault) {
    struct Case {
        const char* what;
        // Plain function pointers suffice, as the lambdas capture nothing. Each case overwrites
        // the same key, so a value of one type also replaces one of another.
        void (*set)(UserDefault*);
        bool asBool;
        int asInteger;
        std::string asString;
    };
    const Case cases[] = {
        {"bool true", [](UserDefault* s) { s->setBoolForKey("k", true); }, true, 1, "true"},
        {"bool false", [](UserDefault* s) { s->setBoolForKey("k", false); }, false, 0, "false"},
        {"integer", [](UserDefault* s) { s->setIntegerForKey("k", 42); }, true, 42, "42"},
        {"integer zero", [](UserDefault* s) { s->setIntegerForKey("k", 0); }, false, 0, "0"},
        {"numeric text", [](UserDefault* s) { s->setStringForKey("k", "-7"); }, true, -7, "-7"},
        {"true text", [](UserDefault* s) { s->setStringForKey("k", "true"); }, true, 1, "true"},
        {"other text", [](UserDefault* s) { s->setStringForKey("k", "12 apples"); }, true, 99, "12 apples"},
        {"huge number text", [](UserDefault* s) { s->setStringForKey("k", "99999999999"); }, true, 99, "99999999999"},
    };
    for (const auto& c : cases) {
        c.set(store());
        // The default for bool is true, so "other text" shows that it falls back rather than converting.
        EXPECT_EQ(store()->getBoolForKey("k", true), c.asBool) << c.what;
        // No case stores 99, so getting it back means the default was used: "12 apples" is not a
        // number as a whole, and 99999999999 does not fit an int.
        EXPECT_EQ(store()->getIntegerForKey("k", 99), c.asInteger) << c.what;
        EXPECT_EQ(store()->getStringForKey("k", "default"), c.asString) << c.what;
    }
}

TEST_F(UserDefaultStore, ADeletedKeyStaysDeletedAfterARestart) {
    store()->setIntegerForKey("credits", 5);
    store()->setStringForKey("name", "x");
    // The deletion has to reach the file as well; otherwise the earlier set would be read back on
    // the restart. Deleting a key that was never set does nothing.
    store()->deleteValueForKey("credits");
    store()->deleteValueForKey("never-set");
    EXPECT_EQ(store()->getIntegerForKey("credits", -1), -1);
    UserDefault* reopened = restarted();
    EXPECT_FALSE(reopened->hasKey("credits"));
    EXPECT_EQ(reopened->getStringForKey("name"), "x");
}

TEST_F(UserDefaultStore, ASecondProcessReadsWhatTheFirstStoredAndTheOtherWayRound) {
    store()->setStringForKey("languageCode", "pt");
    int status = -1;
    // The probe reads while this process still has the store open, so the value must be in the
    // file as soon as the set returns.
    EXPECT_EQ(runProbe({"get", "languageCode"}, status), "pt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Closed so that the store() below opens the file anew and sees what the probe added.
    UserDefault::destroyInstance();
    runProbe({"set", "countryCode", "BR"}, status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(store()->getStringForKey("countryCode"), "BR");
    EXPECT_EQ(store()->getStringForKey("languageCode"), "pt");
}

TEST_F(UserDefaultStore, AWriterKilledInTheMiddleOfSetsLeavesEveryFinishedValueReadable) {
    store();  // the store file exists before the writer starts
    UserDefault::destroyInstance();
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t pid = spawnProbe({"loop"}, pipeEnds);
    ASSERT_GT(pid, 0);

    // Enough rounds that the writer has compacted the file at least twice.
    int lastRound = -1;
    std::string pending;
    char buffer[4096];
    // Round numbers start at 0, so this waits for at least 301 rounds of some 8000 bytes each. The
    // probe prints a number only after its round is stored, which makes each printed round one
    // that must be readable.
    while (lastRound < 300) {
        ssize_t count = read(pipeEnds[0], buffer, sizeof(buffer));
        ASSERT_GT(count, 0) << "the writer stopped early";
        pending.append(buffer, count);
        std::size_t end;
        // A read can end inside a number, so only full lines are parsed: "12\n1" gives 12 and
        // leaves "1" for the next read.
        while ((end = pending.find('\n')) != std::string::npos) {
            lastRound = std::stoi(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    // SIGKILL cannot be caught, so the probe gets no chance to flush or close anything.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    testsupport::LogCapture log;
    UserDefault* reopened = store();
    for (int round = 0; round <= lastRound; ++round) {
        ASSERT_EQ(reopened->getStringForKey(probe::roundKey(round).c_str()), probe::roundValue(round)) << round;
    }
    // The writer may have got further than the last number read, so these are lower bounds. Round
    // 300 leaves at least 300 * 4 + 3 = 1203 in "scratch".
    EXPECT_GE(reopened->getIntegerForKey("lastRound", -1), lastRound);
    EXPECT_GE(reopened->getIntegerForKey("scratch", -1), lastRound * 4 + 3);
    EXPECT_FALSE(log.contains("damaged"));
    // Neither a temporary file of a compaction nor a copy of a damaged store may remain.
    for (const auto& entry : std::filesystem::directory_iterator(writable())) {
        EXPECT_EQ(entry.path().filename(), UserDefault::FILE_NAME) << "left behind: " << entry.path();
    }
}

TEST_F(UserDefaultStore, ATempFileOfAnInterruptedCompactionIsRemovedOnOpen) {
    store()->setStringForKey("kept", "yes");
    UserDefault::destroyInstance();
    std::ofstream(storePath() + ".tmp-Ab12Cd", std::ios::binary) << "brivo-user-defaults 1\n";
    // It has the same ending but does not start with the store's name, so the cleanup must leave
    // it alone.
    std::ofstream(writable() + "other.tmp-Ab12Cd", std::ios::binary) << "not ours";
    EXPECT_EQ(store()->getStringForKey("kept"), "yes");
    EXPECT_FALSE(std::filesystem::exists(storePath() + ".tmp-Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(writable() + "other.tmp-Ab12Cd"));
}

TEST_F(UserDefaultStore, ATornLastRecordIsDroppedAndLaterSetsStillLand) {
    store()->setStringForKey("kept", "yes");
    // `before` and `after` enclose exactly the record of "torn", so each cut between them leaves
    // the first record whole.
    std::size_t before = recordsSize();
    store()->setStringForKey("torn", std::string(100, 't'));
    std::size_t after = recordsSize();
    UserDefault::destroyInstance();
    const std::string whole = fileContent(storePath());

    // The header "s 4 100 ", 8 checksum digits and a newline take 17 bytes. The cuts thus fall
    // after the type letter, inside the lengths, 3 bytes into the key, inside the value, and just
    // before the final newline.
    for (std::size_t cut : {before + 1, before + 5, before + 20, (before + after) / 2, after - 1}) {
        replaceStore(whole.substr(0, cut));
        testsupport::LogCapture log;
        UserDefault* reopened = restarted();
        EXPECT_EQ(reopened->getStringForKey("kept"), "yes") << cut;
        EXPECT_FALSE(reopened->hasKey("torn")) << cut;
        EXPECT_TRUE(log.contains("unfinished")) << cut;
        // Opening cuts the torn bytes off the file. If they stayed, the next record would be
        // appended to half a record and could not be read.
        EXPECT_EQ(recordsSize(), before) << cut;

        reopened->setStringForKey("later", "landed");
        EXPECT_EQ(restarted()->getStringForKey("later"), "landed") << cut;
        UserDefault::destroyInstance();
    }
    // An unfinished end is what an interrupted write leaves behind, so no copy is made, unlike for
    // a damaged record.
    EXPECT_TRUE(keptAside().empty());
}

TEST_F(UserDefaultStore, ADamagedRecordKeepsACopyOfTheFileAndEveryValueAroundIt) {
    const int count = 16;
    // Adding 100 gives every key three digits, so no key is the beginning of another and the
    // searches below find one record each.
    auto key = [](int i) { return "key" + std::to_string(100 + i); };
    for (int i = 0; i < count; ++i) store()->setStringForKey(key(i).c_str(), "value" + std::to_string(i));
    UserDefault::destroyInstance();
    // Offsets are searched in these intact bytes, not in the copy being damaged. With a payload at
    // p, the header's newline is at p - 1, so searching back from p - 2 finds the end of the
    // previous record, and one past that is the header's start.
    const std::string whole = fileContent(storePath());
    // Where the record of key(i) starts, and where its payload (key, value, newline) starts.
    auto recordStart = [&](int i) { return whole.rfind('\n', whole.find(key(i) + "value") - 2) + 1; };
    auto payloadStart = [&](int i) { return whole.find(key(i) + "value"); };
    auto expectAllBut = [&](UserDefault* reopened, int damaged, const char* what) {
        for (int i = 0; i < count; ++i) {
            if (i == damaged) {
                EXPECT_FALSE(reopened->hasKey(key(i).c_str())) << what;
            } else {
                EXPECT_EQ(reopened->getStringForKey(key(i).c_str()), "value" + std::to_string(i)) << what << " " << i;
            }
        }
    };

    struct Case {
        const char* what;
        int damaged;
        std::function<void(std::string&)> damage;
    };
    // The lost record end is the newline just before record 10, so record 9 is the damaged one and
    // record 10 must still be found. The last case hits the end of the file but leaves the record
    // complete, so it must count as damaged and not as unfinished.
    const Case cases[] = {
        {"a flipped bit in a key", 3, [&](std::string& bytes) { bytes[payloadStart(3) + 1] ^= 0x20; }},
        {"a value length claiming more than the file holds", 3,
         [&](std::string& bytes) {
             bytes.replace(recordStart(3), 5, "s 6 9999999");  // value length 6 became one past the end of the file
         }},
        {"a key length claiming less", 5, [&](std::string& bytes) { bytes[recordStart(5) + 2] = '2'; }},
        {"a garbled header", 7, [&](std::string& bytes) { bytes[recordStart(7)] = 'x'; }},
        {"a lost record end", 9, [&](std::string& bytes) { bytes[recordStart(10) - 1] = '#'; }},
        {"a damaged last record", count - 1, [&](std::string& bytes) { bytes[payloadStart(count - 1)] ^= 0x01; }},
    };
    for (const auto& c : cases) {
        std::string damaged = whole;
        c.damage(damaged);
        replaceStore(damaged);

        testsupport::LogCapture log;
        UserDefault* reopened = restarted();
        expectAllBut(reopened, c.damaged, c.what);
        EXPECT_TRUE(log.contains("damaged record")) << c.what;
        EXPECT_FALSE(log.contains("unfinished")) << c.what;
        std::vector<std::string> aside = keptAside();
        ASSERT_EQ(aside.size(), 1u) << c.what;
        // The copy must hold the bytes as they were before recovery rewrote anything.
        EXPECT_EQ(fileContent(aside[0]), damaged) << c.what;

        // What was recovered is in the store itself now: a later start reads it without damage.
        reopened->setStringForKey("later", "landed");
        // A second capture, so that the message about damage from the first opening is not counted
        // for this one.
        testsupport::LogCapture again;
        reopened = restarted();
        expectAllBut(reopened, c.damaged, c.what);
        EXPECT_EQ(reopened->getStringForKey("later"), "landed") << c.what;
        EXPECT_FALSE(again.contains("damaged")) << c.what;
        UserDefault::destroyInstance();
        // Removed so that the next case again finds exactly one copy.
        std::filesystem::remove(aside[0]);
    }
}

TEST_F(UserDefaultStore, AStoreThatCannotBeReadIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& path);
    };
    // "brivo-us" is only the beginning of the store's first line. The folder case puts a directory
    // that is not empty in the place of the file, so it can be neither read nor simply
    // overwritten.
    const Case cases[] = {
        {"foreign file",
         [](const std::string& path) { std::ofstream(path, std::ios::binary) << "<?xml version=\"1.0\"?><junk/>"; }},
        {"half a header", [](const std::string& path) { std::ofstream(path, std::ios::binary) << "brivo-us"; }},
        {"a folder", [](const std::string& path) { std::filesystem::create_directories(path + "/inner"); }},
    };
    for (const auto& c : cases) {
        // The folder does not exist yet for the first case and is removed after each one, and the
        // damage needs it to write into.
        std::filesystem::create_directories(writable());
        c.damage(storePath());
        testsupport::LogCapture log;
        UserDefault* reopened = restarted();
        EXPECT_FALSE(reopened->hasKey("anything")) << c.what;
        EXPECT_TRUE(log.contains("kept it as")) << c.what;
        EXPECT_EQ(keptAside().size(), 1u) << c.what;

        // The name must be free again, so that a new store can be written and reopened there.
        reopened->setIntegerForKey("credits", 3);
        EXPECT_EQ(restarted()->getIntegerForKey("credits"), 3) << c.what;
        UserDefault::destroyInstance();
        std::filesystem::remove_all(writable());
    }
}

TEST_F(UserDefaultStore, CompactionShrinksTheFileAndKeepsEveryValue) {
    // A compaction comes once enough has been appended since the last one: the bytes of large values, or the
    // records of small ones.
    const std::string large(20000, 'v');
    const auto setLarge = [&](int i) { store()->setStringForKey("last", large + std::to_string(i)); };
    // Groups of eight small records reach the limit by number of records, while the large values
    // reach it by bytes.
    const auto setGroupOfEight = [&](int i) {
        store()->writeGroup([&] {
            for (int key = 0; key < 7; ++key) store()->setIntegerForKey(("other" + std::to_string(key)).c_str(), i);
            store()->setStringForKey("last", std::to_string(i));
        });
    };
    struct Case {
        const char* what;
        std::function<void(int)> round;
        int rounds;
        std::string last;
        std::size_t uncompactedSize;
    };
    // The sizes are what the rounds would append without compaction: 40 * 20000 = 800000 bytes,
    // and 600 * 8 records at 20 bytes each = 96000. The file must end below half of that.
    const Case cases[] = {
        {"large values", setLarge, 40, large + "39", 40 * large.size()},
        {"small records in groups", setGroupOfEight, 600, "599", 600 * 8 * 20},
    };
    for (const Case& c : cases) {
        // Written once before all the rounds, "stays" has to be carried over by each compaction,
        // and the deleted key must not come back through one.
        store()->setStringForKey("stays", "here");
        store()->setStringForKey("goes", "away");
        store()->deleteValueForKey("goes");
        for (int i = 0; i < c.rounds; ++i) c.round(i);
        EXPECT_LT(recordsSize(), c.uncompactedSize / 2) << c.what;

        UserDefault* reopened = restarted();
        EXPECT_EQ(reopened->getStringForKey("last"), c.last) << c.what;
        EXPECT_EQ(reopened->getStringForKey("stays"), "here") << c.what;
        EXPECT_FALSE(reopened->hasKey("goes")) << c.what;
        for (const auto& entry : std::filesystem::directory_iterator(writable())) {
            EXPECT_EQ(entry.path().filename(), UserDefault::FILE_NAME) << "left behind: " << entry.path();
        }
        UserDefault::destroyInstance();
        std::filesystem::remove_all(writable());
    }
}

TEST_F(UserDefaultStore, SetsTheDiskRefusedLandWithTheNextSetOnceItAcceptsAgain) {
    store()->setIntegerForKey("credits", 30);
    store()->setStringForKey("name", "Ana");
    // The store file may not grow: every append fails as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    rlimit unlimited{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    // Only the soft limit is lowered. A process may raise that again up to the hard limit without
    // privileges, which the restore below depends on.
    rlimit full = unlimited;
    full.rlim_cur = recordsSize();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    testsupport::LogCapture log;
    // The refused changes, two sets and a deletion, are kept in memory only.
    store()->setIntegerForKey("credits", 31);
    store()->setBoolForKey("needToSyncPacks", true);
    store()->deleteValueForKey("name");
    EXPECT_TRUE(log.contains("cannot write"));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &unlimited), 0);

    // The same value again, as a caller retrying it would set it.
    store()->setBoolForKey("needToSyncPacks", true);

    UserDefault* reopened = restarted();
    EXPECT_EQ(reopened->getIntegerForKey("credits"), 31);
    EXPECT_TRUE(reopened->getBoolForKey("needToSyncPacks", false));
    EXPECT_FALSE(reopened->hasKey("name"));
}

TEST_F(UserDefaultStore, AnUnwritableFolderKeepsValuesForTheRunAndLogs) {
    // A plain file as the parent makes creating the folder fail even for root, whom permission
    // bits would not stop.
    temp.write("blocker", "a plain file where the writable folder should be");
    engine::FileUtils::getInstance()->setWritablePath((temp.path() / "blocker" / "writable").string());
    testsupport::LogCapture log;
    store()->setIntegerForKey("credits", 7);
    EXPECT_EQ(store()->getIntegerForKey("credits"), 7);
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(UserDefaultStore, AGroupIsReadableAtOnceAndLandsAsOneRecord) {
    store()->setIntegerForKey("score", 100);
    store()->setStringForKey("old", "gone soon");
    const std::size_t before = recordsSize();
    store()->writeGroup([&] {
        store()->setIntegerForKey("score", 200);
        EXPECT_EQ(store()->getIntegerForKey("score"), 200);
        // An inner group joins the outer one: its end writes nothing, and its value lands in the
        // same record.
        store()->writeGroup([&] { store()->setIntegerForKey("credits", 31); });
        store()->setIntegerForKey("score", 300);
        store()->deleteValueForKey("old");
        // Nothing reaches the file before the outermost group ends.
        EXPECT_EQ(recordsSize(), before);
    });
    const std::string tail = fileRecords().substr(before);
    // The position argument 0 turns rfind into a test for how the tail begins. A second group
    // would show as a line starting with "g ", which the next check rules out.
    EXPECT_EQ(tail.rfind("g 0 ", 0), 0u) << tail;
    EXPECT_EQ(tail.find("\ng "), std::string::npos) << "one record: " << tail;

    UserDefault* reopened = restarted();
    // Of the two values set inside the group, the later one wins on reading.
    EXPECT_EQ(reopened->getIntegerForKey("score"), 300);
    EXPECT_EQ(reopened->getIntegerForKey("credits"), 31);
    EXPECT_FALSE(reopened->hasKey("old"));
}

TEST_F(UserDefaultStore, ACrashInsideAGroupRecordKeepsNoneOfTheGroup) {
    store()->setIntegerForKey("score", 100);
    store()->setIntegerForKey("credits", 30);
    const std::size_t before = recordsSize();
    store()->writeGroup([&] {
        store()->setIntegerForKey("score", 200);
        store()->setIntegerForKey("credits", 31);
        store()->setStringForKey("packs", "{\"main\":{\"1\":1}}");
    });
    const std::size_t after = recordsSize();
    UserDefault::destroyInstance();
    const std::string whole = fileContent(storePath());

    struct Case {
        std::string what;
        std::string content;
    };
    std::vector<Case> cases;
    // Every length short of the whole group is tried. Starting at `before` itself would leave no
    // torn record, and ending at `after` would leave the group complete.
    for (std::size_t cut = before + 1; cut < after; ++cut)
        cases.push_back({"cut at " + std::to_string(cut), whole.substr(0, cut)});
    std::string flipped = whole;
    // The search starts at `before` because "credits" also occurs in an earlier record, which must
    // stay intact.
    flipped[whole.find("credits", before) + 2] ^= 0x01;
    cases.push_back({"a flipped bit inside the group", flipped});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        replaceStore(c.content);
        testsupport::LogCapture log;
        UserDefault* reopened = restarted();
        // The old values must hold even where some records inside the group are whole: a group
        // counts completely or not at all.
        EXPECT_EQ(reopened->getIntegerForKey("score"), 100);
        EXPECT_EQ(reopened->getIntegerForKey("credits"), 30);
        EXPECT_FALSE(reopened->hasKey("packs"));
        UserDefault::destroyInstance();
    }
    // The intact file gives the new value, which shows that the old ones above come from the
    // damage alone.
    replaceStore(whole);
    EXPECT_EQ(restarted()->getIntegerForKey("credits"), 31);
}

TEST_F(UserDefaultStore, AGroupWhoseInnerRecordsDoNotReadIsDamaged) {
    store()->setStringForKey("kept", "yes");
    UserDefault::destroyInstance();
    // Taken as records, so that the made-up group follows directly after the last one.
    const std::string intact = fileRecords();
    // Outer checksums are right; what they hold is not a sequence of whole records.
    const auto group = [](const std::string& records) {
        // The checksum covers the type and lengths joined to the content, without the space and
        // newline around the checksum. For "garbage" the result is "g 0 7 ", eight hex digits, a
        // newline, the seven bytes and a closing newline.
        const std::string lengths = "g 0 " + std::to_string(records.size());
        char crc[16];
        std::snprintf(crc, sizeof crc, " %08lx\n",
                      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>((lengths + records).data()),
                            static_cast<uInt>(lengths.size() + records.size())));
        return lengths + crc + records + "\n";
    };
    // In turn: a capital S where string records have a small one, an inner checksum that does not
    // match, no record at all, and a group inside a group.
    for (const std::string& records : {std::string("S 1 1 00000000\nab\n"), std::string("s 1 1 00000000\nab\n"),
                                       std::string("garbage"), group("")}) {
        SCOPED_TRACE(records);
        replaceStore(intact + group(records));
        testsupport::LogCapture log;
        UserDefault* reopened = restarted();
        EXPECT_EQ(reopened->getStringForKey("kept"), "yes");
        // With lengths 1 and 1, the content "ab" would set key "a" to "b" if either of the first
        // two records were accepted.
        EXPECT_FALSE(reopened->hasKey("a"));
        EXPECT_TRUE(log.contains("damaged record"));
        UserDefault::destroyInstance();
    }
}
