/*
 * Pins down the scrambling of stored content: an offset is added to each byte on the way in and
 * taken away on the way out, in place, up to a bound or a zero byte. The helpers build the
 * writable, zero-ended buffer the calls work on and tell which stored bytes survive the line
 * reader. Most tests drive ByteShift with bounds of their own; the last two go through both
 * EncryptDecrypt classes, to tie the format to literal stored samples and to each class's BOUND.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ByteShift.h"
#include "content/LineReader.h"
#include "lexilink/EncryptDecrypt.h"
#include "quiz/EncryptDecrypt.h"

namespace {
std::vector<char> bufferOf(const std::string& text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    return buffer;
}

// A stored byte the line reader keeps and the unscrambler does not stop at.
bool survivesStorage(unsigned char stored) {
    return stored != 0 && !LineReader::isLineEnd(stored) && !LineReader::isDropped(stored);
}
}  // namespace

TEST(ByteShift, EncryptAddsTheOffsetAndDecryptTakesItAway) {
    auto buffer = bufferOf("CASA");
    const std::string stored = ByteShift::encrypt(buffer.data(), 33);
    ASSERT_EQ(stored.size(), 4u);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(static_cast<unsigned char>(stored[i]), static_cast<unsigned char>("CASA"[i] + ByteShift::OFFSET));
    }
    EXPECT_EQ(ByteShift::decrypt(buffer.data(), 33), "CASA");
}

TEST(ByteShift, ShiftWrapsAroundModulo256) {
    // One byte near the top of the range: with an offset of 9, 0xFA becomes 0x103, stored as 0x03,
    // and the subtraction must wrap back below zero to 0xFA.
    auto buffer = bufferOf("\xFA");
    ByteShift::encrypt(buffer.data(), 33);
    EXPECT_EQ(static_cast<unsigned char>(buffer[0]), (0xFA + ByteShift::OFFSET) % 256);
    ByteShift::decrypt(buffer.data(), 33);
    EXPECT_EQ(static_cast<unsigned char>(buffer[0]), 0xFA);
}

TEST(ByteShift, StopsAtTheBoundAndLeavesLaterBytesAsTheyAre) {
    struct Case {
        std::size_t bound;
        std::size_t length;
    };
    // Lengths above, at and below each bound. With bound 33 and length 40 the last 7 bytes must
    // stay 'a', and decrypting must leave those same 7 alone or the round trip fails.
    for (const Case& c : {Case{33, 40}, Case{33, 33}, Case{33, 5}, Case{999, 1005}, Case{999, 998}}) {
        SCOPED_TRACE(testing::Message() << "bound " << c.bound << ", length " << c.length);
        const std::string plain(c.length, 'a');
        auto buffer = bufferOf(plain);
        const std::string stored = ByteShift::encrypt(buffer.data(), c.bound);
        ASSERT_EQ(stored.size(), c.length);
        for (std::size_t i = 0; i < c.length; ++i) {
            const char expected = i < c.bound ? static_cast<char>('a' + ByteShift::OFFSET) : 'a';
            ASSERT_EQ(stored[i], expected) << "at " << i;
        }
        EXPECT_EQ(ByteShift::decrypt(buffer.data(), c.bound), plain);
    }
}

TEST(ByteShift, StopsAtTheFirstZeroByteBeforeTheChange) {
    char buffer[] = {'a', 'b', '\0', 'c', '\0'};
    EXPECT_EQ(ByteShift::encrypt(buffer, 33), std::string({'a' + ByteShift::OFFSET, 'b' + ByteShift::OFFSET}));
    EXPECT_EQ(buffer[3], 'c');
}

TEST(ByteShift, AByteThatUnscramblesToZeroEndsTheResultText) {
    // The middle byte equals the offset, so it turns into zero and cuts the returned text to the
    // one letter before it.
    char buffer[] = {'L', static_cast<char>(ByteShift::OFFSET), 'L', '\0'};
    EXPECT_EQ(ByteShift::decrypt(buffer, 33), std::string(1, static_cast<char>('L' - ByteShift::OFFSET)));
}

TEST(ByteShift, EveryByteValueRoundTripsUnlessItsStoredFormCannotSurviveAFile) {
    std::vector<int> unstorable;
    // Starts at 1 because a zero byte ends the buffer and is never shifted.
    for (int value = 1; value < 256; ++value) {
        char buffer[] = {static_cast<char>(value), '\0'};
        ByteShift::encrypt(buffer, 999);
        const auto stored = static_cast<unsigned char>(buffer[0]);
        if (!survivesStorage(stored)) {
            unstorable.push_back(value);
            continue;
        }
        EXPECT_EQ(ByteShift::decrypt(buffer, 999), std::string(1, static_cast<char>(value))) << "byte " << value;
    }
    // The offset is chosen so that letters and UTF-8 text never fall into that set.
    EXPECT_EQ(unstorable, (std::vector<int>{0x01, 0x03, 0x04, 0x06, 0xF7}));
}

// The samples are literals because a round trip would still pass after a change of offset. 'L'
// (0x4C) less 9 is 'C' (0x43), and ':' (0x3A) less 9 is '1' (0x31).
TEST(ByteShift, StoredLinesOfShippedFilesKeepDecoding) {
    // Shipped files depend on the offset: changing it makes every existing file unreadable.
    auto words = bufferOf("LJ\\J");
    EXPECT_EQ(lexiLink::EncryptDecrypt::decrypt(words.data()), "CASA");
    auto values = bufferOf(":;g");
    EXPECT_EQ(EncryptDecrypt::decrypt(values.data()), "12^");
}

TEST(ByteShift, TheTwoScramblersDifferOnlyInTheirBound) {
    const std::string plain(1000, 'q');
    auto words = bufferOf(plain);
    auto values = bufferOf(plain);
    const std::string wordsStored = lexiLink::EncryptDecrypt::encrypt(words.data());
    const std::string valuesStored = EncryptDecrypt::encrypt(values.data());
    // The text is longer than both bounds, so the first 'q' left unshifted sits exactly at the
    // bound.
    EXPECT_EQ(wordsStored.find('q'), lexiLink::EncryptDecrypt::BOUND);
    EXPECT_EQ(valuesStored.find('q'), EncryptDecrypt::BOUND);
    EXPECT_EQ(wordsStored.substr(0, 33), valuesStored.substr(0, 33));
    EXPECT_EQ(lexiLink::EncryptDecrypt::decrypt(words.data()), plain);
    EXPECT_EQ(EncryptDecrypt::decrypt(values.data()), plain);
}
