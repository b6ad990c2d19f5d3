#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/Diagnostics.h"
#include "packmedia/ToneSequence.h"

namespace packmedia {

// One line of a pack's media list: the file a question shows or plays and what it is made from.
struct MediaEntry {
    enum class Kind { PICTURE, SOUND };

    // "list:N", where the line stands.
    std::string place;
    std::string id;
    std::string code;
    Kind kind = Kind::PICTURE;
    // Where the game loads the file, relative to the pack folder: "png/ID.png", "jpg/ID.jpg", "audios/ID.wav".
    std::string target;
    // Pictures: the emoji's code points (two regional indicators for a flag).
    std::vector<char32_t> codePoints;
    bool closeUp = false;
    bool jpeg = false;
    // Sounds: the tones to play.
    std::optional<ToneSequence> tones;
};

// Reads a media list: "id<TAB>code<TAB>file<TAB>made from" a line, '#' lines and empty lines skipped.
class MediaList {
public:
    // Every line that can be understood; the others are reported as "place:line: error: ..." in `diagnostics`.
    static std::vector<MediaEntry> parse(const std::string& place, const std::string& bytes,
                                         content::Diagnostics& diagnostics);
};

}  // namespace packmedia
