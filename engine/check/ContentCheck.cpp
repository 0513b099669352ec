/*
 * Checks one content file by reading it and, for a scene or prefab, really building it on the
 * scratch engine and then undoing the build. checkContentFile() first refuses a file that leaves
 * the content folder through a link, then parses it, then chooses the check from the folder and
 * the top-level keys. Faults are gathered in one list rather than thrown, and an empty list means
 * that nothing was found. A scene goes through ContentBuild first and SceneContract second, as the
 * contract needs the built nodes.
 */
#include "engine/check/ContentCheck.h"

#include "engine/animation/AnimationCheck.h"
#include "engine/check/SceneContract.h"
#include "engine/content/AssetPaths.h"
#include "engine/content/ContentBuild.h"
#include "engine/content/JsonReader.h"
#include "engine/content/ObjectReader.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ContentJson.h"

#include <map>
#include <system_error>

namespace engine {
namespace {

// The content folder a file sits in directly below the content root ("scenes"), if any.
std::string contentFolderOf(const Engine& scratch, const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(
        std::filesystem::absolute(scratch.contentRoot(), error), error);
    const std::filesystem::path real =
        std::filesystem::weakly_canonical(std::filesystem::absolute(file, error), error);
    const std::filesystem::path relative = real.lexically_relative(root);
    // At least two parts are needed, a folder and something in it: "scenes/a.json" under the root
    // gives "scenes", while "a.json" right in the root gives an empty string, as does a file
    // outside the root.
    if (relative.empty() || *relative.begin() == ".." ||
        std::distance(relative.begin(), relative.end()) < 2) {
        return {};
    }
    return relative.begin()->string();
}

void checkBuildList(Engine& scratch, const std::string& file, const Json& json,
                    std::vector<ContentError>& errors) {
    ObjectReader list(json, file, "", errors);
    list.onlyKeys({"scenes"}, "a build list has scenes");
    // The dereference relies on the caller having seen the "scenes" key; call this for no other
    // JSON.
    const Json& scenes = *list.member("scenes");
    if (!scenes.is_array()) {
        errors.push_back(
            {file, "/scenes", "expected a list of scene names, got " + detail::jsonKind(scenes)});
        return;
    }
    if (scenes.empty()) {
        errors.push_back({file, "/scenes",
                          "the build list is empty; the game starts with its "
                          "first scene"});
    }
    AssetPaths assets(scratch.contentRoot());
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string pointer = "/scenes/" + std::to_string(i);
        const Json& name = scenes[i];
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            errors.push_back(
                {file, pointer,
                 "expected a scene name, got " +
                     (name.is_string() ? std::string("an empty one") : detail::jsonKind(name))});
            continue;
        }
        const std::string& text = name.get_ref<const std::string&>();
        // emplace() leaves an existing entry alone, so `it` still holds the first position. For
        // ["a", "b", "a"] the fault is placed at /scenes/2 and names /scenes/0.
        if (const auto [it, added] = seen.emplace(text, i); !added) {
            errors.push_back({file, pointer,
                              "scene " + inQuotes(text) + " is listed twice (first at /scenes/" +
                                  std::to_string(it->second) + ")"});
            continue;
        }
        const AssetPaths::Resolved& resolved = assets.resolve("scenes/" + text + ".json", "scene");
        if (!resolved.ok()) {
            errors.push_back({file, pointer, resolved.fault});
        }
    }
}

} // namespace

std::vector<ContentError> checkContentFile(Engine& scratch, const std::filesystem::path& file) {
    std::vector<ContentError> errors;
    if (std::string leaves = AssetPaths(scratch.contentRoot()).leavesContent(file);
        !leaves.empty()) {
        errors.push_back({file.string(), "", std::move(leaves)});
        return errors;
    }
    const std::optional<Json> json = JsonReader::readFile(file, errors);
    if (!json) {
        return errors;
    }
    const std::string name = file.string();
    const bool isObject = json->is_object();
    // The kinds exclude each other in this order: an object with both "nodes" and "root" is a
    // scene, and its "root" is left for the build to report as a stray key.
    const bool scene = isObject && json->contains("nodes");
    const bool prefab = isObject && !scene && json->contains("root");
    const bool buildList = isObject && !scene && !prefab && json->contains("scenes");

    const std::string folder = contentFolderOf(scratch, file);
    if (folder == "animations") {
        checkAnimationFile(scratch.registry(), name, *json, errors);
        return errors;
    }
    if (folder == "scenes" && !scene) {
        errors.push_back({name, "", "a file under scenes/ must be a scene {\"nodes\": [...]}"});
        return errors;
    }
    if (folder == "prefabs" && !prefab) {
        errors.push_back({name, "", "a file under prefabs/ must be a prefab {\"root\": {...}}"});
        return errors;
    }
    if (scene || prefab) {
        ContentBuild build(scratch);
        // The parsed JSON is handed over so that the file is not read a second time. The build
        // keeps a pointer to it, so `json` has to outlive `build`.
        const bool built =
            scene ? build.buildScene(file, &*json) : build.buildTemplate(file, &*json) != nullptr;
        std::vector<ContentError> unmet;
        // The contract walks the built nodes, so it has to run before discard() below. A build
        // that failed has already discarded its own nodes, and there is nothing left to walk.
        if (built && scene) {
            unmet = SceneContract(scratch.contentRoot()).check(name, build.roots());
        }
        if (built) {
            build.discard();
        }
        // This assignment replaces the whole list, which is why the contract's faults wait in
        // `unmet` until it is done.
        errors = build.takeErrors();
        errors.insert(errors.end(), unmet.begin(), unmet.end());
        return errors;
    }
    if (buildList) {
        checkBuildList(scratch, name, *json, errors);
        return errors;
    }
    // JSON in a folder of content/ is data of some other reader; reading it was the check. A
    // file that sits in no such folder was given to be checked as one of the kinds above.
    if (folder.empty()) {
        errors.push_back({name, "",
                          "expected a scene {\"nodes\": [...]}, a prefab {\"root\": {...}} or "
                          "a build list {\"scenes\": [...]}, got " +
                              (isObject ? std::string("an object with none of those keys")
                                        : detail::jsonKind(*json))});
    }
    return errors;
}

} // namespace engine
