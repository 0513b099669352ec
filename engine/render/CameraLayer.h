#pragma once

#include "engine/graphics/Camera.h"
#include "engine/render/ComponentNodes.h"
#include "engine/render/SkyDome.h"

#include <osg/Camera>
#include <osg/Group>
#include <osg/MatrixTransform>
#include <osg/Texture2D>
#include <osg/Uniform>
#include <osg/ref_ptr>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace engine {

class Log;
struct DrawList;
struct FrameView;
template <class T> struct Placed;

// The scene's enabled cameras, each an OpenSceneGraph camera over the shared world, drawn in
// order of depth (lower first) into its viewport: cleared to the sky, to its background
// colour, only in depth, or not at all. A camera with a blur (PostProcessBlur on its node)
// draws into a texture that two passes of a Gaussian blur bring to the screen; a camera with
// a target texture draws into a texture of that name instead of the screen.
class CameraLayer {
public:
    // How many pixels apart the blur's taps are at a blur amount of 1.
    static constexpr float kBlurSpread = 8;

    CameraLayer(Log& log, osg::Node& world);
    osg::Group* root() const { return root_.get(); }
    void sync(const DrawList& list, const FrameView& view);
    int drawn() const { return drawn_; }
    // The camera the player looks through: of the enabled on-screen cameras, the one whose
    // viewport is largest, the one drawn last among equals.
    static const Placed<Camera>* eyeCamera(const DrawList& list);
    // The textures of named targets, for whatever shows them.
    osg::Texture2D* target(const std::string& name) const;

private:
    struct Rig {
        osg::ref_ptr<osg::MatrixTransform> sky;
        osg::ref_ptr<osg::Camera> direct;
        osg::ref_ptr<osg::Group> blurred;
        osg::ref_ptr<osg::Camera> toTexture;
        osg::ref_ptr<osg::Camera> passH;
        osg::ref_ptr<osg::Camera> passV;
        osg::ref_ptr<osg::Uniform> stepH;
        osg::ref_ptr<osg::Uniform> stepV;
        glm::ivec2 blurSize{0};
        int blurDivisor = 0;
        osg::ref_ptr<osg::Camera> offscreen;
        std::string targetName;
        glm::ivec2 targetSize{0};
    };
    Rig make();
    void place(osg::Camera& c, const Placed<Camera>& p, const glm::ivec2& size, int order) const;
    void buildBlur(Rig& rig, const glm::ivec2& size, int divisor);
    void buildTarget(Rig& rig, const std::string& name, const glm::ivec2& size);
    void hide(Rig& rig) const;
    void warnOnce(const Camera& camera, const std::string& what);

    Log& log_;
    osg::ref_ptr<osg::Node> world_;
    osg::ref_ptr<osg::Group> root_;
    osg::ref_ptr<osg::Geometry> screenQuad_;
    osg::ref_ptr<osg::Program> blur_;
    SkyDome sky_;
    ComponentNodes<Camera, Rig> rigs_;
    std::map<std::string, osg::ref_ptr<osg::Texture2D>> targets_;
    std::set<std::string> warned_;
    int drawn_ = 0;
};

} // namespace engine
