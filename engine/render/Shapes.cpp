/*
 * Builds the meshes of the primitive shapes once, in the constructor, and hands them out by
 * primitive. Generators fill a MeshData with vertices and triangles, and build copies it into an
 * OpenSceneGraph geometry. The round shapes share lathe, which sweeps a profile about the y axis,
 * and disc, which closes the cylinder's ends. Generators name corners counter-clockwise as seen
 * from the side the normal points to, and MeshData::triangle turns that order round in one place.
 */
#include "engine/render/Shapes.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

namespace engine {

namespace {

// The three vertex arrays run in parallel: one index stands for a position, a normal and a uv
// together, so vertices should be added through add, which keeps the lengths equal.
struct MeshData {
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<vec2> uvs;
    std::vector<unsigned> indices;

    // Equal positions are not merged, which lets corners that meet at a hard edge keep their own
    // normals.
    unsigned add(const vec3& p, const vec3& n, const vec2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<unsigned>(positions.size() - 1);
    }
    // A right-handed counter-clockwise triangle, stored turned around.
    void triangle(unsigned a, unsigned b, unsigned c) { indices.insert(indices.end(), {a, c, b}); }
    // The corners must go round the outline in order, as the split runs from a to c: quad(0, 1, 2,
    // 3) stores 0, 2, 1 and 0, 3, 2.
    void quad(unsigned a, unsigned b, unsigned c, unsigned d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
};

osg::ref_ptr<osg::Geometry> build(const MeshData& m, const char* name) {
    osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
    g->setName(name);
    osg::ref_ptr<osg::Vec3Array> p = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec3Array> n = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec2Array> t = new osg::Vec2Array;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        p->push_back({m.positions[i].x, m.positions[i].y, m.positions[i].z});
        n->push_back({m.normals[i].x, m.normals[i].y, m.normals[i].z});
        t->push_back({m.uvs[i].x, m.uvs[i].y});
    }
    g->setVertexArray(p);
    g->setNormalArray(n, osg::Array::BIND_PER_VERTEX);
    g->setTexCoordArray(0, t, osg::Array::BIND_PER_VERTEX);
    osg::ref_ptr<osg::DrawElementsUInt> e = new osg::DrawElementsUInt(GL_TRIANGLES);
    e->insert(e->end(), m.indices.begin(), m.indices.end());
    g->addPrimitiveSet(e);
    // The geometry is drawn from vertex buffers, so the display list is turned off.
    g->setUseDisplayList(false);
    g->setUseVertexBufferObjects(true);
    return g;
}

MeshData cube() {
    MeshData m;
    // Each face: its normal and two edge directions whose cross product is the normal.
    const std::array<std::array<vec3, 3>, 6> faces{{
        {vec3(1, 0, 0), vec3(0, 0, -1), vec3(0, 1, 0)},
        {vec3(-1, 0, 0), vec3(0, 0, 1), vec3(0, 1, 0)},
        {vec3(0, 1, 0), vec3(1, 0, 0), vec3(0, 0, -1)},
        {vec3(0, -1, 0), vec3(1, 0, 0), vec3(0, 0, 1)},
        {vec3(0, 0, 1), vec3(1, 0, 0), vec3(0, 1, 0)},
        {vec3(0, 0, -1), vec3(-1, 0, 0), vec3(0, 1, 0)},
    }};
    // Starting at c - u/2 - v/2 and going along u first gives the counter-clockwise order that
    // quad expects. On the first face c is (0.5, 0, 0) and corner a is (0.5, -0.5, 0.5). The six
    // faces share no vertices, which makes 24 and keeps the edges sharp.
    for (const auto& [n, u, v] : faces) {
        const vec3 c = n * 0.5f;
        const unsigned a = m.add(c - u * 0.5f - v * 0.5f, n, {0, 0});
        const unsigned b = m.add(c + u * 0.5f - v * 0.5f, n, {1, 0});
        const unsigned d = m.add(c + u * 0.5f + v * 0.5f, n, {1, 1});
        const unsigned e = m.add(c - u * 0.5f + v * 0.5f, n, {0, 1});
        m.quad(a, b, d, e);
    }
    return m;
}

// A surface of revolution about y: rings from the top down, each a radius and a height.
void lathe(MeshData& m, const std::vector<vec2>& profile, const std::vector<vec2>& normals,
           const std::vector<float>& vs, int segments) {
    // Indices start from here, so the mesh may already hold vertices. The normals and vs must have
    // an entry for each ring of the profile, and segments must be above zero.
    const unsigned first = static_cast<unsigned>(m.positions.size());
    const float tau = glm::two_pi<float>();
    for (std::size_t r = 0; r < profile.size(); ++r) {
        // The last step repeats the first position with u = 1 instead of 0; without it the final
        // strip would run the texture backwards across the seam. With 32 segments a ring has 33
        // vertices.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            // Going round clockwise seen from above in right-handed terms keeps u rising
            // towards +x from the back.
            const float a = u * tau;
            const vec3 dir{-std::sin(a), 0, -std::cos(a)};
            const vec3 p = dir * profile[r].x + vec3(0, profile[r].y, 0);
            // The tiny offset leaves a unit normal practically unchanged and keeps normalize from
            // dividing by zero if a profile gives a zero normal.
            const vec3 n =
                glm::normalize(dir * normals[r].x + vec3(0, normals[r].y, 0) + vec3(1e-9f));
            m.add(p, n, {u, vs[r]});
        }
    }
    const unsigned row = static_cast<unsigned>(segments + 1);
    // Comparing r + 1 with the size, rather than r with the size less one, keeps an empty profile
    // from wrapping round. With 33 vertices a ring, the first cell is quad(0, 33, 34, 1).
    for (unsigned r = 0; r + 1 < profile.size(); ++r) {
        for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s) {
            const unsigned a = first + r * row + s;
            const unsigned b = a + row;
            // Rings run from the top down, so the next ring is below.
            m.quad(a, b, b + 1, a + 1);
        }
    }
}

MeshData sphere() {
    MeshData m;
    std::vector<vec2> profile, normals;
    std::vector<float> vs;
    const int rings = 16;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / rings * glm::pi<float>();
        // Radius and height of the ring at angle t from the top: r = 8 gives a right angle, so the
        // radius is 0.5 and the height 0. At the poles the radius shrinks to nothing and one
        // triangle of each cell there has no area.
        profile.push_back({0.5f * std::sin(t), 0.5f * std::cos(t)});
        normals.push_back({std::sin(t), std::cos(t)});
        vs.push_back(1.0f - static_cast<float>(r) / rings);
    }
    lathe(m, profile, normals, vs, 32);
    return m;
}

MeshData capsule() {
    MeshData m;
    std::vector<vec2> profile, normals;
    std::vector<float> vs;
    const int cap = 8;
    for (int r = 0; r <= cap; ++r) {
        const float t = static_cast<float>(r) / cap * glm::half_pi<float>();
        profile.push_back({0.5f * std::sin(t), 0.5f + 0.5f * std::cos(t)});
        normals.push_back({std::sin(t), std::cos(t)});
    }
    // The equator is added a second time, half a unit below the centre where the first loop ended
    // half a unit above it. Lathe joins these two rings into the straight wall, so the capsule is
    // 2 tall and 1 wide.
    for (int r = 0; r <= cap; ++r) {
        const float t = glm::half_pi<float>() + static_cast<float>(r) / cap * glm::half_pi<float>();
        profile.push_back({0.5f * std::sin(t), -0.5f + 0.5f * std::cos(t)});
        normals.push_back({std::sin(t), std::cos(t)});
    }
    for (const vec2& p : profile) {
        // v follows the height and not the ring number, so the wall gets its fair share of the
        // texture: a height of 0.5 gives 0.75.
        vs.push_back((p.y + 1.0f) * 0.5f);
    }
    lathe(m, profile, normals, vs, 32);
    return m;
}

// A fan of triangles around the centre. The sign of ny picks the winding as well as the normal, so
// that the disc faces the way its normal points.
void disc(MeshData& m, float y, float ny, int segments) {
    const unsigned centre = m.add({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    const unsigned first = static_cast<unsigned>(m.positions.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = static_cast<float>(s) / segments * glm::two_pi<float>();
        const vec3 dir{-std::sin(a), 0, -std::cos(a)};
        m.add(dir * 0.5f + vec3(0, y, 0), {0, ny, 0}, {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
    }
    for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s) {
        if (ny > 0) {
            m.triangle(centre, first + s, first + s + 1);
        } else {
            m.triangle(centre, first + s + 1, first + s);
        }
    }
}

MeshData cylinder() {
    MeshData m;
    // The wall and both discs use 32 segments and the same angles, so their rims meet without
    // gaps. The rim vertices are separate because the wall's normals point outwards and the discs'
    // up or down.
    lathe(m, {{0.5f, 1}, {0.5f, -1}}, {{1, 0}, {1, 0}}, {1, 0}, 32);
    disc(m, 1, 1, 32);
    disc(m, -1, -1, 32);
    return m;
}

// A flat 10 by 10 square centred on the origin, facing up and cut into cells of one unit. It takes
// 11 vertices a side, since a row of ten cells has eleven edges.
MeshData plane() {
    MeshData m;
    const int cells = 10;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / cells;
            const float v = static_cast<float>(z) / cells;
            m.add({(u - 0.5f) * 10, 0, (v - 0.5f) * 10}, {0, 1, 0}, {u, v});
        }
    }
    for (unsigned z = 0; z < cells; ++z) {
        for (unsigned x = 0; x < cells; ++x) {
            // For x = 3 and z = 2, a is 2 * 11 + 3 = 25 and b, one row further along z, is 36.
            const unsigned a = z * (cells + 1) + x;
            const unsigned b = a + cells + 1;
            m.quad(a, b, b + 1, a + 1);
        }
    }
    return m;
}

// The square spans lo to hi in x and y and faces -z. Seen from that side +x lies to the left,
// which is why the counter-clockwise walk begins at hi.
MeshData quad(float lo, float hi) {
    MeshData m;
    const vec3 n{0, 0, -1};
    const unsigned a = m.add({hi, lo, 0}, n, {1, 0});
    const unsigned b = m.add({lo, lo, 0}, n, {0, 0});
    const unsigned c = m.add({lo, hi, 0}, n, {0, 1});
    const unsigned d = m.add({hi, hi, 0}, n, {1, 1});
    m.quad(a, b, c, d);
    return m;
}

} // namespace

Shapes::Shapes() {
    using P = MeshRenderer::Primitive;
    // Slots are chosen by enumerator, so the order of these lines is free, but a new primitive
    // needs its own line and room in shapes_.
    shapes_[static_cast<std::size_t>(P::Cube)] = build(cube(), "cube");
    shapes_[static_cast<std::size_t>(P::Sphere)] = build(sphere(), "sphere");
    shapes_[static_cast<std::size_t>(P::Capsule)] = build(capsule(), "capsule");
    shapes_[static_cast<std::size_t>(P::Cylinder)] = build(cylinder(), "cylinder");
    shapes_[static_cast<std::size_t>(P::Plane)] = build(plane(), "plane");
    shapes_[static_cast<std::size_t>(P::Quad)] = build(quad(-0.5f, 0.5f), "quad");
    // Runs from 0 to 1 instead of being centred, and is kept apart from shapes_, so get does not
    // return it.
    unitQuad_ = build(quad(0, 1), "unit quad");
}

osg::Geometry* Shapes::get(MeshRenderer::Primitive primitive) const {
    // A negative value turns into a huge index here, so the one comparison below refuses it as
    // well and gives null.
    const auto i = static_cast<std::size_t>(primitive);
    return i < shapes_.size() ? shapes_[i].get() : nullptr;
}

} // namespace engine
