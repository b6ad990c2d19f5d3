/*
 * Checks how raw bytes are cut into lines, both for a whole buffer at once and for single reads
 * that move a cursor through it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexilink/LineReader.h"

using lexiLink::LineReader;

TEST(LineReader, SplitsBytesIntoLinesByTheFileRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A line feed or form feed ends a line, while carriage returns and 0x0F bytes vanish wherever
    // they stand. A final line end does not open another, empty line. The zero-byte row passes its
    // lengths explicitly, because a plain C string would stop at the zero.
    const std::vector<Case> cases = {
        {"line feeds", "ab\ncd\n", {"ab", "cd"}},
        {"last line without an end", "ab\ncd", {"ab", "cd"}},
        {"form feed ends a line", "ab\fcd", {"ab", "cd"}},
        {"carriage return line feed", "ab\r\ncd\r\n", {"ab", "cd"}},
        {"dropped bytes anywhere",
         std::string("a\rb\x0F"
                     "c\n"),
         {"abc"}},
        {"empty line between two ends", "ab\n\ncd", {"ab", "", "cd"}},
        {"only a line end", "\n", {""}},
        {"empty file", "", {}},
        {"high bytes and zero bytes belong to the line", std::string("\xE9\0z\n", 4), {std::string("\xE9\0z", 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LineReader::splitLines(c.bytes), c.lines);
    }
}

TEST(LineReader, AtTheEndReturnsFalseAndLeavesTheOutputAlone) {
    const std::string bytes = "ab\n";
    const char* cursor = bytes.data();
    const char* end = cursor + bytes.size();
    std::string line = "previous";
    ASSERT_TRUE(LineReader::readLine(cursor, end, line));
    EXPECT_EQ(line, "ab");
    EXPECT_EQ(cursor, end);
    // A false return must leave the last line in place, so callers have to test the result, not
    // the string.
    EXPECT_FALSE(LineReader::readLine(cursor, end, line));
    EXPECT_EQ(line, "ab");
}

TEST(LineReader, LeavesTheCursorJustPastTheLineEnd) {
    const std::string bytes = "ab\r\ncd";
    const char* cursor = bytes.data();
    std::string line;
    LineReader::readLine(cursor, bytes.data() + bytes.size(), line);
    // Four bytes are consumed for a two-letter line: a, b, the dropped carriage return and the
    // line feed.
    EXPECT_EQ(cursor, bytes.data() + 4);
}
