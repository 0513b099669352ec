#pragma once

#include <filesystem>

namespace game {

// With --user-data every file the game writes lies below that folder, the libraries' too: the
// sound server's client keeps its runtime link and cookie under the user's configuration
// folder, and the drivers and fonts their caches under the user's cache folder, wherever the
// environment points them. This points them below `userData` (config/, cache/, state/) before
// any of those libraries starts; the process's own environment is the only way to reach them.
void keepLibraryFilesBelow(const std::filesystem::path& userData);

} // namespace game
