/*
 * Draws the one shared world once for each scene camera through OSG cameras kept in a rig. Every
 * frame, sync sorts the cameras by depth, gives each a block of render orders and shows one route
 * of its rig: straight to the screen, through a texture and two blur passes, or into a named
 * texture. The direct route is made with the rig; the others are built on first use and rebuilt
 * when their size or settings change. All routes hang under root_, so node masks decide which of
 * them draws.
 */
#include "engine/render/CameraLayer.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/graphics/PostProcessBlur.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/OsgMath.h"
#include "engine/render/RenderState.h"
#include "engine/render/Shaders.h"
#include "engine/render/ViewMath.h"

#include <glm/gtc/matrix_transform.hpp>
#include <osg/BlendFunc>
#include <osg/Depth>
#include <osg/Geode>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

// Each rig takes this many consecutive draw orders (the scene, two blur passes, a spare).
constexpr int kOrdersPerRig = 4;

// Positions and texture coordinates are the same unit square, so under an ortho2D(0, 1, 0, 1)
// projection the quad fills the viewport and shows the whole texture.
osg::ref_ptr<osg::Geometry> makeScreenQuad() {
    osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
    osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec2Array> t = new osg::Vec2Array;
    for (const osg::Vec2& p :
         {osg::Vec2(0, 0), osg::Vec2(1, 0), osg::Vec2(1, 1), osg::Vec2(0, 1)}) {
        v->push_back({p.x(), p.y(), 0});
        t->push_back(p);
    }
    g->setVertexArray(v);
    g->setTexCoordArray(0, t, osg::Array::BIND_PER_VERTEX);
    g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
    g->setCullingActive(false);
    return g;
}

osg::ref_ptr<osg::Camera> newCamera(const char* name) {
    osg::ref_ptr<osg::Camera> c = new osg::Camera;
    c->setName(name);
    // An absolute frame makes the view and projection replace those of the parent instead of being
    // multiplied with them.
    c->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
    // Otherwise OSG would move the near and far planes to fit the scene and override the
    // projection that place() sets.
    c->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
    // Keeps objects that cover only a few pixels from being dropped.
    c->setCullingMode(c->getCullingMode() & ~osg::CullSettings::SMALL_FEATURE_CULLING);
    c->setAllowEventFocus(false);
    return c;
}

// Colour storage without an image, to be rendered into. Clamping to the edge keeps blur taps past
// the border from fetching the opposite side.
osg::ref_ptr<osg::Texture2D> colourTexture(const glm::ivec2& size) {
    osg::ref_ptr<osg::Texture2D> t = new osg::Texture2D;
    t->setTextureSize(size.x, size.y);
    t->setInternalFormat(GL_RGBA);
    t->setSourceFormat(GL_RGBA);
    t->setSourceType(GL_UNSIGNED_BYTE);
    t->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR);
    t->setFilter(osg::Texture::MAG_FILTER, osg::Texture::LINEAR);
    t->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_EDGE);
    t->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_EDGE);
    return t;
}

// The depth buffer is given only as a format, so it serves the depth test but cannot be read as a
// texture. With mipmaps set, OSG fills the smaller levels after the camera has drawn.
void renderInto(osg::Camera& c, osg::Texture2D* texture, bool depth, bool mipmaps = false) {
    c.setRenderTargetImplementation(osg::Camera::FRAME_BUFFER_OBJECT);
    c.attach(osg::Camera::COLOR_BUFFER, texture, 0, 0, mipmaps);
    if (depth) {
        c.attach(osg::Camera::DEPTH_BUFFER, GL_DEPTH_COMPONENT24);
    }
}

// At least one pixel each way, so a texture can be made and the aspect ratio never divides by
// zero: a height of 0.3 rounds to 0 and becomes 1.
glm::ivec2 pixelSize(const Camera& camera) {
    const Rect r = camera.pixelRect();
    return {std::max(1, static_cast<int>(std::lround(r.width))),
            std::max(1, static_cast<int>(std::lround(r.height)))};
}

} // namespace

// The quad and the blur program are made once here and shared by the blur passes of every rig.
CameraLayer::CameraLayer(Log& log, osg::Node& world)
    : log_(log), world_(&world), root_(new osg::Group), screenQuad_(makeScreenQuad()),
      blur_(Shaders::blur()) {
    root_->setName("cameras");
}

// Returns null when no camera draws to the screen. The result points into the list, so it lasts no
// longer than the list's cameras do.
const Placed<Camera>* CameraLayer::eyeCamera(const DrawList& list) {
    // The view that covers the most of the screen (not a map in a corner), and of those the
    // one drawn last.
    const Placed<Camera>* best = nullptr;
    float bestArea = -1;
    for (const Placed<Camera>& p : list.cameras) {
        const Camera& c = *p.component;
        if (!c.targetTexture.empty()) {
            continue;
        }
        // Clamped so that a viewport larger than the screen counts as no more than the full
        // screen.
        const float area =
            std::clamp(c.viewport.width, 0.0f, 1.0f) * std::clamp(c.viewport.height, 0.0f, 1.0f);
        // Areas within 1e-4 count as equal, and then the greater or equal depth wins, so a later
        // entry wins a full tie. A quarter by quarter map has area 0.0625 and loses to a full view
        // whatever its depth.
        if (!best || area > bestArea + 1e-4f ||
            (area > bestArea - 1e-4f && c.depth >= best->component->depth)) {
            best = &p;
            bestArea = area;
        }
    }
    return best;
}

// Null until a camera has drawn into that name. A rebuild puts a new texture under the name, so
// look it up again rather than keep the pointer.
osg::Texture2D* CameraLayer::target(const std::string& name) const {
    const auto it = targets_.find(name);
    return it == targets_.end() ? nullptr : it->second.get();
}

// The whole line, path included, is the key: a fault that recurs each frame is logged once, but
// once for each camera path that has it.
void CameraLayer::warnOnce(const Camera& camera, const std::string& what) {
    const std::string line = "camera " + camera.node().path() + ": " + what;
    if (warned_.insert(line).second) {
        log_.warning(line);
    }
}

// Only the direct route is made here. Each rig has its own sky transform, since the sky is centred
// on its camera, while the sky geometry is shared.
CameraLayer::Rig CameraLayer::make() {
    Rig rig;
    rig.sky = new osg::MatrixTransform;
    rig.sky->addChild(sky_.geometry());
    rig.sky->setCullingActive(false);
    rig.direct = newCamera("camera");
    rig.direct->addChild(rig.sky);
    rig.direct->addChild(world_);
    root_->addChild(rig.direct);
    return rig;
}

// Shared by the three routes that draw the world. The viewport is left to the caller, because a
// texture starts at 0, 0 and a screen view at its own corner.
void CameraLayer::place(osg::Camera& c, const Placed<Camera>& p, const glm::ivec2& size,
                        int order) const {
    const Camera& camera = *p.component;
    const Node& node = camera.node();
    c.setRenderOrder(osg::Camera::POST_RENDER, order);
    c.setViewMatrix(toOsg(ViewMath::view(node.position(), node.rotation())));
    c.setProjectionMatrix(toOsg(
        ViewMath::projection(camera, static_cast<float>(size.x) / static_cast<float>(size.y))));
    c.setCullMask(static_cast<osg::Node::NodeMask>(camera.cullingMask));
    const Color bg = camera.backgroundColor;
    switch (camera.clearFlags) {
    case Camera::ClearFlags::Skybox:
    case Camera::ClearFlags::SolidColor:
        c.setClearMask(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Alpha 1 makes the background opaque, so a blurred picture covers the screen when the
        // last pass blends it by alpha.
        c.setClearColor({bg.x, bg.y, bg.z, 1});
        break;
    // The colour that lower cameras drew stays, and only their depth is dropped, so this camera
    // draws over them.
    case Camera::ClearFlags::Depth:
        c.setClearMask(GL_DEPTH_BUFFER_BIT);
        break;
    case Camera::ClearFlags::Nothing:
        c.setClearMask(0);
        break;
    }
}

// Rebuilds the whole chain, because the sizes are fixed in its textures and viewports. Render
// orders, blur steps and the last pass's viewport are set by sync each frame.
void CameraLayer::buildBlur(Rig& rig, const glm::ivec2& size, int divisor) {
    if (rig.blurred) {
        // root_ holds its own reference, so the old chain would go on drawing if it were not
        // removed.
        root_->removeChild(rig.blurred);
    }
    rig.blurSize = size;
    rig.blurDivisor = divisor;
    rig.blurred = new osg::Group;
    // A wide blur works on a smaller picture (read through the sharp one's mipmaps), so that
    // its taps stay close enough together to leave no ghosts.
    const glm::ivec2 small = glm::max(size / divisor, glm::ivec2(1));
    osg::ref_ptr<osg::Texture2D> sharp = colourTexture(size);
    sharp->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR_MIPMAP_LINEAR);
    osg::ref_ptr<osg::Texture2D> half = colourTexture(small);

    rig.toTexture = newCamera("camera into blur");
    renderInto(*rig.toTexture, sharp.get(), true, true);
    rig.toTexture->setViewport(0, 0, size.x, size.y);
    rig.toTexture->addChild(rig.sky);
    rig.toTexture->addChild(world_);

    // Makes one full-viewport blur camera that reads `from`. The step uniform is handed back
    // through the reference so that sync can change the blur width without a rebuild.
    auto pass = [&](const char* name, osg::Texture2D* from, osg::ref_ptr<osg::Uniform>& step) {
        osg::ref_ptr<osg::Camera> c = newCamera(name);
        c->setProjectionMatrix(osg::Matrixd::ortho2D(0, 1, 0, 1));
        c->setViewMatrix(osg::Matrixd::identity());
        osg::ref_ptr<osg::Geode> quad = new osg::Geode;
        quad->addDrawable(screenQuad_);
        osg::StateSet* s = quad->getOrCreateStateSet();
        s->setAttributeAndModes(blur_, osg::StateAttribute::ON);
        s->setTextureAttributeAndModes(0, from, osg::StateAttribute::ON);
        s->addUniform(new osg::Uniform("uImage", 0));
        step = new osg::Uniform("uStep", osg::Vec2(0, 0));
        s->addUniform(step);
        s->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
        s->setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
        // The quad must cover its viewport whatever depth is already there, and it leaves that
        // depth unchanged.
        s->setAttributeAndModes(new osg::Depth(osg::Depth::ALWAYS, 0, 1, false),
                                osg::StateAttribute::ON);
        c->addChild(quad);
        return c;
    };
    // Across reads the sharp picture and writes the small one; down reads the small one and writes
    // to the screen, having no texture attached.
    rig.passH = pass("blur across", sharp.get(), rig.stepH);
    renderInto(*rig.passH, half.get(), false);
    rig.passH->setViewport(0, 0, small.x, small.y);
    rig.passH->setClearMask(GL_COLOR_BUFFER_BIT);
    rig.passH->setClearColor({0, 0, 0, 0});
    rig.passV = pass("blur down", half.get(), rig.stepV);
    rig.passV->setClearMask(0);
    // Onto the screen over what lower cameras drew, as far as this camera's image covers.
    rig.passV->getChild(0)->getOrCreateStateSet()->setAttributeAndModes(
        new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA), osg::StateAttribute::ON);

    rig.blurred->addChild(rig.toTexture);
    rig.blurred->addChild(rig.passH);
    rig.blurred->addChild(rig.passV);
    root_->addChild(rig.blurred);
}

// Puts the new texture in targets_, replacing one already under that name, which is how target()
// comes to find it.
void CameraLayer::buildTarget(Rig& rig, const std::string& name, const glm::ivec2& size) {
    if (rig.offscreen) {
        root_->removeChild(rig.offscreen);
    }
    rig.targetName = name;
    rig.targetSize = size;
    osg::ref_ptr<osg::Texture2D>& texture = targets_[name];
    texture = colourTexture(size);
    rig.offscreen = newCamera("camera into target");
    renderInto(*rig.offscreen, texture.get(), true);
    rig.offscreen->setViewport(0, 0, size.x, size.y);
    rig.offscreen->addChild(rig.sky);
    rig.offscreen->addChild(world_);
    root_->addChild(rig.offscreen);
}

// Masks the routes off but keeps them built, so a camera can return to one without making its
// textures again.
void CameraLayer::hide(Rig& rig) const {
    rig.direct->setNodeMask(0);
    if (rig.blurred) {
        rig.blurred->setNodeMask(0);
    }
    if (rig.offscreen) {
        rig.offscreen->setNodeMask(0);
    }
}

void CameraLayer::sync(const DrawList& list, const FrameView& view) {
    if (list.settings) {
        sky_.setColors(list.settings->skyColor, list.settings->horizonColor);
    } else {
        const RenderSettings defaults;
        sky_.setColors(defaults.skyColor, defaults.horizonColor);
    }
    // Lower depths first; equal depths in scene order.
    std::vector<std::size_t> order(list.cameras.size());
    // Indices are sorted, so the draw list itself keeps its order.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return list.cameras[a].component->depth < list.cameras[b].component->depth;
    });
    drawn_ = 0;
    int index = 0;
    for (std::size_t i : order) {
        const Placed<Camera>& p = list.cameras[i];
        Camera& camera = *p.component;
        Rig& rig = rigs_.touch(camera, view.frame, [this] { return make(); });
        // Last frame's route may differ from this one's, so all are hidden first and just the
        // chosen one is shown below.
        hide(rig);
        // Blocks do not overlap: the third camera has base 8, and its blur uses 8, 9 and 10.
        const int base = index++ * kOrdersPerRig;
        ++drawn_;
        if (!camera.replacementShader.empty()) {
            warnOnce(camera, "replacement shaders are not drawn; it draws with its materials");
        }
        // The sky is scaled to halfway between the clip planes so that neither cuts it: near 0.3
        // and far 1000 give 500.15. A far plane too close to the near one is taken as twice the
        // near distance.
        const float farPlane = std::max(camera.farClipPlane, camera.nearClipPlane * 2);
        const float radius = (std::max(camera.nearClipPlane, 1e-3f) + farPlane) * 0.5f;
        rig.sky->setMatrix(osg::Matrixd::scale(radius, radius, radius) *
                           osg::Matrixd::translate(toOsg(camera.node().position())));
        rig.sky->setNodeMask(camera.clearFlags == Camera::ClearFlags::Skybox ? ~0u : 0u);

        const Rect r = camera.pixelRect();
        const glm::ivec2 size = pixelSize(camera);
        const PostProcessBlur* blur = camera.node().getComponent<PostProcessBlur>();
        // A missing or disabled blur and a negative amount all count as no blur.
        const float amount =
            blur && blur->isActiveAndEnabled() ? std::max(blur->blurAmount, 0.0f) : 0.0f;

        if (!camera.targetTexture.empty()) {
            if (amount > 0) {
                warnOnce(camera, "a blur is not drawn into a target texture");
            }
            if (!rig.offscreen || rig.targetName != camera.targetTexture ||
                rig.targetSize != size) {
                buildTarget(rig, camera.targetTexture, size);
            }
            place(*rig.offscreen, p, size, base);
            // Must follow place(), which sets POST_RENDER. Drawing early fills the texture before
            // the screen cameras run.
            rig.offscreen->setRenderOrder(osg::Camera::PRE_RENDER, base);
            rig.offscreen->setNodeMask(~0u);
            continue;
        }
        if (amount > 0.001f) {
            const float spread = amount * kBlurSpread;
            // A spread of 6 gives a divisor of 4, and 30 is held at 8. Small changes of amount
            // often round to the same divisor and so need no rebuild.
            const int divisor = std::clamp(static_cast<int>(std::lround(spread / 1.5f)), 1, 8);
            if (!rig.blurred || rig.blurSize != size || rig.blurDivisor != divisor) {
                buildBlur(rig, size, divisor);
            }
            place(*rig.toTexture, p, size, base);
            if (camera.clearFlags == Camera::ClearFlags::Depth ||
                camera.clearFlags == Camera::ClearFlags::Nothing) {
                // Its texture starts see-through, so that only what it draws covers the screen.
                rig.toTexture->setClearMask(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                rig.toTexture->setClearColor({0, 0, 0, 0});
            }
            // The spread is in pixels of the full-size view, turned into texture coordinates, so
            // the blur looks equally wide whatever the divisor: 6 pixels across 1200 is 0.005.
            rig.stepH->set(osg::Vec2(spread / static_cast<float>(size.x), 0));
            rig.stepV->set(osg::Vec2(0, spread / static_cast<float>(size.y)));
            // Each pass reads what the one before it wrote, so the orders must rise from scene to
            // across to down.
            rig.passH->setRenderOrder(osg::Camera::POST_RENDER, base + 1);
            rig.passV->setRenderOrder(osg::Camera::POST_RENDER, base + 2);
            rig.passV->setViewport(static_cast<int>(std::lround(r.x)),
                                   static_cast<int>(std::lround(r.y)), size.x, size.y);
            rig.blurred->setNodeMask(~0u);
            continue;
        }
        place(*rig.direct, p, size, base);
        rig.direct->setViewport(static_cast<int>(std::lround(r.x)),
                                static_cast<int>(std::lround(r.y)), size.x, size.y);
        rig.direct->setNodeMask(~0u);
    }
    // The first callback only hides a rig. The second detaches every route it has from root_,
    // which would otherwise keep them alive and in the scene graph.
    rigs_.sweep(
        view.frame, [this](Rig& rig) { hide(rig); },
        [this](Rig& rig) {
            root_->removeChild(rig.direct);
            if (rig.blurred) {
                root_->removeChild(rig.blurred);
            }
            if (rig.offscreen) {
                root_->removeChild(rig.offscreen);
            }
        });
}

} // namespace engine
