#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {

// A texture coordinate: u to the right, v downwards from the atlas's top row.
struct Tex2F {
    float u = 0;
    float v = 0;

    constexpr bool operator==(const Tex2F& other) const { return u == other.u && v == other.v; }
};

// One vertex of a textured, coloured triangle in world space.
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// The four corners of a sprite's quad; two triangles (tl, bl, tr) and (tr, bl, br).
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

}  // namespace engine
