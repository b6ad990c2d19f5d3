/*
 * Splits raw bytes into lines with a cursor the caller owns, which lets a parser stop early
 * instead of splitting the whole file.
 */
#include "lexilink/LineReader.h"

namespace lexiLink {

bool LineReader::readLine(const char*& cursor, const char* end, std::string& out) {
    // A closing line end adds no empty line: "A\n" is one line, "A\n\n" two.
    if (cursor == end) return false;
    out.clear();
    // Copy runs of kept bytes at once: values files hold thousands of long lines.
    const char* run = cursor;
    while (cursor != end) {
        const auto byte = static_cast<unsigned char>(*cursor);
        if (isLineEnd(byte) || isDropped(byte)) {
            // Flushing before the step leaves the current byte out.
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

std::vector<std::string> LineReader::splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    const char* cursor = bytes.data();
    std::string line;
    while (readLine(cursor, bytes.data() + bytes.size(), line)) lines.push_back(line);
    return lines;
}

}  // namespace lexiLink
