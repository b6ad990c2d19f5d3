/*
 * Checks PropertyListReader::readDictionary, which takes the text of an XML property list and
 * returns a map of typed values, or nothing plus a reason in the caller's error string. The first
 * tests wrap small dictionary bodies with plist() and compare the values by kind and by text form.
 * The later ones pass broken, wrongly rooted and very deeply nested documents, which must end in a
 * reason and not in a partial map.
 */
#include <gtest/gtest.h>

#include "engine/files/PropertyListReader.h"

using engine::PropertyListReader;
using engine::Value;

namespace {

// Inserts the body unchecked and unescaped, so tests can pass broken XML through it. The line
// breaks around the body also make the reader skip white space between elements.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

}  // namespace

TEST(PropertyListReader, ReadsEveryValueElement) {
    std::string text = plist(R"(<dict>
        <key>title</key><string>Caf&#233; &amp; bar</string>
        <key>count</key><integer> -12 </integer>
        <key>ratio</key><real>0.25</real>
        <key>on</key><true/>
        <key>off</key><false/>
        <key>when</key><date>2024-01-02T03:04:05Z</date>
        <key>blob</key><data>aGk=
        </data>
        <key>empty</key><string/>
        <key>list</key><array><integer>1</integer><string>two</string><dict><key>k</key><real>3</real></dict></array>
    </dict>)");
    std::string error;
    std::optional<engine::ValueMap> map = PropertyListReader::readDictionary(text, error);
    ASSERT_TRUE(map) << error;
    // The character reference 233 becomes the two UTF-8 bytes C3 A9.
    EXPECT_EQ(map->at("title"), Value("Caf\xC3\xA9 & bar"));
    // The spaces around -12 in the element are ignored, whereas a <string> keeps its spaces.
    EXPECT_EQ(map->at("count"), Value(-12));
    EXPECT_EQ(map->at("ratio"), Value(0.25));
    EXPECT_EQ(map->at("on"), Value(true));
    EXPECT_EQ(map->at("off"), Value(false));
    // Dates are not converted; they stay text exactly as written.
    EXPECT_EQ(map->at("when"), Value("2024-01-02T03:04:05Z"));
    // The base64 text is followed by a line break and indentation, which must not count as data.
    EXPECT_EQ(map->at("blob"), Value("hi"));
    EXPECT_EQ(map->at("empty"), Value(""));
    // Refers into the map, so it is valid only as long as the map is.
    const engine::ValueVector& list = map->at("list").asValueVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], Value(1));
    EXPECT_EQ(list[1], Value("two"));
    EXPECT_EQ(list[2].asValueMap().at("k"), Value(3.0));
}

TEST(PropertyListReader, TextTableValuesReadAsTheirTextForm) {
    std::string error;
    auto map = PropertyListReader::readDictionary(
        plist("<dict><key>a</key><integer>7</integer><key>b</key><real>1.5</real><key>c</key><true/></dict>"), error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->at("a").asString(), "7");
    EXPECT_EQ(map->at("b").asString(), "1.5");
    EXPECT_EQ(map->at("c").asString(), "true");
}

TEST(PropertyListReader, AStringKeepsAllOfItsText) {
    struct Case {
        const char* what;
        std::string element;
        std::string text;
    };
    // Text, comments and CDATA sections split a string into pieces that have to be joined without
    // trimming. In the last row the first section holds "x]]" and the second ">y", which is how
    // XML carries "]]>" inside CDATA; together they give "x]]>y".
    const Case cases[] = {
        {"only spaces", "<string> </string>", " "},
        {"spaces around words", "<string>  two words </string>", "  two words "},
        {"a comment inside", "<string>Ol&#225;<!-- greeting --> mundo</string>", "Ol\xC3\xA1 mundo"},
        {"a CDATA section between text", "<string>a <![CDATA[<b>]]> c</string>", "a <b> c"},
        {"two CDATA sections", "<string><![CDATA[x]]]]><![CDATA[>y]]></string>", "x]]>y"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto map = PropertyListReader::readDictionary(plist("<dict><key>k</key>" + c.element + "</dict>"), error);
        ASSERT_TRUE(map) << c.what << ": " << error;
        EXPECT_EQ(map->at("k").asString(), c.text) << c.what;
    }
}

TEST(PropertyListReader, ARepeatedKeyKeepsItsFirstValue) {
    std::string error;
    auto map = PropertyListReader::readDictionary(
        plist("<dict><key>k</key><string>first</string><key>k</key><string>second</string></dict>"), error);
    ASSERT_TRUE(map) << error;
    // Filling the map by plain assignment would leave "second" here.
    EXPECT_EQ(map->at("k").asString(), "first");
}

TEST(PropertyListReader, ABareDictionaryAndAnEmptyOneAreAccepted) {
    std::string error;
    auto bare = PropertyListReader::readDictionary("<dict><key>x</key><string>y</string></dict>", error);
    ASSERT_TRUE(bare) << error;
    EXPECT_EQ(bare->at("x").asString(), "y");
    // An empty dictionary is a success: the optional holds a map without entries, unlike a
    // refusal, which holds none.
    auto empty = PropertyListReader::readDictionary(plist("<dict/>"), error);
    ASSERT_TRUE(empty) << error;
    EXPECT_TRUE(empty->empty());
}

TEST(PropertyListReader, MalformedDocumentsAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    // Each reason is only a part of the expected message. The 20-digit integer exceeds even 64
    // bits, whose signed maximum has 19 digits, and must be refused rather than clamped. In the
    // nested row the fault lies in a dictionary inside an array, so its reason has to travel up
    // through both levels.
    const Case cases[] = {
        {"not XML", "hello <", "XML error"},
        {"empty file", "", "XML error"},
        {"unclosed element", plist("<dict><key>a</key><string>b</dict>"), "XML error"},
        {"root array", plist("<array/>"), "root is not a <dict>"},
        {"key without value", plist("<dict><key>a</key></dict>"), "has no value"},
        {"value without key", plist("<dict><string>a</string></dict>"), "where a <key> was expected"},
        {"unknown element", plist("<dict><key>a</key><color>red</color></dict>"), "unknown element <color>"},
        {"bad integer", plist("<dict><key>a</key><integer>12x</integer></dict>"), "bad <integer>"},
        {"integer too big", plist("<dict><key>a</key><integer>99999999999999999999</integer></dict>"), "bad <integer>"},
        {"bad real", plist("<dict><key>a</key><real>fast</real></dict>"), "bad <real>"},
        {"bad data", plist("<dict><key>a</key><data>@@@@</data></dict>"), "bad base64"},
        {"nested error", plist("<dict><key>a</key><array><dict><key>b</key></dict></array></dict>"), "has no value"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PropertyListReader::readDictionary(c.text, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(PropertyListReader, DeepNestingIsRefusedInsteadOfExhaustingTheStack) {
    std::string body;
    for (int i = 0; i < 10000; ++i) body += "<array>";
    // Closes every array again, so the document is well-formed and the depth is the only ground
    // for refusing it.
    for (int i = 0; i < 10000; ++i) body += "</array>";
    std::string error;
    EXPECT_FALSE(PropertyListReader::readDictionary(plist("<dict><key>a</key>" + body + "</dict>"), error));
    EXPECT_NE(error.find("too deep"), std::string::npos) << error;
}
