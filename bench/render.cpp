// Drawing under Mesa's software renderer: the player sandbox as the game plays it (the player
// walking and looking round, the HUD, the items), a small built scene (floor, walls, a few
// meshes, a HUD) and crowds of 50 to 5,000 sprites under a light for every ten, each against the
// same scene stepped headless. Run under a display: LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen
// 0 1280x720x24" build/default/bin/bench_render. Software rendering figures are not targets.

#include "bench/SandboxLevel.h"
#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/GameWindow.h"
#include "engine/render/Picture.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

using namespace engine;

namespace {

// Measures what a window adds to a frame by running one scene recipe, a Drawn, in two engines.
// drawn() first has headlessFrame() time the recipe without a window, then makes a second engine,
// opens a window on it, fills the scene and times the same kind of frame there, reporting the
// ratio of the two. The synthetic scenes come from sandbox() and crowd(), wrapped by built(); the
// shipped one comes from playerSandbox(). The two headless benchmarks step the synthetic scenes
// alone, at several sizes, to show how the step grows.
constexpr float kDelta = 1.0f / 60.0f;

// Returns the directory to use as content root. The path is the same on every call, so each new
// engine made by makeEngine() writes the picture over the previous one.
std::filesystem::path contentWithPicture() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "nc-bench-render";
    Picture p;
    p.width = p.height = 64;
    for (int i = 0; i < 64 * 64; ++i) {
        // Darker stripes run down the left and right sides only, in columns 0 to 3 and 60 to 63.
        // Pixel 130 is column 2 of row 2, so its green is 60 instead of 150.
        const bool edge = i % 64 < 4 || i % 64 > 59;
        p.rgba.insert(p.rgba.end(), {200, static_cast<std::uint8_t>(edge ? 60 : 150), 90, 255});
    }
    std::string fault;
    p.writePng(dir / "sprites" / "figure.png", fault);
    return dir;
}

std::unique_ptr<Engine> makeEngine() {
    game::GameEngineOptions options;
    options.engine.echoLog = false;
    options.engine.contentRoot = contentWithPicture();
    options.captureLog = false;
    // The scratch content has a picture and nothing else.
    options.bindings = false;
    options.platformConfig = false;
    return game::makeGameEngine(options);
}

MeshRenderer& mesh(Scene& s, const char* name, MeshRenderer::Primitive p, vec3 at, vec3 scale,
                   Color c) {
    Node& n = s.createNode(name);
    n.setPosition(at);
    n.setLocalScale(scale);
    auto& m = n.addComponent<MeshRenderer>();
    m.primitive = p;
    m.color = c;
    return m;
}

// Shared by both synthetic scenes, so they are seen from the same place and angle. The sun gets a
// rotation but no position, because a directional light is defined by its direction alone.
void cameraAndSun(Scene& s) {
    Node& cam = s.createNode("Camera");
    cam.setPosition({0, 1.7f, -9});
    cam.setEulerAngles({8, 0, 0});
    cam.addComponent<Camera>();
    Node& sun = s.createNode("Sun");
    sun.setEulerAngles({45, -30, 0});
    sun.addComponent<Light>().lightType = Light::Type::Directional;
}

// The text decides the kind of widget: with one, a Text is made and fill is ignored; with null, an
// Image is made and filled to that share.
void widget(Scene& s, Node* parent, vec2 at, vec2 size, Color c, float fill, const char* text) {
    Node& n = s.createNode("Widget", parent);
    n.setLocalPosition({at, 0});
    n.addComponent<RectTransform>().sizeDelta = size;
    if (text) {
        auto& t = n.addComponent<Text>();
        t.text = text;
        t.fontSize = 32;
        t.color = c;
    } else {
        auto& i = n.addComponent<Image>();
        i.color = c;
        i.setFillAmount(fill);
    }
}

// Floor, four walls, six meshes (or as many as asked), two lamps and a HUD of bars, a crosshair
// and two lines.
void sandbox(Scene& s, int props = 6) {
    using P = MeshRenderer::Primitive;
    cameraAndSun(s);
    // With a cube one unit in size around its node, a height of 1 centred at -0.5 puts the floor's
    // top at y = 0, and walls 5 high centred at 2.5 stand exactly on it.
    mesh(s, "Floor", P::Cube, {0, -0.5f, 0}, {40, 1, 40}, {0.5f, 0.48f, 0.44f, 1});
    mesh(s, "North", P::Cube, {0, 2.5f, 14}, {28, 5, 1}, {0.6f, 0.58f, 0.55f, 1});
    mesh(s, "South", P::Cube, {0, 2.5f, -14}, {28, 5, 1}, {0.6f, 0.58f, 0.55f, 1});
    mesh(s, "West", P::Cube, {-14, 2.5f, 0}, {1, 5, 28}, {0.6f, 0.58f, 0.55f, 1});
    mesh(s, "East", P::Cube, {14, 2.5f, 0}, {1, 5, 28}, {0.6f, 0.58f, 0.55f, 1});
    const P shapes[] = {P::Cube, P::Sphere, P::Capsule, P::Cylinder, P::Sphere, P::Cube};
    for (int i = 0; i < props; ++i) {
        // Six props to a row, two units apart, with each further row one unit deeper. Prop 13 is
        // in row 2 with tone 1: a sphere at x = -3, z = 6 with a red of 0.4.
        const auto row = static_cast<float>(i / 6);
        const auto tone = static_cast<float>(i % 6);
        mesh(s, "Prop", shapes[i % 6], {-5.0f + 2.0f * tone, 1, 4 + row}, vec3(1),
             {0.3f + 0.1f * tone, 0.4f, 0.7f, 1});
    }
    for (float x : {-4.0f, 4.0f}) {
        Node& lamp = s.createNode("Lamp");
        lamp.setPosition({x, 2.5f, 3});
        lamp.addComponent<Light>().range = 8;
    }
    Node& hud = s.createNode("HUD");
    hud.addComponent<Canvas>();
    // Each bar is a pair of widgets at one position: a dark backing, created first, and a coloured
    // strip 10 units narrower and 8 lower, filled to 0.8 or 0.5.
    widget(s, &hud, {-700, -450}, {420, 34}, {0.05f, 0.05f, 0.05f, 0.6f}, 1, nullptr);
    widget(s, &hud, {-700, -450}, {410, 26}, {0.8f, 0.1f, 0.1f, 1}, 0.8f, nullptr);
    widget(s, &hud, {-700, -400}, {420, 34}, {0.05f, 0.05f, 0.05f, 0.6f}, 1, nullptr);
    widget(s, &hud, {-700, -400}, {410, 26}, {0.3f, 0.7f, 0.2f, 1}, 0.5f, nullptr);
    widget(s, &hud, {0, 0}, {40, 40}, {1, 1, 1, 0.8f}, 1, nullptr);
    widget(s, &hud, {-600, 480}, {700, 60}, {1, 0.9f, 0.7f, 1}, 1, "Chapter I: The Courtyard");
    widget(s, &hud, {0, -300}, {1200, 50}, {1, 1, 1, 1}, 1, "A message for the player");
}

// Sprites in rows of 25 and a lamp for every ten of them.
void crowd(Scene& s, int sprites) {
    cameraAndSun(s);
    mesh(s, "Floor", MeshRenderer::Primitive::Cube, {0, -0.5f, 20}, {60, 1, 60},
         {0.5f, 0.48f, 0.44f, 1});
    for (int i = 0; i < sprites; ++i) {
        Node& n = s.createNode("Figure");
        // Sprite 60 is column 10 of row 2 and so stands at x = -2, z = 3.
        n.setPosition({-12.0f + static_cast<float>(i % 25), 0, static_cast<float>(i / 25) * 1.5f});
        auto& sr = n.addComponent<SpriteRenderer>();
        sr.sprite.texture = {"sprites/figure.png"};
        sr.sprite.pivot = {0.5f, 0};
        // At 48 pixels per unit the 64-pixel picture is about 1.33 units wide. Columns are only
        // one unit apart, so neighbours in a row overlap.
        sr.sprite.pixelsPerUnit = 48;
        // The order cycles through 0 to 3. As 25 leaves a remainder of 1 when divided by 4, a
        // sprite differs in order from the one right behind it as well as from those beside it.
        sr.sortingOrder = i % 4;
    }
    // Integer division, so fewer than ten sprites get no lamp. Ten lamps make a row and go with
    // 100 sprites, which fill four rows 1.5 apart; the 6-unit step between lamp rows therefore
    // keeps the lamps spread over the whole depth of the crowd.
    for (int i = 0; i < sprites / 10; ++i) {
        Node& lamp = s.createNode("Lamp");
        lamp.setPosition(
            {-12.0f + static_cast<float>(i % 10) * 2.6f, 1.5f, static_cast<float>(i / 10) * 6.0f});
        auto& l = lamp.addComponent<Light>();
        l.range = 5;
        l.color = Color(1, 0.7f, 0.4f, 1);
    }
}

// A scene to draw: the engine with its services, what fills it once the window (if any) is
// open, and what the player does every frame.
struct Drawn {
    // Called once for the headless run and once for the windowed one, so it has to return a fresh
    // engine each time.
    std::function<std::unique_ptr<Engine>()> engine;
    std::function<void(Engine&)> fill;
    // Runs before each step. Scenes that leave it out get this empty default, so callers need no
    // null check.
    std::function<void(Engine&, int frame)> everyFrame = [](Engine&, int) {};
};

// The build function is captured by value, because the returned Drawn is used after this call has
// ended. everyFrame keeps its default, so these scenes get no input.
Drawn built(std::function<void(Scene&)> build) {
    return {makeEngine, [build](Engine& e) { build(e.scene()); }};
}

// The player sandbox walked forward while the view sways.
Drawn playerSandbox() {
    return {[] { return benchlevel::makeGameEngine(true); },
            [](Engine& e) {
                benchlevel::loadSandboxInto(e);
                // Pressed once and not released here, so the walk needs no further key input in
                // everyFrame.
                e.service<Input>()->pressKey(Key::W);
            },
            [](Engine& e, int frame) {
                // Even frames turn by 2 and odd ones by -2, so the mouse movement cancels out over
                // every two frames.
                e.service<Input>()->moveMouse({frame % 2 == 0 ? 2.0f : -2.0f, 0});
            }};
}

// Returns the mean time of a frame in seconds. The first step is taken before the clock starts, to
// keep first-frame work out of the mean, and the engine is destroyed on return, before drawn()
// makes its own.
double headlessFrame(const Drawn& scene) {
    auto engine = scene.engine();
    scene.fill(*engine);
    engine->step(kDelta);
    const int frames = 300;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        scene.everyFrame(*engine, i);
        engine->step(kDelta);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void drawn(benchmark::State& state, const Drawn& scene) {
    // An unset and an empty DISPLAY are treated alike: the benchmark is reported as skipped with a
    // message, before any engine is built.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    const double headless = headlessFrame(scene);
    auto engine = scene.engine();
    WindowOptions options;
    // With vsync on, a frame would wait for the display's refresh and the wait would be counted as
    // frame time.
    options.vsync = false;
    std::string fault;
    auto window = GameWindow::open(*engine, options, fault);
    if (!window) {
        state.SkipWithError(fault.c_str());
        return;
    }
    scene.fill(*engine);
    int frame = 0;
    // Three frames run untimed to keep first-frame work out of the figures. The counter carries on
    // into the timed loop, which starts at frame 3, so a scene that alternates by frame number
    // keeps its rhythm.
    for (; frame < 3; ++frame) {
        float delta = kDelta;
        window->beginFrame(delta, false);
        scene.everyFrame(*engine, frame);
        engine->step(delta);
    }
    double drawSum = 0;
    // A clock of its own, besides the library's, because the whole frame's time is needed here as
    // a number to divide by the headless one.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        float delta = kDelta;
        window->beginFrame(delta, false);
        scene.everyFrame(*engine, frame++);
        engine->step(delta);
        drawSum += window->renderer().times().draw;
    }
    const double n = static_cast<double>(state.iterations());
    const double whole =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / n;
    // Times are held in seconds and converted only here. If 200 frames take 4 s, whole is 0.02;
    // with a headless frame of 0.0005 s, headless_us is 500 and x_headless is 40.
    state.counters["draw_ms"] = drawSum / n * 1000;
    state.counters["headless_us"] = headless * 1e6;
    // The whole frame with the window over the same frame without it.
    state.counters["x_headless"] = whole / headless;
}

void playerSandboxDrawn(benchmark::State& state) {
    drawn(state, playerSandbox());
}
// A fixed iteration count keeps the library from calling the function repeatedly to find one,
// which would redo the headless run and reopen the window each time. Real time is used so that
// rendering done on other threads, or waited for, counts too.
BENCHMARK(playerSandboxDrawn)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

// Items are the meshes besides the floor and walls.
void sandboxHeadless(benchmark::State& state) {
    auto engine = makeEngine();
    sandbox(engine->scene(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine->step(kDelta);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Hands the prop count to Complexity() below, which fits a growth curve to the times of the
    // runs with 10, 100 and 1000 props.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(sandboxHeadless)
    ->ArgName("props")
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

void sandboxDrawn(benchmark::State& state) {
    // Uses the default of six props, so this scene has one size only.
    drawn(state, built([](Scene& s) { sandbox(s); }));
}
BENCHMARK(sandboxDrawn)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

// Items are sprites.
void crowdHeadless(benchmark::State& state) {
    auto engine = makeEngine();
    crowd(engine->scene(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine->step(kDelta);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The sprite count is the N of the fitted curve. Lamps grow with it, one for every ten
    // sprites, so the curve covers both together.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(crowdHeadless)
    ->ArgName("sprites")
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

void crowdDrawn(benchmark::State& state) {
    const auto sprites = static_cast<int>(state.range(0));
    // The lambda copies the sprite count, and drawn() calls it twice, so the headless and the
    // windowed engine get crowds of the same size.
    drawn(state, built([sprites](Scene& s) { crowd(s, sprites); }));
    state.SetItemsProcessed(state.iterations() * sprites);
}
BENCHMARK(crowdDrawn)
    ->ArgName("sprites")
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->UseRealTime();

} // namespace
