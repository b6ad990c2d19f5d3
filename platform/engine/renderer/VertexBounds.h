#pragma once

#include <algorithm>

#include "engine/math/Rect.h"

namespace engine {

// The axis-aligned box around the points added so far; empty until the first point.
class VertexBounds {
public:
    void add(float x, float y) {
        if (_empty) {
            _minX = _maxX = x;
            _minY = _maxY = y;
            _empty = false;
            return;
        }
        _minX = std::min(_minX, x);
        _maxX = std::max(_maxX, x);
        _minY = std::min(_minY, y);
        _maxY = std::max(_maxY, y);
    }
    Rect getRect() const { return _empty ? Rect::ZERO : Rect(_minX, _minY, _maxX - _minX, _maxY - _minY); }

private:
    bool _empty = true;
    float _minX = 0, _minY = 0, _maxX = 0, _maxY = 0;
};

}  // namespace engine
