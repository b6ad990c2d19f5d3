#pragma once

#include <string>
#include <vector>

namespace lexiLink {

// Line splitting shared by the word files and the quiz's values files.
class LineReader {
public:
    // Reads the line at `cursor` into `out` and moves `cursor` past its end. Returns false, leaving `out` as it
    // was, when `cursor` is already at `end`. A last line without a line end is still a line.
    static bool readLine(const char*& cursor, const char* end, std::string& out);
    // Every line of a whole file, read with readLine.
    static std::vector<std::string> splitLines(const std::string& bytes);

    // 0x0A and 0x0C end a line; they are not part of it.
    static bool isLineEnd(unsigned char byte) { return byte == 0x0A || byte == 0x0C; }
    // 0x0D and 0x0F are dropped wherever they occur.
    static bool isDropped(unsigned char byte) { return byte == 0x0D || byte == 0x0F; }
};

}  // namespace lexiLink
