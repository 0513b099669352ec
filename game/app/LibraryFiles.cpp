#include "game/app/LibraryFiles.h"

#include <cstdlib>
#include <system_error>

namespace game {

void keepLibraryFilesBelow(const std::filesystem::path& userData) {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::absolute(userData, error);
    if (error) {
        return;
    }
    // Overwrites what the player's environment says: the folder given on the command line is
    // the one place this run may write to.
    const auto point = [&root](const char* variable, const char* below) {
        setenv(variable, (root / below).c_str(), 1);
    };
    point("XDG_CONFIG_HOME", "config");
    point("XDG_CACHE_HOME", "cache");
    point("PULSE_RUNTIME_PATH", "state/pulse");
}

} // namespace game
