/*
 * Walks from a scene file through the prefabs it names, parsing each real path once into a map
 * that a ContentBuild can be provided with. Two worklists drive it: prefabsNamed searches one
 * document for paths, and read keeps the files still to open. Faults stay with the file they
 * belong to instead of ending the walk.
 */
#include "engine/content/ContentReadAhead.h"

#include "engine/content/AssetPaths.h"
#include "engine/content/JsonReader.h"

#include <vector>

namespace engine {
namespace {

// The prefab paths a document names: node instances and prefab references alike are objects
// with a "prefab" string.
void prefabsNamed(const Json& json, std::vector<std::string>& out) {
    // The stack holds pointers into the document, which stay valid because nothing alters it
    // during the walk.
    std::vector<const Json*> stack{&json};
    while (!stack.empty()) {
        const Json* j = stack.back();
        stack.pop_back();
        if (j->is_object()) {
            if (const auto prefab = j->find("prefab"); prefab != j->end() && prefab->is_string()) {
                out.push_back(prefab->get<std::string>());
            }
            for (const auto& [key, value] : j->items()) {
                if (value.is_structured()) {
                    stack.push_back(&value);
                }
            }
        } else if (j->is_array()) {
            for (const Json& value : *j) {
                if (value.is_structured()) {
                    stack.push_back(&value);
                }
            }
        }
    }
}

} // namespace

ContentReadAhead::Files ContentReadAhead::read(const std::filesystem::path& contentRoot,
                                               const std::filesystem::path& sceneFile) {
    Files files;
    AssetPaths assets(contentRoot);
    // A file that leads out of the content folder is left to the build, which refuses it.
    if (!assets.leavesContent(sceneFile).empty()) {
        return files;
    }
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> toRead{
        {sceneFile, ContentBuild::realPath(sceneFile)}};
    std::vector<std::string> named;
    while (!toRead.empty()) {
        // Copied, not referenced, since pop_back destroys the entry.
        const auto [file, real] = toRead.back();
        toRead.pop_back();
        // Two files may queue the same prefab before it is read. This check also ends cycles,
        // where A names B and B names A.
        if (files.contains(real)) {
            continue;
        }
        // The entry exists before the read, so a file that fails keeps its faults and is not tried
        // again.
        ContentBuild::ReadFile& read = files[real];
        read.name = file.string();
        read.json = JsonReader::readFile(file, read.faults);
        if (!read.json) {
            continue;
        }
        named.clear();
        prefabsNamed(*read.json, named);
        for (const std::string& path : named) {
            const AssetPaths::Resolved& resolved = assets.resolve(path, "prefab file");
            if (resolved.ok() && !files.contains(resolved.real) &&
                assets.leavesContent(resolved.file).empty()) {
                toRead.emplace_back(resolved.file, resolved.real);
            }
        }
    }
    return files;
}

} // namespace engine
