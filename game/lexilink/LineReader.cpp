#include "lexilink/LineReader.h"

namespace lexiLink {

bool LineReader::readLine(const char*& cursor, const char* end, std::string& out) {
    if (cursor == end) return false;
    out.clear();
    // Copy runs of kept bytes at once: values files hold thousands of long lines.
    const char* run = cursor;
    while (cursor != end) {
        const auto byte = static_cast<unsigned char>(*cursor);
        if (isLineEnd(byte) || isDropped(byte)) {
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

}  // namespace lexiLink
