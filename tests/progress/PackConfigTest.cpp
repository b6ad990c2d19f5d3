/*
 * Writes small config.xml files for named packs, loads them through PackConfig and checks which
 * fields change. PackConfig is one shared object, so a second load in a test works on top of the
 * first, and several tests rely on that to show what survives. Each test builds its files with
 * writeConfig and then reads them with loadPack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFolders.h"
#include "LogCapture.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"

namespace {

class PackConfigTest : public ::testing::Test {
protected:
    // Supplies the root element, so `body` holds only what goes inside it.
    void writeConfig(const std::string& pack, const std::string& body) {
        folders.writeAsset("packs/" + pack + "/config.xml", "<config>" + body + "</config>");
    }

    // The pack is chosen through the session, which must be set before the load because
    // loadWithCurrentPack takes no name. The reference is to the shared object, so a later
    // loadPack changes what an earlier reference shows.
    PackConfig& loadPack(const std::string& pack) {
        Session::getInstance()->currentPack = pack;
        PackConfig* config = PackConfig::getInstance();
        config->loadWithCurrentPack();
        return *config;
    }

    // A fixture is built anew for each test, so this object is too.
    testsupport::GameFolders folders;
};

const char* const ANDROID_UNITS =
    "<android>"
    "<item name=\"mopubBanner\" value=\"banner-a\"/>"
    "<item name=\"mopubInterstitial\" value=\"interstitial-a\"/>"
    "<item name=\"mopubBannerTablet\" value=\"banner-tablet-a\"/>"
    "<item name=\"mopubInterstitialTablet\" value=\"interstitial-tablet-a\"/>"
    "</android>";

const char* const COLOURS =
    "<item name=\"bgColor_levels_1\" value=\"0334cb\"/>"
    "<item name=\"bgColor_levels_2\" value=\"112233\"/>"
    "<item name=\"bgColor_play_1\" value=\"445566\"/>"
    "<item name=\"bgColor_play_2\" value=\"778899\"/>";

}  // namespace

TEST_F(PackConfigTest, ReadsTheQuestionCountColoursAndUnits) {
    writeConfig("main", std::string("<item name=\"levelsCount\" value=\"540\"/>") + COLOURS + ANDROID_UNITS);
    PackConfig& config = loadPack("main");
    EXPECT_EQ(config.levelsCount, 540);
    EXPECT_EQ(config.bgColor_levels_1, "0334cb");
    EXPECT_EQ(config.bgColor_levels_2, "112233");
    EXPECT_EQ(config.bgColor_play_1, "445566");
    EXPECT_EQ(config.bgColor_play_2, "778899");
    EXPECT_EQ(config.mopubBanner, "banner-a");
    EXPECT_EQ(config.mopubInterstitial, "interstitial-a");
    EXPECT_EQ(config.mopubBannerTablet, "banner-tablet-a");
    EXPECT_EQ(config.mopubInterstitialTablet, "interstitial-tablet-a");
}

// Pack b replaces the question count, 100 with 540, but has no android element, so the units read
// from pack a stay.
TEST_F(PackConfigTest, APackWithoutUnitsKeepsThoseOfThePackBefore) {
    writeConfig("a", std::string("<item name=\"levelsCount\" value=\"100\"/>") + ANDROID_UNITS);
    writeConfig("b", std::string("<item name=\"levelsCount\" value=\"540\"/>") + COLOURS);
    loadPack("a");
    PackConfig& config = loadPack("b");
    EXPECT_EQ(config.levelsCount, 540);
    EXPECT_EQ(config.bgColor_play_2, "778899");
    EXPECT_EQ(config.mopubBanner, "banner-a");
    EXPECT_EQ(config.mopubInterstitialTablet, "interstitial-tablet-a");
}

TEST_F(PackConfigTest, NamesMustMatchExactly) {
    // Near misses in case, spacing and spelling, plus a unit name outside android. They come after
    // the correct item, so a loose match would overwrite 540 with 7.
    const char* const names[] = {"LevelsCount",  "levelscount",  "levelsCount ",
                                 " levelsCount", "levelsCounts", "mopubBanner"};
    std::string body = "<item name=\"levelsCount\" value=\"540\"/>";
    for (const char* name : names) body += std::string("<item name=\"") + name + "\" value=\"7\"/>";
    // The reverse case: inside android a wrongly cased unit name is ignored, and levelsCount
    // doesn't count there, so 8 is not taken.
    body += "<android><item name=\"MopubBanner\" value=\"wrong\"/><item name=\"levelsCount\" value=\"8\"/></android>";
    writeConfig("main", body);
    PackConfig& config = loadPack("main");
    EXPECT_EQ(config.levelsCount, 540);
    // Unit names count only inside "android".
    EXPECT_EQ(config.mopubBanner, "");
}

// Elements are recognised by their name attribute, whatever the tag, and are applied in file
// order: 100 is read first and 250 replaces it.
TEST_F(PackConfigTest, AnyTagWorksAndTheLaterElementWins) {
    writeConfig("main",
                "<value name=\"levelsCount\" value=\"100\"/><x name=\"levelsCount\" value=\"250\"/>"
                "<android><y name=\"mopubBanner\" value=\"first\"/><z name=\"mopubBanner\" value=\"second\"/>"
                "</android>");
    PackConfig& config = loadPack("main");
    EXPECT_EQ(config.levelsCount, 250);
    EXPECT_EQ(config.mopubBanner, "second");
}

TEST_F(PackConfigTest, MissingAttributesReadAsEmpty) {
    writeConfig("main",
                std::string(COLOURS) + "<item name=\"bgColor_play_1\"/><item name=\"levelsCount\" value=\"abc\"/>");
    PackConfig& config = loadPack("main");
    EXPECT_EQ(config.bgColor_play_1, "");
    EXPECT_EQ(config.bgColor_play_2, "778899");
    EXPECT_EQ(config.levelsCount, 0);
}

TEST_F(PackConfigTest, AnUnreadableFileIsLoggedAndChangesNothing) {
    writeConfig("main", std::string("<item name=\"levelsCount\" value=\"540\"/>") + COLOURS + ANDROID_UNITS);
    loadPack("main");
    // Capturing starts after the good load, so the message found below comes from the missing
    // pack.
    testsupport::LogCapture log;
    PackConfig& config = loadPack("missing");
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "cannot load xmlfile by path [packs/missing/config.xml]"),
              log.lines.end());
    EXPECT_EQ(config.levelsCount, 540);
    EXPECT_EQ(config.bgColor_levels_1, "0334cb");
    EXPECT_EQ(config.mopubBanner, "banner-a");
}

TEST_F(PackConfigTest, AFileThatIsNotXmlChangesNothing) {
    writeConfig("main", "<item name=\"levelsCount\" value=\"540\"/>");
    loadPack("main");
    // The text holds a different count, 100, so the 540 expected below shows that nothing was
    // taken from it.
    folders.writeAsset("packs/broken/config.xml", "levelsCount=100");
    EXPECT_EQ(loadPack("broken").levelsCount, 540);
}
