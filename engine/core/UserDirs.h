#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Where the game writes its files, resolved once at start-up before any library looks.
struct UserDirs {
    std::filesystem::path data;  // stored settings, screenshots, the local achievements record
    std::filesystem::path state; // logs
    std::filesystem::path cache; // baked navigation meshes
};

// The folder name used under each base directory.
inline constexpr const char* kGameDirName = "ninechapters";

// Resolves the directories by the XDG Base Directory rules: $XDG_DATA_HOME, $XDG_STATE_HOME and
// $XDG_CACHE_HOME when set to an absolute path, otherwise ~/.local/share, ~/.local/state and
// ~/.cache. With `userDataOverride` every directory lies below it (data/, state/, cache/).
// `getEnv` returns the variable's value or nothing; it is a parameter so tests need not touch
// the process environment.
UserDirs resolveUserDirs(const std::function<std::optional<std::string>(const char*)>& getEnv,
                         const std::optional<std::filesystem::path>& userDataOverride = {});

// The same, reading the process environment.
UserDirs resolveUserDirs(const std::optional<std::filesystem::path>& userDataOverride = {});

// Makes the three directories and checks the game can write into each. Returns why one cannot
// hold the game's files (it lies below a file, it is not writable), or nothing when all can.
std::optional<std::string> prepareUserDirs(const UserDirs& dirs);

} // namespace engine
