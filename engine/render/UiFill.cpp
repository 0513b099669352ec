#include "engine/render/UiFill.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void rectangle(std::vector<vec2>& out, vec2 lo, vec2 hi) {
    out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

// Where a ray from `from` (inside the unit square or on its edge) leaves the square.
vec2 exitPoint(const vec2& from, const vec2& dir) {
    float t = 1e9f;
    for (int axis = 0; axis < 2; ++axis) {
        if (dir[axis] > 1e-7f) {
            t = std::min(t, (1.0f - from[axis]) / dir[axis]);
        } else if (dir[axis] < -1e-7f) {
            t = std::min(t, -from[axis] / dir[axis]);
        }
    }
    return from + dir * t;
}

float wrapAngle(float a) {
    const float tau = glm::two_pi<float>();
    a = std::fmod(a, tau);
    return a < 0 ? a + tau : a;
}

} // namespace

std::vector<vec2> UiFill::triangles(Image::FillMethod method, int origin, bool clockwise,
                                    float amount) {
    std::vector<vec2> out;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) {
        return out;
    }
    origin = ((origin % 4) + 4) % 4;
    using F = Image::FillMethod;
    if (method == F::Horizontal) {
        rectangle(out, {origin == 1 ? 1 - amount : 0, 0}, {origin == 1 ? 1 : amount, 1});
        return out;
    }
    if (method == F::Vertical) {
        rectangle(out, {0, origin == 1 ? 1 - amount : 0}, {1, origin == 1 ? 1 : amount});
        return out;
    }
    if (amount >= 1) {
        rectangle(out, {0, 0}, {1, 1});
        return out;
    }
    const float pi = glm::pi<float>();
    // The wedge's point and the direction a clockwise sweep starts from (radians, y up).
    // Origins go bottom, left, top, right (for a quarter: the corners from the lower left on).
    vec2 centre{0.5f};
    float start = 0;
    float sweep = 2 * pi;
    if (method == F::Radial360) {
        const float starts[4] = {-pi / 2, pi, pi / 2, 0};
        start = starts[origin];
    } else if (method == F::Radial180) {
        const vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float starts[4] = {pi, pi / 2, 0, -pi / 2};
        centre = centres[origin];
        start = starts[origin];
        sweep = pi;
    } else {
        const vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float starts[4] = {pi / 2, 0, -pi / 2, pi};
        centre = centres[origin];
        start = starts[origin];
        sweep = pi / 2;
    }
    // Counter-clockwise sweeps start where the clockwise one would end, and go the other way.
    const float from = clockwise ? start : start - sweep;
    const float sign = clockwise ? -1.0f : 1.0f;
    const float covered = amount * sweep;
    // The boundary of the wedge: its two edges and the square's corners between them.
    std::vector<float> steps{0, covered};
    for (const vec2 corner : {vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)}) {
        const vec2 d = corner - centre;
        if (glm::length(d) < 1e-6f) {
            continue;
        }
        const float progress = wrapAngle(sign * (std::atan2(d.y, d.x) - from));
        if (progress > 1e-6f && progress < covered - 1e-6f) {
            steps.push_back(progress);
        }
    }
    std::sort(steps.begin(), steps.end());
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        const float a = from + sign * steps[i];
        const float b = from + sign * steps[i + 1];
        const vec2 p = exitPoint(centre, {std::cos(a), std::sin(a)});
        const vec2 q = exitPoint(centre, {std::cos(b), std::sin(b)});
        out.insert(out.end(), {centre, p, q});
    }
    return out;
}

float UiFill::area(const std::vector<vec2>& triangles) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const vec2 u = triangles[i + 1] - triangles[i];
        const vec2 v = triangles[i + 2] - triangles[i];
        sum += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return sum;
}

} // namespace engine
