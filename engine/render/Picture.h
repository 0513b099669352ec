#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An RGBA picture, 8 bits a channel, its rows from the bottom up like the screen's pixels
// (pixel (0, 0) is the lower-left corner), read from and written to PNG files.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The colour at (x, y) counted from the lower left, 0 to 1 a channel.
    Color at(int x, int y) const;

    // False, with the reason in `fault`, when the file cannot be written. With `replace`
    // false a file already at the name is kept and the write fails.
    bool writePng(const std::filesystem::path& file, std::string& fault, bool replace = true) const;
    static std::optional<Picture> readPng(const std::filesystem::path& file, std::string& fault);
};

} // namespace engine
