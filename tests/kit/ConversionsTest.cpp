/*
 * Checks the small text conversions, above all what they return for malformed, short or oversized
 * input, where they give a defined value instead of failing.
 */
#include <gtest/gtest.h>

#include <climits>

#include "kit/Conversions.h"

using kit::split;

TEST(Conversions, NumbersFormatAndParseLikeTheCLibrary) {
    EXPECT_EQ(kit::intToStr(-42), "-42");
    EXPECT_EQ(kit::floatToStr(0.5f), "0.50");
    EXPECT_EQ(kit::strToInt("  17abc"), 17);
    EXPECT_EQ(kit::strToInt("-3"), -3);
    EXPECT_EQ(kit::strToInt("abc"), 0);
    EXPECT_EQ(kit::strToInt(""), 0);
    // Too large a number is clamped to the int range. Where long has 64 bits, strtol would still
    // return it whole, and a plain cast would cut it to an unrelated value.
    EXPECT_EQ(kit::strToInt("99999999999"), INT_MAX);
    EXPECT_EQ(kit::strToInt("-99999999999"), INT_MIN);
    EXPECT_FLOAT_EQ(kit::strToFloat(" 2.5x"), 2.5f);
    EXPECT_FLOAT_EQ(kit::strToFloat("x"), 0.0f);
}

TEST(Conversions, ColoursReadSixHexDigits) {
    EXPECT_EQ(kit::strToColor3B("0334cb"), engine::Color3B(3, 52, 203));
    EXPECT_EQ(kit::strToColor3B("FFFFFF"), engine::Color3B::WHITE);
    // A bad pair counts as 0 without spoiling the others: 34 is 52 and cb is 203. A text that is
    // too short gives black as a whole, not (3, 0, 0).
    EXPECT_EQ(kit::strToColor3B("zz34cb"), engine::Color3B(0, 52, 203));
    EXPECT_EQ(kit::strToColor3B("03"), engine::Color3B::BLACK);
}

TEST(Conversions, Vec3ReadsThreeCommaSeparatedNumbers) {
    EXPECT_EQ(kit::strToVec3("1,0.5,-2"), engine::Vec3(1, 0.5f, -2));
    EXPECT_EQ(kit::strToVec3("4"), engine::Vec3(4, 0, 0));
}

TEST(Conversions, SplitKeepsInnerEmptyPiecesButNoTrailingOne) {
    EXPECT_EQ(split("12;507;3110", ';'), (std::vector<std::string>{"12", "507", "3110"}));
    EXPECT_EQ(split("a;;b;", ';'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(split("", ';').empty());
    EXPECT_EQ(split("solo", ';'), (std::vector<std::string>{"solo"}));
}
