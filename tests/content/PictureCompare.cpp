#include "PictureCompare.h"

#include <cstdlib>
#include <vector>

namespace contenttest {

std::optional<engine::Image> decodedPicture(const std::string& bytes, std::string& error) {
    return engine::Image::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
}

double meanDifference(const engine::Image& a, const engine::Image& b) {
    const std::vector<uint8_t>& left = a.getPixels();
    const std::vector<uint8_t>& right = b.getPixels();
    double sum = 0;
    for (size_t i = 0; i < left.size(); ++i) sum += std::abs(left[i] - right[i]);
    return left.empty() ? 0 : sum / static_cast<double>(left.size());
}

}  // namespace contenttest
