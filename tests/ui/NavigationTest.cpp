/*
 * Checks the process-wide Navigation through navigation(), first with nothing installed and then
 * with a recording probe. The probe's overrides funnel into one list of strings, so a single
 * comparison covers the target, the argument and the order of the calls. The installed pointer is
 * state shared by the tests in this process: the first test needs it unset, and the second clears
 * it through kit::endProcessInstances().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "kit/ProcessInstances.h"
#include "ui/Navigation.h"

namespace {

// Records what the screens asked for.
struct ProbeNavigation : Navigation {
    void showHomeThroughLoader(float fade) override { record("home through loader", fade); }
    void showStoreThroughLoader(float fade) override { record("store through loader", fade); }
    bool showHome(float fade) override { return record("home", fade); }
    bool showStore(float fade) override { return record("store", fade); }
    bool showLevels(float fade) override { return record("levels", fade); }
    bool showEnd(float fade) override { return record("end", fade); }
    bool showPackLoader(float fade) override { return record("pack loader", fade); }
    bool showChallengeLoader(float fade) override { return record("challenge loader", fade); }
    bool showPlay(int level) override { return record("play", static_cast<float>(level)); }

    // Keeps one decimal of the number as an integer, so a fade of 0.5 is stored as "home 5" and
    // level 3 as "play 30". Returning true lets the bool overrides report success in the same
    // statement.
    bool record(const std::string& screen, float number) {
        calls.push_back(screen + " " + std::to_string(static_cast<int>(number * 10)));
        return true;
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST(Navigation, WithoutAnInstalledOneEveryCallLogsAndOpensNothing) {
    testsupport::LogCapture log;
    EXPECT_FALSE(navigation().showHome(1));
    EXPECT_FALSE(navigation().showPlay(2));
    navigation().showHomeThroughLoader(0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"no navigation is installed: home cannot be opened",
                                                   "no navigation is installed: the play scene cannot be opened",
                                                   "no navigation is installed: the first loader cannot be opened"}));
}

TEST(Navigation, TheInstalledOneTakesEveryCallUntilTheProcessInstancesEnd) {
    ProbeNavigation probe;
    Navigation::install(&probe);
    navigation().showHomeThroughLoader(1.0f);
    navigation().showStoreThroughLoader(0);
    EXPECT_TRUE(navigation().showHome(0.5f));
    EXPECT_TRUE(navigation().showStore(1.0f));
    EXPECT_TRUE(navigation().showLevels(0));
    EXPECT_TRUE(navigation().showEnd(1.0f));
    EXPECT_TRUE(navigation().showPackLoader(1.0f));
    EXPECT_TRUE(navigation().showChallengeLoader(1.0f));
    EXPECT_TRUE(navigation().showPlay(3));
    EXPECT_EQ(probe.calls,
              (std::vector<std::string>{"home through loader 10", "store through loader 0", "home 5", "store 10",
                                        "levels 0", "end 10", "pack loader 10", "challenge loader 10", "play 30"}));

    // The probe is still alive here, so its unchanged count of nine shows that the call after the
    // end no longer reaches it.
    kit::endProcessInstances();
    testsupport::LogCapture log;
    EXPECT_FALSE(navigation().showLevels(0));
    EXPECT_EQ(probe.calls.size(), 9u);
    EXPECT_TRUE(log.contains("no navigation is installed"));
}
