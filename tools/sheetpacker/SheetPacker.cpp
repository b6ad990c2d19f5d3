/*
 * Collects named pictures and lays them out on one sheet, with a frame for each that records its
 * place and its relation to the original. pack() fills frames, parts and items in step, so one
 * index means the same picture in all three. RectPacker then gives the items their positions,
 * which the last loop copies into the frames and uses to draw the parts.
 */
#include "sheetpacker/SheetPacker.h"

#include "common/RectPacker.h"

namespace tools {

bool SheetPacker::add(const std::string& name, RgbaImage image, std::string& error) {
    for (const Entry& entry : _entries) {
        if (entry.name == name) {
            error = "two pictures share the frame name " + name;
            return false;
        }
    }
    _entries.push_back({name, std::move(image)});
    return true;
}

std::optional<SheetPacker::Sheet> SheetPacker::pack(std::string& error) const {
    if (_entries.empty()) {
        error = "no pictures to pack";
        return std::nullopt;
    }
    std::vector<Frame> frames;
    std::vector<RgbaImage> parts;
    std::vector<RectPacker::Item> items;
    for (const Entry& entry : _entries) {
        Frame frame;
        frame.name = entry.name;
        frame.sourceWidth = entry.image.width();
        frame.sourceHeight = entry.image.height();
        int x = 0, y = 0, w = entry.image.width(), h = entry.image.height();
        if (_options.trim) {
            entry.image.opaqueBounds(x, y, w, h);
            // A fully transparent picture keeps one pixel so its frame still exists.
            if (w == 0) w = h = 1;
        }
        frame.trimX = x;
        frame.trimY = y;
        frame.width = w;
        frame.height = h;
        // For a 100 x 100 source trimmed to 40 x 60 at (10, 0), offsetX is 30 - 50 = -20 and
        // offsetY is 50 - 30 = 20: left of the centre and above it.
        frame.offsetX = (x + w / 2.0f) - frame.sourceWidth / 2.0f;
        frame.offsetY = frame.sourceHeight / 2.0f - (y + h / 2.0f);
        RgbaImage part = entry.image.cropped(x, y, w, h);
        // Lying tall pictures down keeps the skyline low, which packs tighter.
        frame.rotated = _options.allowRotation && h > w;
        // Only the part is turned; the frame keeps its upright width and height. A 20 x 50 picture
        // is packed as 50 x 20, which is why the item below takes its size from the part.
        if (frame.rotated) part = part.rotatedClockwise();
        items.push_back({part.width(), part.height(), 0, 0});
        parts.push_back(std::move(part));
        frames.push_back(frame);
    }
    std::optional<RectPacker::Page> page = RectPacker::pack(items, _options.padding, _options.maxSide);
    if (!page) {
        error = "the pictures do not fit in " + std::to_string(_options.maxSide) + " x " +
                std::to_string(_options.maxSide) + " pixels";
        return std::nullopt;
    }
    Sheet sheet{RgbaImage(page->width, page->height), {}};
    // Depends on items still being in the order in which they were added.
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].x = items[i].x;
        frames[i].y = items[i].y;
        sheet.image.blit(parts[i], items[i].x, items[i].y);
    }
    sheet.frames = std::move(frames);
    return sheet;
}

}  // namespace tools
