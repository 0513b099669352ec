#pragma once

#include <ctime>
#include <filesystem>

namespace engine {

// Where a screenshot taken with F12 goes: screenshot-YYYY-MM-DD-HH-MM-SS.png in `folder`, with
// -2, -3 ... added when several are taken within a second. Only files on disk count, so the
// name is chosen as the picture is written (see WindowRenderer::requestNewScreenshot).
class ScreenshotName {
public:
    static std::filesystem::path next(const std::filesystem::path& folder, std::time_t now);
};

} // namespace engine
