#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

namespace engine {

class Image;

// An RGBA8 picture kept in memory; a drawing backend uploads it and keeps its own handle here.
class Texture2D : public Ref {
public:
    // Takes the image's pixels; null when the image is empty.
    static Texture2D* createWithImage(Image&& image);
    // Takes RGBA8 pixels of width * height; null when the sizes disagree.
    static Texture2D* createWithRgba(int pixelsWide, int pixelsHigh, std::vector<uint8_t> pixels,
                                     bool premultipliedAlpha = false);

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSizeInPixels() const { return {static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh)}; }
    // Size in points: pixels divided by the content scale factor.
    Size getContentSize() const;
    // Pixels per point of textures, sheets and fonts: the director's content scale factor.
    static float getContentScaleFactor();
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    // True when colour channels are already multiplied by alpha; decoded files are not.
    bool hasPremultipliedAlpha() const { return _premultipliedAlpha; }

    // Replaces the pixels (same size); bumps the revision so the backend uploads again.
    bool updatePixels(std::vector<uint8_t> pixels);
    // Changes whenever the pixels change; backends compare it with what they uploaded.
    unsigned getRevision() const { return _revision; }

    // Opaque backend state (for example a GL texture name whose deleter frees it). Main thread only.
    void setBackendHandle(std::shared_ptr<void> handle) { _backendHandle = std::move(handle); }
    const std::shared_ptr<void>& getBackendHandle() const { return _backendHandle; }

private:
    Texture2D(int pixelsWide, int pixelsHigh, std::vector<uint8_t> pixels, bool premultipliedAlpha);

    int _pixelsWide;
    int _pixelsHigh;
    std::vector<uint8_t> _pixels;
    bool _premultipliedAlpha;
    unsigned _revision = 1;
    std::shared_ptr<void> _backendHandle;
};

}  // namespace engine
