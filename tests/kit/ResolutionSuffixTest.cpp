/*
 * Checks where the resolution suffix goes in a file name. The suffix is one value for the whole
 * process, so each row sets its own before asking for the name.
 */
#include <gtest/gtest.h>

#include "kit/ResolutionSuffix.h"

namespace {

struct Case {
    const char* suffix;
    const char* fileName;
    const char* expected;
    // Names the case in test listings.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << '"' << c.suffix << "\" in " << c.fileName; }
};

class ResolutionSuffixInsertion : public ::testing::TestWithParam<Case> {};

TEST_P(ResolutionSuffixInsertion, GoesBeforeTheExtensionOfTheFileName) {
    kit::setResolutionSuffix(GetParam().suffix);
    EXPECT_EQ(kit::withResolutionSuffix(GetParam().fileName), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ResolutionSuffixInsertion,
    ::testing::Values(Case{"-midres", "my assets/images/progressBar1.png", "my assets/images/progressBar1-midres.png"},
                      Case{"-lowres", "fonts/bebasneue.fnt", "fonts/bebasneue-lowres.fnt"},
                      Case{"", "my assets/images/logo.png", "my assets/images/logo.png"},
                      Case{"-midres", "sheet.v2.plist", "sheet.v2-midres.plist"},
                      Case{"-midres", "packs/theme.02/logo", "packs/theme.02/logo-midres"},
                      Case{"-lowres", "images/.png", "images/.png-lowres"}, Case{"-midres", "plain", "plain-midres"}));

}  // namespace

TEST(ResolutionSuffix, StartsEmptyAndKeepsTheLastValueSet) {
    // Holds only while no other test in the process has set a suffix before this one.
    EXPECT_EQ(kit::getResolutionSuffix(), "");
    kit::setResolutionSuffix("-lowres");
    kit::setResolutionSuffix("-midres");
    EXPECT_EQ(kit::getResolutionSuffix(), "-midres");
}
