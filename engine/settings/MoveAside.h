#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The name an unreadable settings file is kept under, so the player's old file is never lost:
// `file`.corrupt-YYYYMMDD-HHMMSS in local time, then -2, -3, ... while that name or one of its
// -wal, -shm or -journal companions is already taken.
std::filesystem::path asidePathFor(const std::filesystem::path& file, std::time_t now);

// Moves `file` (a file or a folder) and its SQLite companions to a fresh name from
// asidePathFor, never replacing anything that exists. Returns the new path, or nothing with
// `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::time_t now,
                                               std::string& error);

} // namespace engine
