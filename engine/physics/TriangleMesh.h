#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Triangles over shared vertices, in the mesh's own space: what a mesh collider is made of.
struct TriangleMesh {
    std::vector<vec3> vertices;
    std::vector<int> indices; // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }

    // Reads the vertices ("v x y z") and faces ("f 1 2 3 ...", with "i/t/n" forms and negative
    // indices counting back from the last vertex) of a Wavefront OBJ file; faces with more than
    // three corners are fanned into triangles, every other line is left alone. Nothing, with the
    // fault and its line in `fault`, when the file cannot be read or has no triangles.
    static std::optional<TriangleMesh> readObj(const std::filesystem::path& file,
                                               std::string& fault);
    static std::optional<TriangleMesh> parseObj(std::string_view text, std::string& fault);
};

} // namespace engine
