/*
 * Parses scene text from memory and checks that elements can be traced back to their line, and
 * that text which is malformed or empty gives an empty document instead of a null one.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "kit/SceneDocument.h"

TEST(SceneDocument, LocatesElementsByLine) {
    auto document = kit::SceneDocument::parse("a/screen.xml", "<scene>\n  <node/>\n\n  <sprite/>\n</scene>\n");
    ASSERT_FALSE(document->empty());
    pugi::xml_node scene = document->root().first_child();
    EXPECT_EQ(document->location(scene), "a/screen.xml:1");
    EXPECT_EQ(document->location(scene.child("node")), "a/screen.xml:2");
    EXPECT_EQ(document->location(scene.child("sprite")), "a/screen.xml:4");
}

TEST(SceneDocument, MalformedXmlIsLoggedWithItsLineAndGivesAnEmptyDocument) {
    struct Case {
        const char* bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"<scene>\n<node>\n</scene>", "bad.xml:3: malformed XML"},
        {"<scene><sprite name=\"x></scene>", "bad.xml:1: malformed XML"},
        {"not xml at all", "bad.xml:1: malformed XML"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so the count of one line below belongs to that row alone.
        testsupport::LogCapture log;
        auto document = kit::SceneDocument::parse("bad.xml", c.bytes);
        EXPECT_TRUE(document->empty()) << c.bytes;
        ASSERT_EQ(log.lines.size(), 1u) << c.bytes;
        // Compares only the beginning, as the parser's own description may follow.
        EXPECT_EQ(log.lines[0].rfind(c.logged, 0), 0u) << log.lines[0];
    }
}

TEST(SceneDocument, AnEmptyFileIsAnEmptyDocument) {
    auto document = kit::SceneDocument::parse("empty.xml", "");
    EXPECT_TRUE(document->empty());
}
