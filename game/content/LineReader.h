#pragma once

#include <string>
#include <vector>

// Line splitting shared by the word files and the quiz's values files.
class LineReader {
public:
    // Reads the line at `cursor` into `out` and moves `cursor` past its end. Returns false, leaving `out` as it
    // was, when `cursor` is already at `end`. A last line without a line end is still a line.
    static bool readLine(const char*& cursor, const char* end, std::string& out);
    // Moves `cursor` past the line at it, as readLine would, without copying it; false when already at `end`.
    static bool skipLine(const char*& cursor, const char* end);
    // The first line end (0x0A or 0x0C) in [from, end), or `end`: vectorised where the processor allows.
    static const char* findLineEnd(const char* from, const char* end);
    // The same with two memchr passes, for processors without the vector search.
    static const char* findLineEndPortable(const char* from, const char* end);
    // Every line of a whole file, read with readLine.
    static std::vector<std::string> splitLines(const std::string& bytes);

    // 0x0A and 0x0C end a line; they are not part of it.
    static bool isLineEnd(unsigned char byte) { return byte == 0x0A || byte == 0x0C; }
    // 0x0D and 0x0F are dropped wherever they occur.
    static bool isDropped(unsigned char byte) { return byte == 0x0D || byte == 0x0F; }

private:
#if defined(__x86_64__) || defined(__i386__)
    static const char* findLineEndAvx2(const char* from, const char* end);
#endif
};
