/*
 * Keeps a fixed set of light sources in the scene graph and rewrites them each frame from the draw
 * list. The constructor numbers the sources and switches them on in the lit state; sync() then
 * lets LightChoice pick the lights, copies them into the slots in that order and puts their number
 * in `uLightCount`. Slots left over turn black and stay in the graph.
 */
#include "engine/render/LightLayer.h"

#include "engine/core/Node.h"
#include "engine/graphics/Light.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/LightChoice.h"
#include "engine/render/OsgMath.h"

#include <algorithm>

namespace engine {

LightLayer::LightLayer(osg::StateSet& lit) : root_(new osg::Group) {
    root_->setName("lights");
    for (std::size_t i = 0; i < kSlots; ++i) {
        sources_[i] = new osg::LightSource;
        // Numbered before the modes are set, since the number decides which GL light they switch
        // on.
        sources_[i]->getLight()->setLightNum(static_cast<int>(i));
        sources_[i]->setLocalStateSetModes(osg::StateAttribute::ON);
        sources_[i]->setStateSetModes(lit, osg::StateAttribute::ON);
        // A light out of view still shines on what is in view, so it must not be culled.
        sources_[i]->setCullingActive(false);
        root_->addChild(sources_[i]);
    }
    count_ = new osg::Uniform("uLightCount", 0);
    lit.addUniform(count_);
}

void LightLayer::sync(const DrawList& list, const FrameView& view) {
    std::vector<LightChoice::Candidate> candidates;
    candidates.reserve(list.lights.size());
    for (const Placed<Light>& p : list.lights) {
        candidates.push_back({p.position(), p.component->lightType == Light::Type::Directional});
    }
    const std::vector<std::size_t> chosen = LightChoice::nearest(candidates, view.eye, kSlots);
    drawn_ = static_cast<int>(chosen.size());
    count_->set(drawn_);
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        osg::Light* l = sources_[slot]->getLight();
        if (slot >= chosen.size()) {
            l->setDiffuse({0, 0, 0, 1});
            continue;
        }
        const Placed<Light>& p = list.lights[chosen[slot]];
        const Light& light = *p.component;
        vec3 forward = glm::mat3(p.world) * kForward;
        const float len = glm::length(forward);
        // The world matrix may scale, so the length is taken out; a node scaled to nothing falls
        // back to kForward.
        forward = len > 1e-6f ? forward / len : kForward;
        const float intensity = std::max(light.intensity, 0.0f);
        l->setDiffuse(osg::Vec4(toOsg(vec3(light.color) * intensity), 1));
        l->setAmbient({0, 0, 0, 1});
        l->setSpecular({0, 0, 0, 1});
        l->setConstantAttenuation(1);
        l->setLinearAttenuation(0);
        if (light.lightType == Light::Type::Directional) {
            // With w = 0 this is the direction towards the light, hence the minus.
            l->setPosition(osg::Vec4(toOsg(-forward), 0));
            l->setQuadraticAttenuation(0);
            l->setSpotCutoff(180);
        } else {
            const float range = std::max(light.range, 1e-3f);
            l->setPosition(osg::Vec4(toOsg(p.position()), 1));
            // A range of 10 gives 0.01; the floor on the range keeps the division finite.
            l->setQuadraticAttenuation(1.0f / (range * range));
            if (light.lightType == Light::Type::Spot) {
                l->setDirection(toOsg(forward));
                // OpenGL measures from the axis to the edge: a spotAngle of 60 gives a cutoff of
                // 30.
                l->setSpotCutoff(std::clamp(light.spotAngle * 0.5f, 0.0f, 90.0f));
            } else {
                l->setSpotCutoff(180);
            }
        }
    }
}

} // namespace engine
