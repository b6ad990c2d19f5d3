#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/RgbaImage.h"

namespace tools {

// Packs named pictures into one sheet, trimming transparent borders and turning tall pictures when allowed.
class SheetPacker {
public:
    struct Options {
        bool trim = true;
        bool allowRotation = false;
        int padding = 2;
        int maxSide = 4096;
    };
    // Where one picture ended up, in the sheet's pixels (rows from the top).
    struct Frame {
        std::string name;
        // The trimmed picture's place in the sheet; for a rotated frame the sheet holds it turned
        // clockwise, so it covers height x width pixels there.
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool rotated = false;
        // The trimmed part inside the original picture.
        int trimX = 0;
        int trimY = 0;
        int sourceWidth = 0;
        int sourceHeight = 0;
        // Centre of the trimmed part relative to the centre of the original, y pointing up.
        float offsetX = 0;
        float offsetY = 0;
    };
    struct Sheet {
        RgbaImage image;
        std::vector<Frame> frames;
    };

    explicit SheetPacker(Options options) : _options(options) {}

    // Names must be unique; the first picture with a repeated name is kept and the call fails.
    bool add(const std::string& name, RgbaImage image, std::string& error);
    // Nothing, with a reason in `error`, when no picture was added or they do not fit in maxSide.
    std::optional<Sheet> pack(std::string& error) const;

private:
    struct Entry {
        std::string name;
        RgbaImage image;
    };

    Options _options;
    std::vector<Entry> _entries;
};

}  // namespace tools
