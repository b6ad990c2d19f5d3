/*
 * Cuts the bracketed body out of the text and walks it comma by comma, keying each number by its
 * position from 0.
 */
#include "bridge/LevelsInfo.h"

#include <limits>

#include "kit/Conversions.h"

std::map<int, int> parseLevelsInfo(const std::string& text) {
    // Either bracket may be missing: the body then starts at 0 or runs to the end of the text.
    const size_t open = text.find('[');
    const size_t begin = open == std::string::npos ? 0 : open + 1;
    const size_t close = text.find(']', begin);
    const std::string body = text.substr(begin, close == std::string::npos ? std::string::npos : close - begin);

    std::map<int, int> levels;
    size_t entryStart = 0;
    for (size_t comma = body.find(','); comma != std::string::npos; comma = body.find(',', entryStart)) {
        if (levels.size() == static_cast<size_t>(std::numeric_limits<int>::max())) {
            break;
        }
        // Keys are contiguous from 0, so the current size is the next free key.
        const int key = static_cast<int>(levels.size());
        levels[key] = kit::strToInt(body.substr(entryStart, comma - entryStart));
        entryStart = comma + 1;
    }
    return levels;
}
