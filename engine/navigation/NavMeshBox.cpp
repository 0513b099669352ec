#include "engine/navigation/NavMeshBox.h"

#include "engine/core/Node.h"

#include <array>

namespace engine {

void NavMeshBox::appendTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const {
    const glm::mat4 toWorld = node().localToWorldMatrix();
    const vec3 half = glm::abs(size) * 0.5f;
    const int first = static_cast<int>(vertices.size());
    // Corner i has x, y, z at the high side for bits 1, 2, 4 of i.
    for (int i = 0; i < 8; ++i) {
        const vec3 local = center + vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                         (i & 4) ? half.z : -half.z);
        vertices.push_back(vec3(toWorld * glm::vec4(local, 1.0f)));
    }
    // Faces wound so that each normal points out of the box (the top one up), which is what
    // the walkable-slope test reads.
    static constexpr std::array<int, 36> kFaces = {
        2, 6, 7, 2, 7, 3, // top    (+y)
        0, 1, 5, 0, 5, 4, // bottom (-y)
        1, 3, 7, 1, 7, 5, // +x
        0, 4, 6, 0, 6, 2, // -x
        4, 5, 7, 4, 7, 6, // +z
        0, 2, 3, 0, 3, 1, // -z
    };
    // A mirroring scale turns the faces inside out; wind them the other way round.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    for (std::size_t i = 0; i < kFaces.size(); i += 3) {
        indices.push_back(first + kFaces[i]);
        indices.push_back(first + kFaces[mirrored ? i + 2 : i + 1]);
        indices.push_back(first + kFaces[mirrored ? i + 1 : i + 2]);
    }
}

} // namespace engine
