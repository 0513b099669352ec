#include "engine/settings/MoveAside.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <system_error>

namespace engine {
namespace {

// The files SQLite keeps beside a database; they belong to it and must travel with it, or a
// fresh file at the old path would pick up the old one's write-ahead log.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

bool taken(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

// Fails with EEXIST rather than replacing `to`, even if it appeared since we last looked.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system without the flag: check, then rename.
    if (taken(to)) {
        return EEXIST;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

std::filesystem::path asidePathFor(const std::filesystem::path& file, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path base =
        withSuffix(file, (".corrupt-" + std::string(stamp.data())).c_str());
    for (int counter = 1;; ++counter) {
        std::filesystem::path candidate =
            counter == 1 ? base : withSuffix(base, ("-" + std::to_string(counter)).c_str());
        bool free = !taken(candidate);
        for (const char* suffix : kCompanions) {
            free = free && !taken(withSuffix(candidate, suffix));
        }
        if (free) {
            return candidate;
        }
    }
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::time_t now,
                                               std::string& error) {
    std::filesystem::path aside = asidePathFor(file, now);
    // Companions first: should the game die half-way, the damaged file is still where it was and
    // is found again next time, instead of a fresh file meeting a stale log.
    for (const char* suffix : kCompanions) {
        const std::filesystem::path companion = withSuffix(file, suffix);
        if (!taken(companion) || renameNoReplace(companion, withSuffix(aside, suffix)) == 0) {
            continue;
        }
        std::error_code removeError;
        if (!std::filesystem::remove(companion, removeError)) {
            error = "cannot move or remove " + companion.string() + ": " + removeError.message();
            return std::nullopt;
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int code = renameNoReplace(file, aside);
        if (code == 0) {
            return aside;
        }
        if (code != EEXIST) {
            error = std::generic_category().message(code);
            return std::nullopt;
        }
        aside = asidePathFor(file, now);
    }
    error = "no free name beside it";
    return std::nullopt;
}

} // namespace engine
