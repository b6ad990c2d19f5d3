#include "common/RectPacker.h"

#include <stb_rect_pack.h>

namespace tools {

namespace {

bool tryPack(std::vector<RectPacker::Item>& items, int padding, int width, int height) {
    // The padding is packed as part of each item and the page shrunk by it, so gaps appear on every side.
    int usableWidth = width - padding;
    int usableHeight = height - padding;
    if (usableWidth <= 0 || usableHeight <= 0) return false;
    std::vector<stbrp_node> nodes(static_cast<size_t>(usableWidth));
    stbrp_context context;
    stbrp_init_target(&context, usableWidth, usableHeight, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = items[i].width + padding;
        rects[i].h = items[i].height + padding;
    }
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return false;
    for (const stbrp_rect& rect : rects) {
        items[static_cast<size_t>(rect.id)].x = rect.x + padding;
        items[static_cast<size_t>(rect.id)].y = rect.y + padding;
    }
    return true;
}

}  // namespace

std::optional<RectPacker::Page> RectPacker::pack(std::vector<Item>& items, int padding, int maxSide) {
    // Grow the page one side at a time so it stays close to square.
    for (int width = 1, height = 1; width <= maxSide && height <= maxSide;) {
        if (tryPack(items, padding, width, height)) return Page{width, height};
        if (width <= height) {
            width *= 2;
        } else {
            height *= 2;
        }
    }
    return std::nullopt;
}

}  // namespace tools
