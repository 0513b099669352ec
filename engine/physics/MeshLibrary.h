#pragma once

#include "engine/physics/TriangleMesh.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

// The meshes of mesh colliders, read once per file: a level places the same rock many times.
class MeshLibrary {
public:
    explicit MeshLibrary(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

    // The mesh at an asset path under content/, or nullptr with the fault in `fault`. A fault
    // is remembered too, so a broken file is reported the same way each time it is asked for.
    std::shared_ptr<const TriangleMesh> load(const std::string& assetPath, std::string& fault);

private:
    struct Entry {
        std::shared_ptr<const TriangleMesh> mesh;
        std::string fault;
    };
    std::filesystem::path root_;
    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace engine
