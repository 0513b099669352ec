/*
 * Works out where the game's data, state and cache go, then makes those folders and tests them. An
 * override wins outright; otherwise each folder comes from its own environment variable, or from a
 * default below the home folder. resolveUserDirs() only builds paths, so prepareUserDirs() has to
 * succeed before files are written there.
 */
#include "engine/core/UserDirs.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

std::filesystem::path
homeDir(const std::function<std::optional<std::string>(const char*)>& getEnv) {
    if (auto home = getEnv("HOME"); home && !home->empty() && home->front() == '/') {
        return *home;
    }
    // No usable $HOME: ask the password database, as a login shell would.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
        return pw->pw_dir;
    }
    // Last resort when neither source gives an absolute path, so the defaults still have a base to
    // hang from.
    return std::filesystem::temp_directory_path();
}

// An XDG variable counts only when it holds an absolute path; empty or relative means default.
std::filesystem::path baseDir(const std::function<std::optional<std::string>(const char*)>& getEnv,
                              const char* variable, const std::filesystem::path& fallback) {
    if (auto value = getEnv(variable); value && !value->empty() && value->front() == '/') {
        return *value;
    }
    return fallback;
}

} // namespace

UserDirs resolveUserDirs(const std::function<std::optional<std::string>(const char*)>& getEnv,
                         const std::optional<std::filesystem::path>& userDataOverride) {
    if (userDataOverride) {
        // Made absolute against the current folder, so a later change of folder does not move it:
        // save given in /tmp puts data in /tmp/save/data, without the game's folder name.
        std::filesystem::path root = std::filesystem::absolute(*userDataOverride);
        return {root / "data", root / "state", root / "cache"};
    }
    const std::filesystem::path home = homeDir(getEnv);
    return {baseDir(getEnv, "XDG_DATA_HOME", home / ".local/share") / kGameDirName,
            baseDir(getEnv, "XDG_STATE_HOME", home / ".local/state") / kGameDirName,
            baseDir(getEnv, "XDG_CACHE_HOME", home / ".cache") / kGameDirName};
}

UserDirs resolveUserDirs(const std::optional<std::filesystem::path>& userDataOverride) {
    return resolveUserDirs(
        [](const char* name) -> std::optional<std::string> {
            // getenv returns null for an unset variable, which must not reach std::string; a
            // variable set to nothing still arrives as an empty string.
            if (const char* value = std::getenv(name)) {
                return std::string(value);
            }
            return std::nullopt;
        },
        userDataOverride);
}

std::optional<std::string> prepareUserDirs(const UserDirs& dirs) {
    // Stops at the first folder that fails; those made before it stay.
    for (const std::filesystem::path* dir : {&dirs.data, &dirs.state, &dirs.cache}) {
        std::error_code error;
        std::filesystem::create_directories(*dir, error);
        if (error) {
            return dir->string() + " cannot be created (" + error.message() + ")";
        }
        if (!std::filesystem::is_directory(*dir, error)) {
            return dir->string() + " is not a folder";
        }
        // Root passes any mode check; the test is for everyone else's read-only folders.
        if (access(dir->c_str(), W_OK | X_OK) != 0) {
            return dir->string() + " is not writable (" +
                   std::error_code(errno, std::generic_category()).message() + ")";
        }
    }
    return std::nullopt;
}

} // namespace engine
