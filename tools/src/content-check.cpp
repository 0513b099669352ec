// content-check: reads the game's scene, prefab and build-list files as the game would and lists
// every fault, for authors before they commit and for CI before content ships.
// CLI11 comes first and alone: g++ 12 at -O2 reports a null dereference that cannot happen
// inside the std::string code CLI11 inlines, and the warning is silenced only for that code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CLI/CLI.hpp>
#pragma GCC diagnostic pop

#include "engine/check/ContentCheck.h"
#include "engine/core/Engine.h"
#include "game/app/ContentRoot.h"
#include "game/app/GameEngine.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A folder stands for every .json below it, in a fixed order so that runs compare line by line.
std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The content folder a path lies in: the path itself or the nearest folder above it that holds
// the build list; empty when there is none.
std::filesystem::path contentRootOf(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path start = std::filesystem::absolute(path, error);
    if (error) {
        return {};
    }
    for (std::filesystem::path at = start;; at = at.parent_path()) {
        if (std::filesystem::is_regular_file(at / "build.json", error)) {
            return at;
        }
        if (at == at.root_path() || at.empty()) {
            return {};
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks the game's content files (scenes, prefabs, build.json) and prints every "
                 "fault as FILE: POINTER: FAULT."};
    std::string contentDir;
    std::vector<std::string> paths;
    app.add_option("--content", contentDir,
                   "The content folder assets are found in (default: the content folder the "
                   "first path lies in; without paths, the game's own)")
        ->type_name("DIR");
    app.add_option("paths", paths,
                   "Files, or folders whose .json files to check (default: all "
                   "of the content folder)")
        ->type_name("PATH");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    // Assets and prefabs are found where the checked files live, wherever the checker is run.
    std::filesystem::path contentRoot = contentDir;
    if (contentRoot.empty() && !paths.empty()) {
        contentRoot = contentRootOf(paths.front());
    }
    if (contentRoot.empty()) {
        // As the game finds it; ./content stays named so, to keep the lines short.
        const game::ContentPlaces places = game::contentPlacesOfThisRun();
        const std::optional<std::filesystem::path> found = game::findContentRoot(places);
        if (!found) {
            std::cerr << game::noContentFault(places) << '\n';
            return 2;
        }
        contentRoot = *found;
    }
    if (paths.empty()) {
        paths.push_back(contentRoot.string());
    }

    // The game's engine, for its vocabulary and services. The checker builds each scene without
    // waking it; the folder under check may be broken, so its bindings and configuration are
    // not read to make the engine.
    const std::unique_ptr<engine::Engine> made =
        game::makeGameEngine({.engine = {.contentRoot = contentRoot, .echoLog = false},
                              .captureLog = false,
                              .bindings = false,
                              .platformConfig = false});
    engine::Engine& scratch = *made;

    std::size_t filesChecked = 0;
    std::size_t errorCount = 0;
    for (const std::string& path : paths) {
        std::error_code error;
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(path, error)) {
            files = filesUnder(path);
        } else if (std::filesystem::exists(path, error)) {
            files.push_back(path);
        } else {
            std::cout << path << ": no such file or folder\n";
            ++errorCount;
            continue;
        }
        for (const std::filesystem::path& file : files) {
            ++filesChecked;
            for (const engine::ContentError& e : engine::checkContentFile(scratch, file)) {
                std::cout << e.text() << '\n';
                ++errorCount;
            }
        }
    }
    std::cout << filesChecked << " files checked, " << errorCount << " errors\n";
    return errorCount == 0 ? 0 : 1;
}
