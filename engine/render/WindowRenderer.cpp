/*
 * Draws the game's frames with OpenSceneGraph into a window and context that SDL owns, and reads
 * finished frames back for screenshots and captures. The constructor builds the world's state, the
 * overlay camera and the embedded viewer. Each draw collects the scene into one list, lets the
 * layers bring their nodes in step with it, renders, serves the waiting picture requests and swaps
 * the buffers. Requests are queued until that draw. After close(), draw() and resized() do
 * nothing.
 */
#include "engine/render/WindowRenderer.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/TextureLibrary.h"
#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/ComponentType.h"
#include "engine/render/CameraLayer.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/LightLayer.h"
#include "engine/render/MeshLayer.h"
#include "engine/render/OsgMath.h"
#include "engine/render/ParticleLayer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderState.h"
#include "engine/render/ScreenshotName.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/Shaders.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteLayer.h"
#include "engine/render/StatsOverlay.h"
#include "engine/render/TextMeshLayer.h"
#include "engine/render/TouchControls.h"
#include "engine/render/TouchOverlay.h"
#include "engine/render/WindowOptions.h"

#include <osg/BlendFunc>
#include <osg/CullFace>
#include <osg/Depth>
#include <osg/Fog>
#include <osg/LightModel>
#include <osg/Material>
#include <osgViewer/Viewer>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace engine {

namespace {

// The overlay camera draws after every scene camera, whatever their number.
constexpr int kOverlayOrder = 1 << 20;

} // namespace

// Members are initialised in the order they stand here, and the later ones are built from the
// earlier: the layers take `assets`, `shapes` and `world`, so those must stay above them.
struct WindowRenderer::Impl {
    Engine& engine;
    // The screen the window sizes; GameWindow::open makes sure the engine has one.
    Screen* screen;
    SdlWindow& window;
    RenderAssets assets;
    Shapes shapes;
    DrawList list;
    FrameView view;
    // `frame` comes from frameBegan(), `simulation` and `draw` from draw().
    FrameTimes times;
    DrawCounts counts;
    Clock::time_point frameStart = Clock::now();
    Clock::time_point started = Clock::now();

    osg::ref_ptr<osgViewer::Viewer> viewer;
    osg::ref_ptr<osgViewer::GraphicsWindowEmbedded> embedded;
    osg::ref_ptr<osg::Group> frameRoot = new osg::Group;
    osg::ref_ptr<osg::Group> world = new osg::Group;
    osg::ref_ptr<osg::Camera> overlay = new osg::Camera;
    // Turns fog on and off in the shader, while `fog` carries its colour and distances.
    osg::ref_ptr<osg::Uniform> fogOn = new osg::Uniform("uFog", false);
    osg::ref_ptr<osg::Fog> fog = new osg::Fog;
    osg::ref_ptr<osg::LightModel> lightModel = new osg::LightModel;

    LightLayer lights{*world->getOrCreateStateSet()};
    MeshLayer meshes{assets, shapes};
    SpriteLayer sprites{assets, shapes};
    TextMeshLayer textMeshes{assets};
    ParticleLayer particles{assets};
    // Receives the world as a group to draw; the world is not itself a child of `frameRoot`.
    CameraLayer cameras{engine.log(), *world};
    CanvasLayer canvases{engine, assets};
    TouchControls touch;
    TouchOverlay touchOverlay{assets};
    StatsOverlay stats{assets};

    // Asked for by the command line and by F12 alike; each gets the same picture.
    std::vector<std::filesystem::path> screenshotFiles;
    // Holds the fault of a file's last failed write, until a later write to the same file
    // succeeds.
    std::map<std::filesystem::path, std::string> screenshotFaults;
    // F12 presses not yet written: their folder and when each was taken.
    std::vector<std::pair<std::filesystem::path, std::time_t>> newScreenshots;
    bool captureWanted = false;
    std::optional<Picture> captured;
    // The drawable size last applied, in pixels; zero until setUpViewer() asks the window.
    glm::ivec2 size{0};
    bool closed = false;

    Impl(Engine& e, SdlWindow& w)
        : engine(e), screen(e.service<Screen>()), window(w),
          assets(e.log(), e.contentRoot(), &TextureLibrary::of(e)), touch(*e.service<Input>()) {}

    void setUpWorld();
    void setUpOverlay();
    void setUpViewer();
    void applySettings();
    void takePicture();
    void writeNewScreenshot(const Picture& p, const std::filesystem::path& folder,
                            std::time_t taken);
    std::size_t countAgents() const;
};

// Sets the state that everything in the world inherits unless a node below sets its own.
void WindowRenderer::Impl::setUpWorld() {
    world->setName("world");
    osg::StateSet* s = world->getOrCreateStateSet();
    s->setAttributeAndModes(Shaders::lit(), osg::StateAttribute::ON);
    s->addUniform(new osg::Uniform("uTexture", 0));
    s->addUniform(new osg::Uniform("uColor", osg::Vec4(1, 1, 1, 1)));
    s->addUniform(new osg::Uniform("uTexTransform", osg::Vec4(1, 1, 0, 0)));
    s->addUniform(new osg::Uniform("uFlat", false));
    s->addUniform(new osg::Uniform("uPremultiplied", false));
    s->addUniform(fogOn);
    // Unit 0 is the one `uTexture` names, so a drawable without a texture of its own still samples
    // a bound one.
    s->setTextureAttributeAndModes(0, assets.white(), osg::StateAttribute::ON);
    osg::ref_ptr<osg::Material> material = new osg::Material;
    // With the colour mode off, vertex colours do not replace the material's diffuse and ambient
    // values.
    material->setColorMode(osg::Material::OFF);
    material->setDiffuse(osg::Material::FRONT_AND_BACK, {1, 1, 1, 1});
    material->setAmbient(osg::Material::FRONT_AND_BACK, {1, 1, 1, 1});
    s->setAttributeAndModes(material, osg::StateAttribute::ON);
    s->setAttributeAndModes(lightModel, osg::StateAttribute::ON);
    fog->setMode(osg::Fog::LINEAR);
    // OFF disables OpenGL's own fog mode, yet the attribute's parameters are still applied; `uFog`
    // is the switch instead.
    s->setAttributeAndModes(fog, osg::StateAttribute::OFF);
    // Depends on the shapes' clockwise winding, which the z flip in ViewMath::view turns round on
    // screen.
    s->setAttributeAndModes(new osg::CullFace(osg::CullFace::BACK), osg::StateAttribute::ON);
    s->setMode(GL_LIGHTING, osg::StateAttribute::ON);

    world->addChild(lights.root());
    world->addChild(meshes.root());
    world->addChild(sprites.root());
    world->addChild(particles.root());
    world->addChild(textMeshes.root());
    world->addChild(canvases.worldRoot());
}

void WindowRenderer::Impl::setUpOverlay() {
    overlay->setName("overlay");
    overlay->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
    overlay->setRenderOrder(osg::Camera::POST_RENDER, kOverlayOrder);
    // Clears nothing, so the overlay lands on top of what the scene cameras drew.
    overlay->setClearMask(0);
    overlay->setViewMatrix(osg::Matrixd::identity());
    // Otherwise OpenSceneGraph would refit the near and far planes to the flat contents and alter
    // the projection set in draw().
    overlay->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
    overlay->setAllowEventFocus(false);
    // The state hangs below the camera: a camera's own render bin gives way to the stage it
    // opens, so drawing in order must be asked for inside it.
    osg::ref_ptr<osg::Group> inside = new osg::Group;
    overlay->addChild(inside);
    osg::StateSet* s = inside->getOrCreateStateSet();
    RenderState::unlit(*s);
    s->setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
    s->setAttributeAndModes(new osg::Depth(osg::Depth::ALWAYS, 0, 1, false),
                            osg::StateAttribute::ON);
    s->setMode(GL_DEPTH_TEST, osg::StateAttribute::OFF);
    // Ordinary alpha blending is the default here; the touch discs set premultiplied blending on
    // their own nodes.
    s->setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA),
                            osg::StateAttribute::ON);
    // Widgets draw in the order they are met, which is the order they are stacked in.
    s->setRenderBinDetails(0, "TraversalOrderBin", osg::StateSet::OVERRIDE_RENDERBIN_DETAILS);
    // The order of these children is the stacking order: the game's interface lowest, then the
    // touch controls, then the statistics.
    inside->addChild(canvases.screenRoot());
    inside->addChild(touchOverlay.root());
    inside->addChild(stats.root());
}

// Embedded means that the viewer opens no window of its own and draws into whatever context is
// current, so the window's must be current before any of its calls.
void WindowRenderer::Impl::setUpViewer() {
    size = window.drawableSize();
    viewer = new osgViewer::Viewer;
    embedded = viewer->setUpViewerAsEmbeddedInWindow(0, 0, size.x, size.y);
    // Drawing stays on the calling thread, where the context is current.
    viewer->setThreadingModel(osgViewer::ViewerBase::SingleThreaded);
    viewer->setLightingMode(osg::View::NO_LIGHT);
    // Key 0 stops the viewer from taking Escape as the order to finish.
    viewer->setKeyEventSetsDone(0);
    viewer->setQuitEventSetsDone(false);
    // The context must outlast frame(): takePicture() reads pixels and the window swaps after it.
    viewer->setReleaseContextAtEndOfFrameHint(false);
    osg::Camera* master = viewer->getCamera();
    master->setClearColor({0, 0, 0, 1});
    // The one clear of the whole window, colour and depth, before the scene cameras draw.
    master->setClearMask(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    master->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
    master->setProjectionMatrix(osg::Matrixd::ortho2D(0, 1, 0, 1));
    master->setViewMatrix(osg::Matrixd::identity());
    frameRoot->addChild(cameras.root());
    frameRoot->addChild(overlay);
    viewer->setSceneData(frameRoot);
    viewer->realize();
}

// A scene without settings gets the defaults, so values from an earlier scene do not linger.
void WindowRenderer::Impl::applySettings() {
    const RenderSettings defaults;
    const RenderSettings& r = list.settings ? *list.settings : defaults;
    lightModel->setAmbientIntensity(toOsg(r.ambientLight));
    fogOn->set(r.fog);
    if (r.fog) {
        fog->setColor(toOsg(r.fogColor));
        fog->setStart(r.fogStart);
        // Linear fog divides by the distance from start to end; with both at 10, the end becomes
        // 10.001.
        fog->setEnd(std::max(r.fogEnd, r.fogStart + 1e-3f));
    }
}

// Must run after the frame is rendered and before the swap, while the back buffer still holds it.
// One read serves all the waiting requests.
void WindowRenderer::Impl::takePicture() {
    Picture p;
    p.width = size.x;
    p.height = size.y;
    osg::ref_ptr<osg::Image> image = new osg::Image;
    image->readPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE);
    // Four bytes a pixel: a 2 by 2 picture has 16, with alpha at 3, 7, 11 and 15.
    p.rgba.assign(image->data(), image->data() + image->getTotalSizeInBytes());
    // What is on the screen is opaque, whatever was last blended into the alpha channel.
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) {
        p.rgba[i] = 255;
    }
    for (const std::filesystem::path& file : screenshotFiles) {
        std::string fault;
        if (p.writePng(file, fault)) {
            screenshotFaults.erase(file);
            engine.log().info("Screenshot written to " + shownPath(file));
        } else {
            // A failed write is not tried again, since the queue is emptied below either way; the
            // fault stays for screenshotFault().
            screenshotFaults[file] = fault;
            engine.log().warning(fault);
        }
    }
    screenshotFiles.clear();
    for (const auto& [folder, taken] : newScreenshots) {
        writeNewScreenshot(p, folder, taken);
    }
    newScreenshots.clear();
    if (captureWanted) {
        // Comes last because the move empties `p`, which the writes above still need.
        captured = std::move(p);
        captureWanted = false;
    }
}

void WindowRenderer::Impl::writeNewScreenshot(const Picture& p, const std::filesystem::path& folder,
                                              std::time_t taken) {
    // The name is chosen now, against the files written so far, and the write never replaces
    // one: a name taken in between (another game, another press) moves on to the next.
    constexpr int kTries = 1000;
    std::string fault;
    for (int i = 0; i < kTries; ++i) {
        const std::filesystem::path file = ScreenshotName::next(folder, taken);
        if (p.writePng(file, fault, false)) {
            engine.log().info("Screenshot written to " + shownPath(file));
            return;
        }
        std::error_code ec;
        // If no file has the name after a failed write, the name was not the trouble (a folder
        // that cannot be written, say), and another would fail too.
        if (!std::filesystem::exists(file, ec)) {
            break;
        }
    }
    engine.log().warning("Screenshot not written: " + fault);
}

std::size_t WindowRenderer::Impl::countAgents() const {
    // Navigation agents are counted by their registered name, so this works with or without
    // the navigation subsystem built in.
    const ComponentType* agent = engine.registry().find("NavAgent");
    if (!agent) {
        return 0;
    }
    std::size_t n = 0;
    for (const Component* c : engine.scene().findComponents<Component>()) {
        // Compares the type objects' addresses, so only components of exactly this type count; the
        // bool adds 0 or 1.
        n += &c->type() == agent;
    }
    return n;
}

WindowRenderer::WindowRenderer(Engine& engine, SdlWindow& window, const WindowOptions& options)
    : impl_(std::make_unique<Impl>(engine, window)) {
    // Comes before the set-up, which needs a current context. setUpViewer() then finds the size
    // that the screen and the touch layout take below.
    window.makeCurrent();
    impl_->setUpWorld();
    impl_->setUpOverlay();
    impl_->setUpViewer();
    if (Screen* screen = impl_->screen) {
        screen->setSize(impl_->size.x, impl_->size.y);
    }
    std::string fault;
    const std::optional<bool> fileSwitch =
        TouchControls::readSwitch(engine.contentRoot() / "input" / "touch.json", fault);
    if (!fault.empty()) {
        engine.log().warning(fault + "; the touch controls stay hidden");
    }
    // The command line wins over the file, and the file over the default of off: an option of
    // false hides the kit even when the file says true.
    impl_->touch.setEnabled(options.touchControls.value_or(fileSwitch.value_or(false)));
    if (Screen* screen = impl_->screen) {
        screen->setTouchControls(impl_->touch.enabled());
    }
    impl_->touch.layout(vec2(impl_->size));
    impl_->stats.setShown(options.showStats);
}

WindowRenderer::~WindowRenderer() {
    close();
}

// Runs once, whether called directly or from the destructor.
void WindowRenderer::close() {
    if (impl_->closed) {
        return;
    }
    impl_->closed = true;
    impl_->window.makeCurrent();
    // OpenGL objects are let go of while their context is current.
    impl_->viewer->setSceneData(nullptr);
    // `frameRoot` still holds the graph after the viewer has let go of it, so its objects can be
    // released here.
    impl_->frameRoot->releaseGLObjects();
    impl_->embedded->close();
    impl_->viewer = nullptr;
    impl_->embedded = nullptr;
}

void WindowRenderer::resized(int width, int height) {
    if (impl_->closed || (width == impl_->size.x && height == impl_->size.y)) {
        return;
    }
    // A window reported as 0 pixels high counts as 1, so that dividing by the height stays
    // possible.
    impl_->size = {std::max(width, 1), std::max(height, 1)};
    impl_->embedded->resized(0, 0, impl_->size.x, impl_->size.y);
    if (Screen* screen = impl_->screen) {
        screen->setSize(impl_->size.x, impl_->size.y);
    }
    impl_->touch.layout(vec2(impl_->size));
}

// Call it before the frame is simulated: draw() takes the time from `start` to its own beginning
// as the simulation's.
void WindowRenderer::frameBegan(Clock::time_point start, double frameTime) {
    impl_->frameStart = start;
    impl_->times.frame = frameTime;
}

void WindowRenderer::draw() {
    Impl& d = *impl_;
    if (d.closed) {
        return;
    }
    const Clock::time_point drawStart = Clock::now();
    d.times.simulation = std::chrono::duration<double>(drawStart - d.frameStart).count();
    d.window.makeCurrent();
    // Asked anew at each draw, so a change of size takes effect even when no call to resized()
    // announced it.
    const glm::ivec2 now = d.window.drawableSize();
    if (now != d.size) {
        resized(now.x, now.y);
    }

    d.list.collect(d.engine.scene());
    FrameView& v = d.view;
    ++v.frame;
    v.deltaTime = d.engine.time().deltaTime();
    v.realTime = static_cast<float>(std::chrono::duration<double>(drawStart - d.started).count());
    v.screenSize = vec2(d.size);
    // Without a camera the eye stays where the last one was.
    if (const Placed<Camera>* eye = CameraLayer::eyeCamera(d.list)) {
        v.eye = eye->component->node().position();
    }
    d.applySettings();
    d.lights.sync(d.list, v);
    d.meshes.sync(d.list, v);
    d.sprites.sync(d.list, v);
    d.textMeshes.sync(d.list, v);
    d.particles.sync(d.list, v);
    d.cameras.sync(d.list, v);
    // Comes before the canvases sync, so that whatever reads the screen during it finds the kit's
    // present state.
    if (Screen* screen = d.screen) {
        screen->setTouchControls(d.touch.enabled());
    }
    d.canvases.sync(d.list, v);
    d.touch.layout(v.screenSize);
    d.touchOverlay.sync(d.touch);

    // One unit is one pixel with the origin at the lower left, the same coordinates the touch
    // controls use.
    d.overlay->setProjectionMatrix(osg::Matrixd::ortho2D(0, d.size.x, 0, d.size.y));
    d.overlay->setViewport(0, 0, d.size.x, d.size.y);

    // Read after the syncs, so the counts belong to the frame about to be drawn.
    DrawCounts& c = d.counts;
    c.nodes = d.list.activeNodes;
    c.meshes = d.meshes.drawn();
    c.sprites = d.sprites.drawn();
    c.particles = d.particles.drawnParticles();
    c.widgets = d.canvases.drawn();
    c.lights = d.lights.drawn();
    c.cameras = d.cameras.drawn();
    // Counting agents walks every component in the scene, so it is done only while the figures are
    // on show.
    if (d.stats.shown()) {
        c.agents = d.countAgents();
    }
    // `times.draw` is still the previous frame's here, as this one is not finished.
    d.stats.sync(d.times, c, v.realTime, static_cast<float>(d.size.x), static_cast<float>(d.size.y),
                 d.touch.enabled());

    d.viewer->frame();
    // After the swap the back buffer's contents are undefined, so pictures are taken first.
    if (!d.screenshotFiles.empty() || !d.newScreenshots.empty() || d.captureWanted) {
        d.takePicture();
    }
    d.window.swap();
    // Includes writing any screenshots and whatever time the swap waits.
    d.times.draw = std::chrono::duration<double>(Clock::now() - drawStart).count();
}

void WindowRenderer::requestScreenshot(std::filesystem::path file) {
    impl_->screenshotFiles.push_back(std::move(file));
}

// `taken` is kept because the file's name is made from it only when the next draw writes the
// picture.
void WindowRenderer::requestNewScreenshot(std::filesystem::path folder, std::time_t taken) {
    impl_->newScreenshots.emplace_back(std::move(folder), taken);
}

// Turns false once a draw has tried the write, successful or not; screenshotFault() then tells
// which.
bool WindowRenderer::screenshotPending(const std::filesystem::path& file) const {
    const auto& files = impl_->screenshotFiles;
    return std::find(files.begin(), files.end(), file) != files.end();
}

// Empty also for a file that was never asked for or is still waiting for its first try.
std::string WindowRenderer::screenshotFault(const std::filesystem::path& file) const {
    const auto it = impl_->screenshotFaults.find(file);
    return it != impl_->screenshotFaults.end() ? it->second : std::string();
}

void WindowRenderer::requestCapture() {
    impl_->captureWanted = true;
}

// Holds the latest capture until another replaces it, so after requestCapture() an older picture
// remains until the next draw.
const std::optional<Picture>& WindowRenderer::capture() const {
    return impl_->captured;
}

void WindowRenderer::toggleStats() {
    impl_->stats.setShown(!impl_->stats.shown());
}

bool WindowRenderer::statsShown() const {
    return impl_->stats.shown();
}

TouchControls& WindowRenderer::touchControls() {
    return impl_->touch;
}

const FrameTimes& WindowRenderer::times() const {
    return impl_->times;
}

const DrawCounts& WindowRenderer::counts() const {
    return impl_->counts;
}

} // namespace engine
