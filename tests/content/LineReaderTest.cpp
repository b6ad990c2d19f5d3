/*
 * Fixes how content bytes are cut into lines: a line feed or form feed ends a line, while carriage
 * returns and 0x0F bytes vanish from the text. Literal cases cover splitLines, and two tests cover
 * the cursor and output of readLine. The last test uses readLine as the yardstick for skipLine,
 * and findLineEndPortable for findLineEnd, over many generated files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LineReader.h"

TEST(LineReader, SplitsBytesIntoLinesByTheFileRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // The literal with 0x0F is split in two because the hex escape would otherwise swallow the
    // following 'c'. The case with a zero byte passes explicit lengths, since a plain C string
    // would end at that zero.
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
    // The old text shows that a successful read replaces the output instead of adding to it.
    std::string line = "previous";
    ASSERT_TRUE(LineReader::readLine(cursor, end, line));
    EXPECT_EQ(line, "ab");
    EXPECT_EQ(cursor, end);
    EXPECT_FALSE(LineReader::readLine(cursor, end, line));
    EXPECT_EQ(line, "ab");
}

TEST(LineReader, LeavesTheCursorJustPastTheLineEnd) {
    const std::string bytes = "ab\r\ncd";
    const char* cursor = bytes.data();
    std::string line;
    LineReader::readLine(cursor, bytes.data() + bytes.size(), line);
    // Four bytes are consumed, "ab", the carriage return and the line feed, though the line holds
    // two.
    EXPECT_EQ(cursor, bytes.data() + 4);
}

TEST(LineReader, SkippingALineEndsWhereReadingItEnds) {
    // Line ends at every offset around the 16- and 64-byte blocks of the search, and files that end mid-line.
    std::vector<std::string> files = {"", "\n", "\f", "ab", "a\r\n\fb\x0F\n"};
    for (std::size_t length = 0; length < 140; ++length) {
        std::string line(length, 'x');
        files.push_back(line + "\n" + line + "\f" + std::string(3, 'y'));
        files.push_back(line + "\r\n");
        files.push_back(line);
        std::string mixed = line;
        // Scatters 0x0B and 0x0D, the direct neighbours of the line ends 0x0A and 0x0C, so a
        // search that matches too broadly stops early. The uneven steps hit positions 0, 1, 3, 7,
        // 10 and so on.
        for (std::size_t i = 0; i < mixed.size(); i += 1 + i % 5) mixed[i] = i % 2 ? '\x0B' : '\x0D';
        files.push_back(mixed + "\x0A" + mixed);
    }
    for (const std::string& bytes : files) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        const char* end = bytes.data() + bytes.size();
        const char* reading = bytes.data();
        const char* skipping = bytes.data();
        std::string line;
        while (LineReader::readLine(reading, end, line)) {
            // Both cursors advance in step, so the first line on which they part is the one
            // reported.
            ASSERT_TRUE(LineReader::skipLine(skipping, end));
            ASSERT_EQ(skipping - bytes.data(), reading - bytes.data());
        }
        EXPECT_FALSE(LineReader::skipLine(skipping, end));
        EXPECT_EQ(skipping, end);
        // Starting at each byte in turn varies both the alignment and the remaining length of the
        // search.
        for (const char* from = bytes.data(); from != end; ++from) {
            ASSERT_EQ(LineReader::findLineEnd(from, end), LineReader::findLineEndPortable(from, end));
        }
    }
}
