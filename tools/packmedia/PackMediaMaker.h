#pragma once

#include <string>

#include "content/Diagnostics.h"
#include "packmedia/EmojiRenderer.h"
#include "packmedia/MediaList.h"

namespace packmedia {

// Writes every picture and sound of a media list into a pack folder, where the game loads them.
class PackMediaMaker {
public:
    // Pictures are square; the emoji font's largest strike (136 x 128 in Noto Color Emoji) fits it
    // without being enlarged.
    static constexpr int PICTURE_SIZE = 128;
    // A close-up shows the middle of the emoji, this fraction of its side, enlarged to PICTURE_SIZE.
    static constexpr int CLOSE_UP_DIVISOR = 2;
    static constexpr int JPEG_QUALITY = 90;

    // Does not own the renderer or the diagnostics.
    PackMediaMaker(const EmojiRenderer& renderer, content::Diagnostics& diagnostics)
        : _renderer(renderer), _diagnostics(diagnostics) {}

    // Makes the files of every entry under `packFolder`; each one that fails is reported at its line.
    // Returns the number of files written.
    int make(const std::vector<MediaEntry>& entries, const std::string& packFolder);

private:
    bool makePicture(const MediaEntry& entry, const std::string& path);
    bool makeSound(const MediaEntry& entry, const std::string& path);

    const EmojiRenderer& _renderer;
    content::Diagnostics& _diagnostics;
};

}  // namespace packmedia
