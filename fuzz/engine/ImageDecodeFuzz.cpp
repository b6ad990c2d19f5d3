// Picture files of any bytes: decoding never fails hard and a decoded image holds width * height RGBA pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/images/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto image = engine::Image::decode(data, size, error);
    if (!image) {
        if (error.empty()) std::abort();
        return 0;
    }
    const auto expected = static_cast<std::size_t>(image->getWidth()) * image->getHeight() * 4;
    if (image->getWidth() <= 0 || image->getHeight() <= 0 || image->getPixels().size() != expected) std::abort();
    return 0;
}
