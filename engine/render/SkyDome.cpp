/*
 * Builds a sphere of radius one a single time, then recolours it in place when the sky's two
 * colours change. The constructor records each vertex's height in heights_, in the same order as
 * the vertex and colour arrays, and setColors walks that list to blend one colour per vertex. The
 * colour array must exist before setColors runs, so the constructor calls it last.
 */
#include "engine/render/SkyDome.h"

#include "engine/render/OsgMath.h"
#include "engine/render/RenderState.h"

#include <glm/gtc/constants.hpp>
#include <osg/Depth>

#include <algorithm>
#include <cmath>

namespace engine {

SkyDome::SkyDome() : geometry_(new osg::Geometry) {
    geometry_->setName("sky");
    osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
    const int rings = 24;
    const int segments = 32;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / rings * glm::pi<float>();
        // The last segment repeats the first one's position to close the ring. That makes 25 * 33
        // = 825 vertices, well within the 16-bit indices used below.
        for (int s = 0; s <= segments; ++s) {
            const float a = static_cast<float>(s) / segments * glm::two_pi<float>();
            v->push_back({std::sin(t) * std::cos(a), std::cos(t), std::sin(t) * std::sin(a)});
            heights_.push_back(std::cos(t));
        }
    }
    geometry_->setVertexArray(v);
    geometry_->setColorArray(new osg::Vec4Array(v->size()), osg::Array::BIND_PER_VERTEX);
    osg::ref_ptr<osg::DrawElementsUShort> e = new osg::DrawElementsUShort(GL_TRIANGLES);
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<unsigned short>(r * row + s);
            const auto b = static_cast<unsigned short>(a + row);
            const auto c = static_cast<unsigned short>(b + 1);
            const auto d = static_cast<unsigned short>(a + 1);
            for (unsigned short i : {a, b, c, a, c, d}) {
                e->push_back(i);
            }
        }
    }
    geometry_->addPrimitiveSet(e);
    geometry_->setUseDisplayList(false);
    geometry_->setUseVertexBufferObjects(true);
    geometry_->setCullingActive(false);

    osg::StateSet* s = geometry_->getOrCreateStateSet();
    RenderState::unlit(*s);
    s->setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
    s->setMode(GL_FOG, osg::StateAttribute::OFF);
    // The depth test passes everywhere and no depth is written, so a sphere this small cannot hide
    // what later bins draw.
    s->setAttributeAndModes(new osg::Depth(osg::Depth::ALWAYS, 0, 1, false),
                            osg::StateAttribute::ON);
    s->setRenderBinDetails(-100, "RenderBin");
    setColors({0.26f, 0.45f, 0.75f, 1}, {0.72f, 0.8f, 0.88f, 1});
}

void SkyDome::setColors(const Color& zenith, const Color& horizon) {
    // Both members start at -1, so the constructor's own call gets past this test and fills the
    // array.
    if (zenith == zenith_ && horizon == horizon_) {
        return;
    }
    zenith_ = zenith;
    horizon_ = horizon;
    const Color ground = horizon * vec4(0.55f, 0.55f, 0.55f, 1);
    auto* colors = static_cast<osg::Vec4Array*>(geometry_->getColorArray());
    for (std::size_t i = 0; i < heights_.size(); ++i) {
        // Above the horizon the 0.6 power moves quickly towards the zenith: h = 0.5 is already
        // about 0.66 of the way. Below it the ground colour is half mixed in at h = -0.1 and
        // complete from h = -0.2 down.
        const float h = heights_[i];
        const Color c = h >= 0 ? glm::mix(horizon, zenith, std::pow(h, 0.6f))
                               : glm::mix(horizon, ground, std::min(1.0f, -h * 5));
        (*colors)[i] = toOsg(c);
    }
    colors->dirty();
}

} // namespace engine
