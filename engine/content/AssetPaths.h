#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Where content may point: asset and prefab paths are relative to the content folder and must
// stay inside it, as the game ships that folder alone and a path out of it is either a mistake
// or an attempt to read the player's files.
class AssetPaths {
public:
    struct Resolved {
        std::filesystem::path file; // the content folder joined with the path, for opening
        std::filesystem::path real; // where it really is, after symbolic links
        std::string fault;          // empty when the path is usable
        bool ok() const { return fault.empty(); }
    };

    explicit AssetPaths(std::filesystem::path contentRoot);

    // `what` names the kind of file in faults ("asset", "prefab file"). Answers are kept, as a
    // scene names the same few files many times over.
    const Resolved& resolve(std::string_view path, std::string_view what = "asset");

    // Why a file named inside the content folder may not be read: it leads outside it through
    // a symbolic link (a scene, prefab, bindings or configuration file is held to the content
    // folder as assets are). Empty for a file that stays inside, or that is named outside the
    // folder in the first place (a loose file given to the content check).
    std::string leavesContent(const std::filesystem::path& file) const;

    // A real location as a path under the content folder ("prefabs/door.json"), or empty when
    // it is not under it.
    std::string contentRelative(const std::filesystem::path& real) const;

private:
    Resolved check(std::string_view path, std::string_view what) const;

    std::filesystem::path root_;
    std::filesystem::path realRoot_;
    std::unordered_map<std::string, Resolved> known_;
};

} // namespace engine
