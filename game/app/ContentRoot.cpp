/*
 * Finds the content folder by trying a fixed list of places in order. The search and the fault
 * message both build their list with contentCandidates, so the message names exactly the folders
 * that were tried.
 */
#include "game/app/ContentRoot.h"

#include "engine/core/ContentError.h"

#include <system_error>

namespace game {

ContentPlaces contentPlacesOfThisRun() {
    ContentPlaces places;
    std::error_code error;
    // With an error code a failed read throws nothing and gives an empty path, which
    // contentCandidates leaves out.
    places.executable = std::filesystem::read_symlink("/proc/self/exe", error);
    places.installedFromBin = NC_INSTALLED_CONTENT_FROM_BIN;
    places.sourceContent = NC_SOURCE_CONTENT_DIR;
    return places;
}

std::vector<std::filesystem::path> contentCandidates(const ContentPlaces& places) {
    std::vector<std::filesystem::path> candidates;
    if (!places.executable.empty()) {
        // Worked out on the text alone: /opt/bin/game with ../share/x gives /opt/share/x, whether
        // or not it exists.
        candidates.push_back(
            (places.executable.parent_path() / places.installedFromBin).lexically_normal());
    }
    candidates.push_back(places.workingDir / "content");
    if (!places.sourceContent.empty()) {
        candidates.push_back(places.sourceContent);
    }
    return candidates;
}

std::optional<std::filesystem::path> findContentRoot(const ContentPlaces& places) {
    std::error_code error;
    for (const std::filesystem::path& candidate : contentCandidates(places)) {
        // A missing or unreadable folder gives false here instead of throwing, and the search
        // moves on.
        if (std::filesystem::is_regular_file(candidate / "build.json", error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string noContentFault(const ContentPlaces& places) {
    std::string looked;
    for (const std::filesystem::path& candidate : contentCandidates(places)) {
        looked += (looked.empty() ? "" : ", ") + engine::shownName(candidate.string());
    }
    return "no content folder found (looked in " + looked + "); name one with --content DIR";
}

} // namespace game
