/*
 * Pixel checks for rendered pictures: a caller's colour test is run over a rectangle to give a
 * share or a count, and a separate tally of distinct colours tells a blank picture from a drawn
 * one.
 */
#pragma once

#include "engine/graphics/Rect.h"
#include "engine/render/Picture.h"

#include <cmath>
#include <functional>
#include <set>

namespace windowtest {

using ColorTest = std::function<bool(const engine::Color&)>;

// Compares channel by channel, ignoring alpha; the default tolerance allows about 30 of 255 steps.
inline bool near(const engine::Color& c, const engine::Color& want, float tolerance = 0.12f) {
    return std::abs(c.x - want.x) <= tolerance && std::abs(c.y - want.y) <= tolerance &&
           std::abs(c.z - want.z) <= tolerance;
}

// The share of the pixels inside `r` (screen pixels from the lower left) that pass `test`.
inline float shareIn(const engine::Picture& p, const engine::Rect& r, const ColorTest& test) {
    int hits = 0;
    int all = 0;
    // Pixels cut by an edge at a fraction are left out: y 10.5 with height 4 visits rows 11 to 13.
    for (int y = static_cast<int>(std::ceil(r.y)); y < static_cast<int>(r.y + r.height); ++y) {
        for (int x = static_cast<int>(std::ceil(r.x)); x < static_cast<int>(r.x + r.width); ++x) {
            ++all;
            hits += test(p.at(x, y)) ? 1 : 0;
        }
    }
    // An empty area yields 0 instead of dividing by zero, so an upper-bound check passes on it.
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

inline int countIn(const engine::Picture& p, const engine::Rect& r, const ColorTest& test) {
    int hits = 0;
    for (int y = static_cast<int>(std::ceil(r.y)); y < static_cast<int>(r.y + r.height); ++y) {
        for (int x = static_cast<int>(std::ceil(r.x)); x < static_cast<int>(r.x + r.width); ++x) {
            hits += test(p.at(x, y)) ? 1 : 0;
        }
    }
    return hits;
}

inline std::size_t distinctColours(const engine::Picture& p) {
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        // Packs red, green and blue into one key; pixels differing only in alpha count once.
        seen.insert(static_cast<std::uint32_t>(p.rgba[i]) << 16 |
                    static_cast<std::uint32_t>(p.rgba[i + 1]) << 8 | p.rgba[i + 2]);
    }
    return seen.size();
}

} // namespace windowtest
