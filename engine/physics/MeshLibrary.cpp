/*
 * Reads each mesh on its first request and answers later ones from a map, failures included.
 * Entries are not dropped here, so a file edited afterwards is not read again by the same library.
 */
#include "engine/physics/MeshLibrary.h"

#include "engine/content/AssetPaths.h"

namespace engine {

std::shared_ptr<const TriangleMesh> MeshLibrary::load(const std::string& assetPath,
                                                      std::string& fault) {
    auto it = entries_.find(assetPath);
    if (it == entries_.end()) {
        Entry entry;
        AssetPaths paths(root_);
        const AssetPaths::Resolved& resolved = paths.resolve(assetPath, "mesh");
        if (!resolved.ok()) {
            entry.fault = resolved.fault;
        } else if (auto mesh = TriangleMesh::readObj(resolved.file, entry.fault)) {
            entry.mesh = std::make_shared<const TriangleMesh>(std::move(*mesh));
        } else {
            entry.fault = "mesh " + assetPath + ": " + entry.fault;
        }
        it = entries_.emplace(assetPath, std::move(entry)).first;
    }
    // Overwritten on every call, so a fault left from an earlier load does not linger.
    fault = it->second.fault;
    return it->second.mesh;
}

} // namespace engine
