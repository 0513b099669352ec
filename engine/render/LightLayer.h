#pragma once

#include <osg/Group>
#include <osg/LightSource>
#include <osg/StateSet>
#include <osg/Uniform>
#include <osg/ref_ptr>

#include <array>

namespace engine {

struct DrawList;
struct FrameView;

// The scene's lights as OpenGL's eight light slots: each frame the eight nearest the
// player's camera (directional lights always among them) fill the slots, and the shaders
// read as many as are filled. A light's intensity scales its colour; its range is where it
// has faded out.
class LightLayer {
public:
    static constexpr std::size_t kSlots = 8;

    // `lit` is the state of the world that the lights shine on.
    explicit LightLayer(osg::StateSet& lit);
    osg::Group* root() const { return root_.get(); }
    void sync(const DrawList& list, const FrameView& view);
    int drawn() const { return drawn_; }

private:
    osg::ref_ptr<osg::Group> root_;
    std::array<osg::ref_ptr<osg::LightSource>, kSlots> sources_;
    osg::ref_ptr<osg::Uniform> count_;
    int drawn_ = 0;
};

} // namespace engine
