/*
 * Checks how XML attributes become typed values. A reader is built from an element and a location
 * text, and its methods take an attribute name and, where given, a default. An absent attribute
 * gives the default in silence; a malformed one gives the default too, but logs the location, the
 * element and the value. Texts also pass through macros and, for players, through translation.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "kit/ElementReader.h"
#include "kit/Macros.h"
#include "kit/TextResolver.h"

using kit::ElementReader;

namespace {

// The origin is not zero, so a percentage that forgets to add it gives a wrong result.
const kit::VisibleArea AREA{{10, 20}, {480, 320}};

class ElementReaderTest : public ::testing::Test {
protected:
    // The reader refers to a node inside the document, which is therefore a member and outlives
    // this call. Another read() replaces the content, so a reader from an earlier call must no
    // longer be used.
    ElementReader read(const char* xml) {
        document.load_string(xml);
        return ElementReader(document.first_child(), "screen.xml:3");
    }

    pugi::xml_document document;
    testsupport::LogCapture log;
};

struct Coordinates {
    const char* value;
    float x;
    float y;
    // Names the case in test listings.
    friend void PrintTo(const Coordinates& c, std::ostream* out) { *out << '"' << c.value << '"'; }
};

class ElementReaderPositions : public ::testing::TestWithParam<Coordinates> {};

TEST_P(ElementReaderPositions, MeasurePercentFromTheVisibleArea) {
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("sprite");
    element.append_attribute("pos") = GetParam().value;
    // The default (-1, -1) is not the result of a valid row, so getting it back means the value
    // was refused.
    engine::Vec2 position = ElementReader(element, "f.xml:1").position("pos", {-1, -1}, AREA);
    EXPECT_FLOAT_EQ(position.x, GetParam().x);
    EXPECT_FLOAT_EQ(position.y, GetParam().y);
}

// Percentages are measured from the area's origin: 50% of 480 is 240, plus 10 gives 250, and
// "100%-24" gives 20 + 320 - 24 = 316. Plain numbers are taken as they are, without the origin. A
// missing or third part, an unknown operator, or an operator with nothing behind it refuses the
// whole value.
INSTANTIATE_TEST_SUITE_P(Values, ElementReaderPositions,
                         ::testing::Values(Coordinates{"120,50", 120, 50}, Coordinates{"50%,50%", 250, 180},
                                           Coordinates{"0%,100%-24", 10, 316},
                                           Coordinates{" 25% + 3 , -4.5", 133, -4.5f}, Coordinates{"100%,0%", 490, 20},
                                           Coordinates{"120", -1, -1}, Coordinates{"a,b", -1, -1},
                                           Coordinates{"50%*2,1", -1, -1}, Coordinates{"50%-,1", -1, -1},
                                           Coordinates{"1,2,3", -1, -1}));

}  // namespace

TEST_F(ElementReaderTest, AbsentAttributesGiveTheDefaultsWithoutALogLine) {
    ElementReader reader = read("<sprite/>");
    EXPECT_EQ(reader.text("image", "none"), "none");
    EXPECT_EQ(reader.number("rotation", 7), 7);
    EXPECT_EQ(reader.integer("z", 2), 2);
    EXPECT_TRUE(reader.boolean("visible", true));
    EXPECT_EQ(reader.pair("anchor", {0.5f, 0.5f}), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(reader.size("size", {3, 4}, AREA), engine::Size(3, 4));
    EXPECT_EQ(reader.colour("color", {1, 2, 3, 4}), engine::Color4B(1, 2, 3, 4));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ElementReaderTest, ReadsEveryKindOfValue) {
    kit::Macros::set("lift", "20");
    // The x in the raw string's delimiter is needed because the text itself contains a closing
    // bracket followed by a quote, which would end a plain raw string too early.
    ElementReader reader = read(R"x(<label rotation="-12.5" z="3" visible="no" anchor="0,1" scale="2" size="50%,10" )x"
                                R"x(color="FEEE56" fill="00000080" value="moveby(0.3,0,##lift##)"/>)x");
    EXPECT_FLOAT_EQ(reader.number("rotation", 0), -12.5f);
    EXPECT_EQ(reader.integer("z", 0), 3);
    EXPECT_FALSE(reader.boolean("visible", true));
    EXPECT_EQ(reader.pair("anchor", {}), engine::Vec2(0, 1));
    // The third argument lets a single number stand for both axes. Without it, one number is a
    // mistake, as the anchor in the last test shows.
    EXPECT_EQ(reader.pair("scale", {}, true), engine::Vec2(2, 2));
    // A size takes 50% of 480 = 240 without adding the origin, unlike a position.
    EXPECT_EQ(reader.size("size", {}, AREA), engine::Size(240, 10));
    // Six digits give an opaque colour with alpha 255; eight digits carry their own alpha, here
    // hex 80 = 128.
    EXPECT_EQ(reader.colour("color", {}), engine::Color4B(254, 238, 86, 255));
    EXPECT_EQ(reader.colour("fill", {}), engine::Color4B(0, 0, 0, 128));
    EXPECT_EQ(reader.text("value"), "moveby(0.3,0,20)");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ElementReaderTest, PlayerTextsAreLocalizedBeforeTheirMacrosExpand) {
    kit::Macros::set("info-main", "3 / 50");
    // The macro appears only in the translated text. If macros were expanded first,
    // "##info-main##" would be left standing in the result.
    kit::setTextResolver([](const std::string& text) { return text == "#play#" ? "Jogar ##info-main##" : text; });
    EXPECT_EQ(read(R"(<label text="#play#"/>)").playerText("text"), "Jogar 3 / 50");
}

TEST_F(ElementReaderTest, MistakesLogTheLocationTheElementAndTheValue) {
    ElementReader reader =
        read(R"(<sprite name="logo" rotation="ten" z="1.5" visible="maybe" anchor="1" color="red"/>)");
    EXPECT_EQ(reader.number("rotation", 4), 4);
    EXPECT_EQ(reader.integer("z", 9), 9);
    EXPECT_TRUE(reader.boolean("visible", true));
    EXPECT_EQ(reader.pair("anchor", {0.5f, 0.5f}), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(reader.colour("color", {}), engine::Color4B());
    // One line for each of the five bad attributes; the name attribute serves to identify the
    // element in the message.
    ASSERT_EQ(log.lines.size(), 5u);
    EXPECT_EQ(log.lines[0], "screen.xml:3: <sprite name=\"logo\">: rotation 'ten' is not a number");
    EXPECT_TRUE(log.contains("z '1.5' is not a whole number"));
    EXPECT_TRUE(log.contains("visible 'maybe' is neither true nor false"));
    EXPECT_TRUE(log.contains("anchor '1' is not two numbers"));
    EXPECT_TRUE(log.contains("color 'red' is not a colour"));
}
