#pragma once

#include <optional>
#include <vector>

namespace tools {

// Places rectangles without overlap in the smallest power-of-two page that holds them all.
class RectPacker {
public:
    struct Item {
        int width = 0;
        int height = 0;
        // Filled by pack(): the top-left corner of the item inside the page.
        int x = 0;
        int y = 0;
    };
    struct Page {
        int width = 0;
        int height = 0;
    };

    // `padding` pixels of empty space are kept between items and along the page edges.
    // Nothing when the items do not fit in maxSide x maxSide.
    static std::optional<Page> pack(std::vector<Item>& items, int padding, int maxSide);
};

}  // namespace tools
