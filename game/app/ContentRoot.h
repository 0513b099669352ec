#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Where a run of the game or of its tools looks for the content folder when none is named.
struct ContentPlaces {
    // The running program; an installed one has its content in the share folder beside its bin.
    std::filesystem::path executable;
    // That share folder as seen from the program's folder (`../share/ninechapters`).
    std::filesystem::path installedFromBin;
    // The folder `content` is looked for in; empty for the current one, which keeps what is
    // found relative (`content`), as the tools print it.
    std::filesystem::path workingDir;
    // The content of the source tree the program was built from: the build tree's answer.
    std::filesystem::path sourceContent;
};

// This process's places: its /proc/self/exe, the current folder and the source tree.
ContentPlaces contentPlacesOfThisRun();

// The folders tried, in order: the installed share folder beside the program, ./content, and
// the source tree's content.
std::vector<std::filesystem::path> contentCandidates(const ContentPlaces& places);

// The first candidate that holds a build list (`build.json`), as every content folder does; a
// folder without one is passed over, so that an installed program is never sent to a stray
// `content` folder. Nothing when none holds one.
std::optional<std::filesystem::path> findContentRoot(const ContentPlaces& places);

// What to say when no content folder is found: every place looked in, and the way out.
std::string noContentFault(const ContentPlaces& places);

} // namespace game
