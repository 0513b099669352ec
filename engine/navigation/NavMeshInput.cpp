/*
 * Turns static geometry into one flat list of triangles for baking, hashes that list into a cache
 * key, and picks out the parts that are closed convex solids. The scene walk and the node walk
 * differ in how they find components; both hand their list to fromGeometry, which checks,
 * renumbers and appends the triangles of one component after another. The order of that list
 * becomes the order of the arrays, and key() hashes the arrays as they stand, so both walks have
 * to visit components in the same order. findSolids works later from the recorded pieces and
 * leaves the arrays untouched.
 */
#include "engine/navigation/NavMeshInput.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticGeometry.h"
#include "engine/navigation/NavHash.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

namespace {
// Raise this whenever the baker or its output changes, so old cached bakes are not used.
constexpr std::uint32_t kBakeFormat = 2;

// Pieces with more triangles than this are taken as surfaces (level meshes, terrain), never
// tested for being solid.
constexpr std::size_t kMaxSolidTriangles = 256;

bool finite(const vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The piece as a solid when its triangles close up (every edge shared by two of them) and
// bound a convex volume; nothing otherwise.
std::optional<NavMeshInput::Solid> solidOf(const NavMeshInput& input,
                                           const NavMeshInput::Piece& piece) {
    const auto count = static_cast<std::size_t>(piece.triangleCount);
    // Four triangles, a tetrahedron, are the fewest that can enclose a space. The upper limit also
    // bounds the linear corner search below: 256 triangles have at most 768 corners to look up.
    if (count < 4 || count > kMaxSolidTriangles) {
        return std::nullopt;
    }
    const int* triangles = input.triangles.data() + 3 * piece.firstTriangle;
    // Corners at the same place are one corner (faces often carry their own copies).
    std::vector<vec3> corners;
    std::vector<int> corner(3 * count);
    for (std::size_t i = 0; i < 3 * count; ++i) {
        const float* v = input.vertices.data() + 3 * triangles[i];
        const vec3 p(v[0], v[1], v[2]);
        // The match is exact. Corners that differ by a rounding error stay apart, their edges then
        // find no partner, and the piece is treated as a surface.
        const auto found = std::find(corners.begin(), corners.end(), p);
        // Taken before the push: for a new corner, found is the end, so this is the index the push
        // is about to give it. A box with 24 vertices, four per face, ends up with 8 corners.
        corner[i] = static_cast<int>(found - corners.begin());
        if (found == corners.end()) {
            corners.push_back(p);
        }
    }
    std::vector<std::pair<int, int>> edges;
    for (std::size_t t = 0; t < count; ++t) {
        for (std::size_t k = 0; k < 3; ++k) {
            const int a = corner[3 * t + k];
            const int b = corner[3 * t + (k + 1) % 3];
            // Smaller index first, because neighbouring triangles usually run along a shared edge
            // in opposite directions and must still give the same pair.
            edges.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    std::sort(edges.begin(), edges.end());
    // Sorting has put equal edges side by side, so a closed piece reads as pairs: a box has 12
    // triangles, 36 entries and 18 pairs. Looking at i + 2 as well refuses an edge shared by three
    // or four triangles, where the surface does not bound one simple volume.
    for (std::size_t i = 0; i < edges.size(); i += 2) {
        const bool paired = i + 1 < edges.size() && edges[i] == edges[i + 1] &&
                            (i + 2 >= edges.size() || edges[i + 2] != edges[i]);
        if (!paired) {
            return std::nullopt;
        }
    }

    NavMeshInput::Solid solid;
    vec3 low = corners[0];
    vec3 high = corners[0];
    for (const vec3& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    // A thousandth of the bounding box's diagonal, but at least 0.001, so the slack for rounding
    // grows with the piece: a diagonal of 20 allows 0.02.
    const float tolerance = 1e-3f * std::max(1.0f, glm::length(high - low));
    for (std::size_t t = 0; t < count; ++t) {
        const vec3& a = corners[static_cast<std::size_t>(corner[3 * t])];
        vec3 n = glm::cross(corners[static_cast<std::size_t>(corner[3 * t + 1])] - a,
                            corners[static_cast<std::size_t>(corner[3 * t + 2])] - a);
        const float length = glm::length(n);
        // Three distinct corners on one line pass the edge test but have no normal. Such a
        // triangle adds no plane, and dividing by its length would spoil the sums.
        if (length < 1e-9f) {
            continue;
        }
        n /= length;
        float above = 0;
        float below = 0;
        for (const vec3& c : corners) {
            const float d = glm::dot(n, c - a);
            above = std::max(above, d);
            below = std::min(below, d);
        }
        if (above > tolerance && below < -tolerance) {
            return std::nullopt; // corners on both sides of a face: not convex
        }
        if (above > tolerance) {
            n = -n; // wound inwards
        }
        // The plane goes through a, hence d = -n·a. A top face at y = 2 gives 0, 1, 0, -2, and a
        // point at y = 1 then sums to -1, which is inside.
        solid.planes.insert(solid.planes.end(), {n.x, n.y, n.z, -glm::dot(n, a)});
    }
    for (int i = 0; i < 3; ++i) {
        solid.boundsMin[i] = low[i];
        solid.boundsMax[i] = high[i];
    }
    return solid;
}
// The component as static geometry, or nullptr. Whether a type is geometry is found once per
// type: a cast across to StaticGeometry costs more than the rest of a walk over a level of
// thousands of components, of which few are geometry.
const StaticGeometry* asGeometry(const Component& c,
                                 std::unordered_map<std::type_index, bool>& known) {
    // try_emplace leaves an existing answer alone, so the placeholder false is overwritten just
    // for a type met for the first time. The map keeps a yes or no, not a pointer, so a geometry
    // component is still cast for its own address.
    const auto [it, fresh] = known.try_emplace(std::type_index(typeid(c)), false);
    if (fresh) {
        it->second = dynamic_cast<const StaticGeometry*>(&c) != nullptr;
    }
    return it->second ? dynamic_cast<const StaticGeometry*>(&c) : nullptr;
}

} // namespace

std::uint64_t NavMeshInput::key(const NavMeshBakeSettings& s) const {
    NavHash hash;
    hash.addValue(kBakeFormat);
    // Settings go in unrounded, so even a small change of the cell size leads to a new bake.
    for (float f :
         {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight}) {
        hash.addValue(f);
    }
    hash.addValue(s.tileSize);
    hash.addSpan(std::span<const float>(vertices));
    hash.addSpan(std::span<const int>(triangles));
    hash.addSpan(std::span<const signed char>(areas));
    return hash.value();
}

// Pieces that are not solid are skipped, so an index into the result is not an index into pieces.
std::vector<NavMeshInput::Solid> NavMeshInput::findSolids() const {
    std::vector<Solid> solids;
    for (const Piece& piece : pieces) {
        if (auto solid = solidOf(*this, piece)) {
            solids.push_back(std::move(*solid));
        }
    }
    return solids;
}

// Whether a component is enabled is checked in fromGeometry, which serves both walks.
NavMeshInput NavMeshInput::fromScene(const Scene& scene, std::vector<std::string>& faults) {
    std::unordered_map<std::type_index, bool> known;
    std::vector<const StaticGeometry*> found;
    for (const Component* c : scene.findComponents<Component>()) {
        if (const StaticGeometry* geometry = asGeometry(*c, known)) {
            found.push_back(geometry);
        }
    }
    return fromGeometry(found, faults);
}

NavMeshInput NavMeshInput::fromNodes(const std::vector<const Node*>& roots,
                                     std::vector<std::string>& faults) {
    // In the order the nodes were made (each node's components before its children), which is
    // the scene's own order once they are in it, so both give the same key.
    std::unordered_map<std::type_index, bool> known;
    std::vector<const StaticGeometry*> found;
    // Roots and children are pushed in reverse because the stack gives back the last one first.
    // With children A and B, B goes in before A, so A and everything below it come out before B.
    std::vector<const Node*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        const Node* node = stack.back();
        stack.pop_back();
        // The children are not pushed either, so an inactive node takes its whole subtree out of
        // the bake.
        if (!node->activeSelf()) {
            continue;
        }
        for (const auto& c : node->components()) {
            if (const StaticGeometry* geometry = asGeometry(*c, known);
                geometry && !c->destroyPending()) {
                found.push_back(geometry);
            }
        }
        for (auto child = node->children().rbegin(); child != node->children().rend(); ++child) {
            stack.push_back(child->get());
        }
    }
    return fromGeometry(found, faults);
}

NavMeshInput NavMeshInput::fromGeometry(const std::vector<const StaticGeometry*>& found,
                                        std::vector<std::string>& faults) {
    NavMeshInput input;
    std::vector<vec3> vertices;
    std::vector<int> indices;
    // The bounds start inside out, so the first vertex sets both ends.
    float low[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::max()};
    float high[3] = {-low[0], -low[1], -low[2]};

    for (const StaticGeometry* geometry : found) {
        // The interface is cast back to a component to learn its state and path. Geometry that is
        // not a component is taken as enabled and appears in faults as "?".
        const auto* component = dynamic_cast<const Component*>(geometry);
        if (component && !component->enabled()) {
            continue;
        }
        const std::string owner = component ? component->node().path() : std::string("?");
        // appendTriangles adds to what is there, so both buffers are emptied for each component;
        // reusing them keeps their memory.
        vertices.clear();
        indices.clear();
        geometry->appendTriangles(vertices, indices);

        int area = geometry->navigationArea();
        if (area >= kAreaCount) {
            faults.push_back(owner + ": navigation area " + std::to_string(area) +
                             " is beyond 15; it is baked as area 0");
            area = 0;
        }
        // A negative area is no fault: the triangles stay in the input, marked as not walkable.
        const signed char triangleArea = area < 0 ? kNotWalkable : static_cast<signed char>(area);

        // Each vertex the triangles use is appended once; the triangles are checked one by one.
        const int firstTriangle = input.triangleCount();
        // Maps this component's vertex numbers to those of the whole input, -1 meaning not
        // appended yet. If the input already holds 10 vertices, indices 0 1 2, 2 1 3 become 10 11
        // 12, 12 11 13. The map starts afresh per component, so components do not share vertices.
        std::vector<int> remap(vertices.size(), -1);
        int dropped = 0;
        // Written as t + 2 < size because size - 2 would wrap around for an empty list. With 7
        // indices it takes two triangles and leaves the last index.
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            bool good = true;
            for (std::size_t k = 0; k < 3; ++k) {
                const int i = indices[t + k];
                // The range tests come first, so a bad index is never used to read a vertex.
                good = good && i >= 0 && static_cast<std::size_t>(i) < vertices.size() &&
                       finite(vertices[static_cast<std::size_t>(i)]);
            }
            // All three corners are checked before anything is appended, so a dropped triangle
            // leaves no vertices behind and does not stretch the bounds.
            if (!good) {
                ++dropped;
                continue;
            }
            for (std::size_t k = 0; k < 3; ++k) {
                const auto i = static_cast<std::size_t>(indices[t + k]);
                if (remap[i] < 0) {
                    remap[i] = static_cast<int>(input.vertices.size() / 3);
                    const vec3& v = vertices[i];
                    for (int a = 0; a < 3; ++a) {
                        input.vertices.push_back(v[a]);
                        low[a] = std::min(low[a], v[a]);
                        high[a] = std::max(high[a], v[a]);
                    }
                }
                input.triangles.push_back(remap[i]);
            }
            // One area per kept triangle, which keeps areas in step with triangles.
            input.areas.push_back(triangleArea);
        }
        // A component that lost triangles is not recorded as a piece, so it cannot count as solid;
        // its good triangles are still baked as surfaces.
        if (dropped == 0 && indices.size() % 3 == 0) {
            input.pieces.push_back({firstTriangle, input.triangleCount() - firstTriangle});
        }
        if (dropped > 0) {
            faults.push_back(owner + ": " + std::to_string(dropped) +
                             " triangles with a corner that is not a finite point, or an index "
                             "out of range, are left out of the navigation mesh");
        }
        if (indices.size() % 3 != 0) {
            faults.push_back(owner + ": " + std::to_string(indices.size()) +
                             " triangle indices are not a whole number of triangles; the "
                             "last ones are left out");
        }
    }
    // Without triangles the bounds keep their zeros instead of the inside-out starting values.
    if (!input.empty()) {
        std::copy(low, low + 3, input.boundsMin);
        std::copy(high, high + 3, input.boundsMax);
    }
    return input;
}

} // namespace engine
