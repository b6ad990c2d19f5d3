#include "engine/images/Image.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"

namespace engine {
namespace {

// What one decode on this thread may still allocate; null outside a decode. stb_image reaches the heap only
// through the three functions below, so a file whose headers lie about its size cannot make it ask for more.
struct DecodeBudget {
    std::size_t left = 0;
    bool exceeded = false;
};
thread_local DecodeBudget* activeBudget = nullptr;

// Each block starts with its size, so freeing gives the budget back.
constexpr std::size_t BLOCK_HEADER = 16;

std::size_t& blockSize(void* block) {
    return *static_cast<std::size_t*>(block);
}

bool spend(std::size_t bytes) {
    if (activeBudget == nullptr) return true;
    if (bytes > activeBudget->left) {
        activeBudget->exceeded = true;
        return false;
    }
    activeBudget->left -= bytes;
    return true;
}

void giveBack(std::size_t bytes) {
    if (activeBudget != nullptr) activeBudget->left += bytes;
}

void* budgetedMalloc(std::size_t size) {
    if (size > std::numeric_limits<std::size_t>::max() - BLOCK_HEADER || !spend(size)) return nullptr;
    void* block = std::malloc(size + BLOCK_HEADER);
    if (block == nullptr) {
        giveBack(size);
        return nullptr;
    }
    blockSize(block) = size;
    return static_cast<char*>(block) + BLOCK_HEADER;
}

void budgetedFree(void* pointer) {
    if (pointer == nullptr) return;
    void* block = static_cast<char*>(pointer) - BLOCK_HEADER;
    giveBack(blockSize(block));
    std::free(block);
}

void* budgetedRealloc(void* pointer, std::size_t size) {
    if (pointer == nullptr) return budgetedMalloc(size);
    void* block = static_cast<char*>(pointer) - BLOCK_HEADER;
    std::size_t old = blockSize(block);
    if (size > std::numeric_limits<std::size_t>::max() - BLOCK_HEADER || (size > old && !spend(size - old))) {
        return nullptr;
    }
    void* grown = std::realloc(block, size + BLOCK_HEADER);
    if (grown == nullptr) {
        if (size > old) giveBack(size - old);
        return nullptr;
    }
    if (size < old) giveBack(old - size);
    blockSize(grown) = size;
    return static_cast<char*>(grown) + BLOCK_HEADER;
}

}  // namespace
}  // namespace engine

// Our own build of stb_image: only the two formats the game ships, private to this file.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MALLOC(size) engine::budgetedMalloc(size)
#define STBI_REALLOC(pointer, size) engine::budgetedRealloc(pointer, size)
#define STBI_FREE(pointer) engine::budgetedFree(pointer)
#include <stb_image.h>

namespace engine {
namespace {

enum class Format { PNG, JPEG, OTHER };

Format formatOf(const uint8_t* data, std::size_t size) {
    static const uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const uint8_t JPEG_SIGNATURE[] = {0xff, 0xd8, 0xff};
    if (size >= sizeof PNG_SIGNATURE && std::memcmp(data, PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0) {
        return Format::PNG;
    }
    if (size >= sizeof JPEG_SIGNATURE && std::memcmp(data, JPEG_SIGNATURE, sizeof JPEG_SIGNATURE) == 0) {
        return Format::JPEG;
    }
    return Format::OTHER;
}

// Whether a file of `size` bytes could hold a width x height picture at all. Deflate expands at most 1032 to
// one, and the leanest PNG row is a filter byte and one bit a pixel; a JPEG spends at least a bit on each
// 8 x 8 block of every component it codes.
bool sizeCouldHold(Format format, std::size_t size, std::size_t width, std::size_t height) {
    if (format == Format::PNG) return height * (1 + (width + 7) / 8) <= size * 1032;
    return ((width + 7) / 8) * ((height + 7) / 8) <= size * 8;
}

// Enough for the decoders' buffers (the inflated rows of 16-bit RGBA, the image, its RGBA copy, the
// JPEG's coefficient and component planes) and the compressed data gathered from the chunks.
std::size_t allocationBudget(std::size_t size, std::size_t width, std::size_t height) {
    constexpr std::size_t FIXED = 1 << 20;
    constexpr std::size_t PER_PIXEL = 32;
    return FIXED + 4 * size + PER_PIXEL * width * height;
}

}  // namespace

Image::Image(int width, int height, std::vector<uint8_t> pixels)
    : _width(width), _height(height), _pixels(std::move(pixels)) {}

std::optional<Image> Image::decode(const uint8_t* data, std::size_t size, std::string& error) {
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "empty or oversized data";
        return std::nullopt;
    }
    Format format = formatOf(data, size);
    if (format == Format::OTHER) {
        error = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi__context header;
    stbi__start_mem(&header, data, static_cast<int>(size));
    bool readable = format == Format::PNG ? stbi__png_info(&header, &width, &height, &channels)
                                          : stbi__jpeg_info(&header, &width, &height, &channels);
    if (!readable) {
        const char* reason = stbi_failure_reason();
        error = reason != nullptr && *reason != '\0' ? reason : "unreadable picture header";
        return std::nullopt;
    }
    std::string dimensions = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0) {
        error = dimensions + " holds no pixels";
        return std::nullopt;
    }
    if (width > MAX_DIMENSION || height > MAX_DIMENSION) {
        error = dimensions + " is larger than a texture can be";
        return std::nullopt;
    }
    if (!sizeCouldHold(format, size, width, height)) {
        error = dimensions + " cannot be held in " + std::to_string(size) + " bytes";
        return std::nullopt;
    }

    DecodeBudget budget{allocationBudget(size, width, height)};
    activeBudget = &budget;
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, STBI_rgb_alpha);
    activeBudget = nullptr;
    if (decoded == nullptr) {
        const char* reason = stbi_failure_reason();
        if (budget.exceeded) {
            error = "decoding " + dimensions + " would need more memory than " + std::to_string(size) +
                    " bytes of picture can";
        } else {
            error = reason != nullptr && *reason != '\0' ? reason : "not a PNG or JPEG picture";
        }
        return std::nullopt;
    }
    std::vector<uint8_t> pixels(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return Image(width, height, std::move(pixels));
}

std::optional<Image> Image::fromRgba(int width, int height, std::vector<uint8_t> pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        log("cannot make image: %dx%d does not match %zu bytes", width, height, pixels.size());
        return std::nullopt;
    }
    return Image(width, height, std::move(pixels));
}

}  // namespace engine
