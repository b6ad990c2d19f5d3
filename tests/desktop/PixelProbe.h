#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/FrameCapture.h"

namespace testsupport {

struct Rgb {
    int r, g, b;
};

// Whether the pixel at x, y (from the top-left) has this colour, each channel within `tolerance`.
inline ::testing::AssertionResult pixelIs(const desktop::FrameCapture& capture, int x, int y, Rgb expected,
                                          int tolerance = 2) {
    if (x < 0 || y < 0 || x >= capture.getWidth() || y >= capture.getHeight()) {
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is outside the frame";
    }
    const uint8_t* p = capture.pixelAt(x, y);
    if (std::abs(p[0] - expected.r) <= tolerance && std::abs(p[1] - expected.g) <= tolerance &&
        std::abs(p[2] - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << int(p[0]) << "," << int(p[1]) << ","
                                         << int(p[2]) << ", expected " << expected.r << "," << expected.g << ","
                                         << expected.b;
}

// Pixels in the box (from the top-left, width x height) whose red, green or blue exceeds `threshold`.
inline int litPixels(const desktop::FrameCapture& capture, int x, int y, int width, int height, int threshold = 64) {
    int lit = 0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            const uint8_t* p = capture.pixelAt(column, row);
            lit += p[0] > threshold || p[1] > threshold || p[2] > threshold;
        }
    }
    return lit;
}

}  // namespace testsupport
