/*
 * Decodes two encoded pictures and compares them by size and then by mean channel difference, so
 * that files with different bytes can still count as the same picture.
 */
#include "PictureCompare.h"

#include <cstdlib>
#include <vector>

namespace contenttest {

std::optional<engine::Image> decodedPicture(const std::string& bytes, std::string& error) {
    return engine::Image::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
}

namespace {
// Mean difference of the channels of two pictures of one size, 0 to 255.
double meanDifference(const engine::Image& a, const engine::Image& b) {
    // Needs pictures of equal size: the loop runs over left's length and indexes right with it.
    // The bytes are widened to int before the subtraction, so 3 - 5 gives -2 and counts as 2.
    const std::vector<uint8_t>& left = a.getPixels();
    const std::vector<uint8_t>& right = b.getPixels();
    double sum = 0;
    for (size_t i = 0; i < left.size(); ++i) sum += std::abs(left[i] - right[i]);
    return left.empty() ? 0 : sum / static_cast<double>(left.size());
}

std::string sizeText(const engine::Image& image) {
    return std::to_string(image.getWidth()) + " x " + std::to_string(image.getHeight());
}
}  // namespace

std::string pictureMismatch(const std::string& fresh, const std::string& shipped) {
    std::string error;
    const std::optional<engine::Image> made = decodedPicture(fresh, error);
    if (!made) return "the fresh picture does not decode: " + error;
    const std::optional<engine::Image> kept = decodedPicture(shipped, error);
    if (!kept) return "the shipped picture does not decode: " + error;
    // Must come before meanDifference(), which would otherwise read past the smaller picture.
    if (made->getWidth() != kept->getWidth() || made->getHeight() != kept->getHeight()) {
        return "the shipped picture is " + sizeText(*kept) + ", a fresh one " + sizeText(*made);
    }
    const double difference = meanDifference(*made, *kept);
    // Exactly 2.0 still passes.
    if (difference > 2.0) return "shows something else (channels differ by " + std::to_string(difference) + " of 255)";
    return "";
}

}  // namespace contenttest
