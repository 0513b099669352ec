#pragma once

#include "engine/reflect/FieldValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A colour of 8 bits a channel, as a picture file stores it. In content: [r, g, b] or
// [r, g, b, a], whole numbers from 0 to 255 (alpha 255 when left out).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

template <> struct FieldValue<Color32> {
    static std::string typeName() { return "colour of 0-255 channels"; }
    static bool read(Color32& out, const ContentValue& v, ContentContext& context);
    static void write(const Color32& v, ContentWriter out);
    static void copy(Color32& to, const Color32& from, const CopyMap&) { to = from; }
};

// The pixels of a picture, row by row from the bottom up (pixel (0, 0) is the lower-left
// corner, as a sprite's rect counts), each pixel red, green, blue and alpha, the colour not
// multiplied by the alpha.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Pixels() = default;
    Pixels(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}

    bool empty() const { return width <= 0 || height <= 0; }
    Color32& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Color32& at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }

    // The picture in a PNG file, whatever its colour type and depth; nothing, with the reason
    // in `fault`, when the file is missing or is not a readable PNG.
    static std::optional<Pixels> readPng(const std::filesystem::path& file, std::string& fault);
};

} // namespace engine
