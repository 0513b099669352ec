/*
 * Runs and draws the particles of each particle system. The system says how many there should be
 * and how they start; the particles themselves live in the layer's entry for it. For each listed
 * system sync() calls simulate(), which ages the particles and matches their number to the
 * system's, and then build(), which writes them as quads into the entry's arrays. Positions are in
 * world space, so particles already born do not follow a node that moves. Shader and blending are
 * set once, on the root.
 */
#include "engine/render/ParticleLayer.h"

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/OsgMath.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderState.h"
#include "engine/render/Shaders.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kConeDegrees = 25;

float uniform(std::minstd_rand& r, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(r);
}

} // namespace

ParticleLayer::ParticleLayer(RenderAssets& assets) : assets_(assets), root_(new osg::Group) {
    root_->setName("particles");
    osg::StateSet* s = root_->getOrCreateStateSet();
    s->setAttributeAndModes(Shaders::particles(), osg::StateAttribute::ON);
    s->setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
    RenderState::premultiplied(*s, false);
}

ParticleLayer::Entry ParticleLayer::make() {
    Entry e;
    // Each entry gets the next seed, so systems with equal settings do not throw out identical
    // particles.
    e.random.seed(seeds_++);
    e.geometry = new osg::Geometry;
    e.geometry->setDataVariance(osg::Object::DYNAMIC);
    // The arrays are rewritten every frame, which a compiled display list would not show.
    e.geometry->setUseDisplayList(false);
    e.geometry->setUseVertexBufferObjects(true);
    e.geometry->setVertexArray(new osg::Vec3Array);
    e.geometry->setTexCoordArray(0, new osg::Vec2Array, osg::Array::BIND_PER_VERTEX);
    e.geometry->setTexCoordArray(1, new osg::Vec3Array, osg::Array::BIND_PER_VERTEX);
    e.geometry->setColorArray(new osg::Vec4Array, osg::Array::BIND_PER_VERTEX);
    e.geometry->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 0));
    root_->addChild(e.geometry);
    return e;
}

void ParticleLayer::simulate(Entry& e, const ParticleSystem& ps, const glm::mat4& world, float dt) {
    for (Particle& p : e.particles) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    // Removed before the count is compared, so that an expired particle is replaced in this same
    // pass if the system still wants as many.
    std::erase_if(e.particles, [](const Particle& p) { return p.age >= p.life; });
    const auto wanted = static_cast<std::size_t>(std::max(ps.particleCount(), 0));
    if (e.particles.size() > wanted) {
        // The game cleared some: the oldest go first, as they would have.
        std::sort(e.particles.begin(), e.particles.end(),
                  [](const Particle& a, const Particle& b) { return a.age < b.age; });
        // Sorted youngest first, so cutting the tail drops the oldest: ages 0.1, 0.5 and 0.9 with
        // two wanted lose 0.9.
        e.particles.resize(wanted);
    }
    const glm::mat3 turn(world);
    const float cone = std::sin(glm::radians(kConeDegrees));
    while (e.particles.size() < wanted) {
        Particle p;
        // A random point of the unit square in the node's XY plane, carried into the world.
        const vec4 at =
            world * vec4(uniform(e.random, -0.5f, 0.5f), uniform(e.random, -0.5f, 0.5f), 0, 1);
        const float angle = uniform(e.random, 0, glm::two_pi<float>());
        // The square root spreads directions evenly over the cone's disc: a draw of 0.25 lands at
        // half the radius, and a quarter of the area lies inside that.
        const float spread = cone * std::sqrt(uniform(e.random, 0, 1));
        vec3 dir = turn * vec3(std::cos(angle) * spread, std::sin(angle) * spread, 1);
        const float len = glm::length(dir);
        dir = len > 1e-6f ? dir / len : vec3(0, 1, 0);
        // Born at some moment of the last frame, so that a burst does not come out as a lump.
        p.age = uniform(e.random, 0, std::max(dt, 0.0f));
        // Kept above zero because build() divides by it.
        p.life = std::max(ps.lifetime, 1e-3f);
        p.velocity = dir * ps.startSpeed;
        p.position = vec3(at) + p.velocity * p.age;
        e.particles.push_back(p);
    }
}

void ParticleLayer::build(Entry& e, const ParticleSystem& ps, float alpha) {
    auto* vertices = static_cast<osg::Vec3Array*>(e.geometry->getVertexArray());
    auto* uvs = static_cast<osg::Vec2Array*>(e.geometry->getTexCoordArray(0));
    auto* corners = static_cast<osg::Vec3Array*>(e.geometry->getTexCoordArray(1));
    auto* colors = static_cast<osg::Vec4Array*>(e.geometry->getColorArray());
    vertices->clear();
    uvs->clear();
    corners->clear();
    colors->clear();
    const float size = std::max(ps.startSize, 0.0f);
    const osg::Vec2 quad[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    osg::BoundingBox box;
    for (const Particle& p : e.particles) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // Fades in over the first tenth of life and out over the last four tenths: t = 0.05 and t
        // = 0.8 both give 0.5.
        const float fade = std::min({1.0f, t / 0.1f, (1.0f - t) / 0.4f});
        osg::Vec4 c = toOsg(ps.startColor);
        c.a() *= fade * alpha;
        const osg::Vec3 at = toOsg(p.position);
        box.expandBy(at);
        for (const osg::Vec2& q : quad) {
            // All four vertices sit at the particle's centre; the corner offset and the size
            // travel in the second set of texture coordinates.
            vertices->push_back(at);
            uvs->push_back(q);
            corners->push_back({q.x() - 0.5f, q.y() - 0.5f, size});
            colors->push_back(c);
        }
    }
    auto* draw = static_cast<osg::DrawArrays*>(e.geometry->getPrimitiveSet(0));
    draw->setCount(static_cast<GLsizei>(vertices->size()));
    draw->dirty();
    for (osg::Array* a : {static_cast<osg::Array*>(vertices), static_cast<osg::Array*>(uvs),
                          static_cast<osg::Array*>(corners), static_cast<osg::Array*>(colors)}) {
        a->dirty();
    }
    if (box.valid()) {
        // The box holds centres alone; widened by the size, it keeps a quad from being culled
        // while its edge is still in view.
        const osg::Vec3 pad(size, size, size);
        e.geometry->setInitialBound(osg::BoundingBox(box._min - pad, box._max + pad));
    }
    e.geometry->dirtyBound();
}

void ParticleLayer::sync(const DrawList& list, const FrameView& view) {
    drawnParticles_ = 0;
    for (const Placed<ParticleSystem>& p : list.particles) {
        ParticleSystem& ps = *p.component;
        Entry& e = entries_.touch(ps, view.frame, [this] { return make(); });
        simulate(e, ps, p.world, view.deltaTime);
        if (ps.texture.path != e.texture) {
            e.texture = ps.texture.path;
            osg::Texture2D* tex =
                ps.texture.empty() ? assets_.dot() : assets_.texture(ps.texture, false);
            e.geometry->getOrCreateStateSet()->setTextureAttributeAndModes(0, tex,
                                                                           osg::StateAttribute::ON);
        }
        build(e, ps, list.alphaOf(ps.node()));
        drawnParticles_ += e.particles.size();
        e.geometry->setNodeMask(
            e.particles.empty() ? 0u : 1u << static_cast<unsigned>(ps.node().layer()));
    }
    entries_.sweep(
        view.frame,
        [](Entry& e) {
            // A system that comes back starts with new particles, not with ones frozen when it was
            // hidden.
            e.particles.clear();
            e.geometry->setNodeMask(0);
        },
        [this](Entry& e) { root_->removeChild(e.geometry); });
}

} // namespace engine
