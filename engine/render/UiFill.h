#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

#include <vector>

namespace engine {

// The part of an image's rectangle that its fill shows, as triangles in the rectangle's unit
// square ((0, 0) its lower-left corner, (1, 1) its upper right): a strip from the fill's edge
// for horizontal and vertical fills, a wedge swept from the origin for radial ones.
class UiFill {
public:
    static std::vector<vec2> triangles(Image::FillMethod method, int origin, bool clockwise,
                                       float amount);
    // The area the triangles cover (for checks).
    static float area(const std::vector<vec2>& triangles);
};

} // namespace engine
