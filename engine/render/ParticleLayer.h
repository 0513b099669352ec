#pragma once

#include "engine/graphics/ParticleSystem.h"
#include "engine/render/ComponentNodes.h"

#include <osg/Geometry>
#include <osg/Group>
#include <osg/ref_ptr>

#include <random>
#include <string>
#include <vector>

namespace engine {

class RenderAssets;
struct DrawList;
struct FrameView;

// Particle systems as the player sees them: the game keeps how many particles live; this
// layer gives as many a place and a motion. They are born over a square of the node's x-y
// plane the size of its scale (one unit by default), fly along the node's forward axis in a
// cone of 25 degrees at startSpeed, and fade in and out over their lifetime; each is a soft
// square of startSize turned to the camera. Their draws come from a generator of the layer's
// own, so drawing never changes the game's random sequence.
class ParticleLayer {
public:
    explicit ParticleLayer(RenderAssets& assets);
    osg::Group* root() const { return root_.get(); }
    void sync(const DrawList& list, const FrameView& view);
    std::size_t drawnParticles() const { return drawnParticles_; }

private:
    struct Particle {
        vec3 position;
        vec3 velocity;
        float age;
        float life;
    };
    struct Entry {
        osg::ref_ptr<osg::Geometry> geometry;
        std::vector<Particle> particles;
        std::minstd_rand random;
        std::string texture = "\n";
    };
    Entry make();
    void simulate(Entry& e, const ParticleSystem& ps, const glm::mat4& world, float dt);
    void build(Entry& e, const ParticleSystem& ps, float alpha);

    RenderAssets& assets_;
    osg::ref_ptr<osg::Group> root_;
    ComponentNodes<ParticleSystem, Entry> entries_;
    std::uint32_t seeds_ = 1;
    std::size_t drawnParticles_ = 0;
};

} // namespace engine
