/*
 * Splits a byte range into lines by moving a caller-held cursor, either copying each line or
 * skipping it. Skipping rests on a search for the nearest line end, done with AVX2 where the
 * processor has it and with memchr otherwise. Both searches must give the same answer, so a new
 * line-end byte has to be added to each of them and to isLineEnd.
 */
#include "content/LineReader.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

bool LineReader::readLine(const char*& cursor, const char* end, std::string& out) {
    if (cursor == end) return false;
    out.clear();
    // Copy runs of kept bytes at once: values files hold thousands of long lines.
    const char* run = cursor;
    while (cursor != end) {
        const auto byte = static_cast<unsigned char>(*cursor);
        if (isLineEnd(byte) || isDropped(byte)) {
            // The run holds the kept bytes since the last dropped one. For "ab", 0x0D, 0x0A, "ab"
            // is appended at 0x0D and an empty run at 0x0A.
            out.append(run, cursor);
            ++cursor;
            if (isLineEnd(byte)) return true;
            run = cursor;
        } else {
            ++cursor;
        }
    }
    out.append(run, cursor);
    return true;
}

bool LineReader::skipLine(const char*& cursor, const char* end) {
    if (cursor == end) return false;
    const char* lineEnd = findLineEnd(cursor, end);
    // Steps over the line end itself, leaving the cursor where readLine would.
    cursor = lineEnd == end ? end : lineEnd + 1;
    return true;
}

const char* LineReader::findLineEnd(const char* from, const char* end) {
#if defined(__x86_64__) || defined(__i386__)
    // The processor is asked once, on the first search.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return findLineEndAvx2(from, end);
#endif
    return findLineEndPortable(from, end);
}

const char* LineReader::findLineEndPortable(const char* from, const char* end) {
    const auto* newline = static_cast<const char*>(std::memchr(from, 0x0A, static_cast<std::size_t>(end - from)));
    const char* limit = newline ? newline : end;
    // Searching only up to the newline makes the nearer of the two line ends win.
    const auto* formFeed = static_cast<const char*>(std::memchr(from, 0x0C, static_cast<std::size_t>(limit - from)));
    return formFeed ? formFeed : limit;
}

#if defined(__x86_64__) || defined(__i386__)
namespace {
__attribute__((target("avx2"))) inline __m256i lineEndsIn32(const char* at, __m256i newline, __m256i formFeed) {
    // The unaligned load lets the search start at any address.
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    return _mm256_or_si256(_mm256_cmpeq_epi8(bytes, newline), _mm256_cmpeq_epi8(bytes, formFeed));
}
}  // namespace

// Both line ends in one pass, 128 bytes a round: skipping to a question deep in a values file passes megabytes.
__attribute__((target("avx2"))) const char* LineReader::findLineEndAvx2(const char* from, const char* end) {
    const __m256i newline = _mm256_set1_epi8(0x0A);
    const __m256i formFeed = _mm256_set1_epi8(0x0C);
    while (end - from >= 128) {
        const __m256i any = _mm256_or_si256(
            _mm256_or_si256(lineEndsIn32(from, newline, formFeed), lineEndsIn32(from + 32, newline, formFeed)),
            _mm256_or_si256(lineEndsIn32(from + 64, newline, formFeed), lineEndsIn32(from + 96, newline, formFeed)));
        // Some line end lies in these 128 bytes; from stays put and the next loop finds which one
        // comes first.
        if (!_mm256_testz_si256(any, any)) break;
        from += 128;
    }
    while (end - from >= 32) {
        const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(lineEndsIn32(from, newline, formFeed)));
        // Bit i of the mask stands for byte i, so the lowest set bit is the first line end: mask 8
        // gives from + 3.
        if (mask != 0) return from + __builtin_ctz(mask);
        from += 32;
    }
    // Fewer than 32 bytes remain, and a full load could read past end.
    for (; from != end; ++from) {
        if (isLineEnd(static_cast<unsigned char>(*from))) return from;
    }
    return end;
}
#endif

std::vector<std::string> LineReader::splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    // An empty file gives no lines, and a line end at the very end adds no empty line after it.
    const char* cursor = bytes.data();
    std::string line;
    while (readLine(cursor, bytes.data() + bytes.size(), line)) lines.push_back(line);
    return lines;
}
