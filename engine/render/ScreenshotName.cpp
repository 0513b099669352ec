/*
 * Builds a file name from the local time and counts up from 2 until the name is free. The file is
 * not created, so the name is not reserved.
 */
#include "engine/render/ScreenshotName.h"

#include <string>
#include <system_error>

namespace engine {

std::filesystem::path ScreenshotName::next(const std::filesystem::path& folder, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
    const std::string base = std::string("screenshot-") + stamp;
    std::filesystem::path file = folder / (base + ".png");
    std::error_code ec;
    // With ec, a failed check counts as not existing and ends the loop instead of throwing.
    for (int n = 2; std::filesystem::exists(file, ec); ++n) {
        file = folder / (base + "-" + std::to_string(n) + ".png");
    }
    return file;
}

} // namespace engine
