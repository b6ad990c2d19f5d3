#pragma once

namespace engine {

// A 3D vector: light positions and colour triples read from scene files.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    constexpr bool operator==(const Vec3& other) const { return x == other.x && y == other.y && z == other.z; }
};

}  // namespace engine
