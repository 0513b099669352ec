// The level's lights and fires: what the flickering lights and the fireplaces cost a frame in a
// chapter-like yard, and what the far-light switch costs for 10, 100 and 1000 lights, when it is
// made (it gathers the scene's lights once) and at each of its checks. The cost per light should
// stay flat: neither gathering nor checking may look at every light once per light.

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/app/GameEngine.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/effects/FirelightFlicker.h"
#include "game/effects/FireplaceFireController.h"
#include "game/effects/PointLightLODe.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::vec3;
using Flicker = game::FirelightFlicker;

constexpr float kFrame = 1.0f / 60;

// The game's engine without physics, navigation or sound; the yard is built in code.
std::unique_ptr<engine::Engine> makeEngine() {
    return game::makeGameEngine({.engine = {.echoLog = false},
                                 .captureLog = false,
                                 .bindings = false,
                                 .physics = false,
                                 .navigation = false,
                                 .sound = false,
                                 .platformConfig = false});
}

// A yard with the level's roles, a player at the middle and walls and crates about it, as the
// lights of a chapter stand among many other nodes.
struct Yard {
    std::unique_ptr<engine::Engine> engine = makeEngine();
    Node* player = nullptr;

    Yard() {
        engine::Scene& scene = engine->scene();
        scene.createNode(std::string(game::paths::kGameManager)).addComponent<game::Level>();
        player = &scene.createNode(std::string(game::paths::kPlayer));
        player->setTag(std::string(game::paths::kPlayerTag));
        Node& props = scene.createNode("Props");
        for (int i = 0; i < 400; ++i) {
            Node& prop = scene.createNode("Prop " + std::to_string(i), &props);
            prop.setPosition(spot(i, 60));
            prop.addComponent<engine::MeshRenderer>().primitive =
                engine::MeshRenderer::Primitive::Cube;
        }
    }

    // Spread over a square `across` metres wide, the same on every run.
    static vec3 spot(int i, float across) {
        const float u = static_cast<float>((i * 37) % 101) / 100.0f;
        const float v = static_cast<float>((i * 61) % 97) / 96.0f;
        return {(u - 0.5f) * across, 2, (v - 0.5f) * across};
    }

    engine::Light& light(Node& parent, const std::string& name, const vec3& at) {
        Node& node = engine->scene().createNode(name, &parent);
        node.setPosition(at);
        return node.addComponent<engine::Light>();
    }
};

// `lights` flickering lights (100 in the chapter the aim is set for), a campfire and a tube in
// turn, the campfires by every method and style; and a fifth as many fireplaces (20), the player
// by every fourth. Items are lights and fires; the time is the components' own steps alone.
void lightsAndFiresPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Yard yard;
    engine::Scene& scene = yard.engine->scene();
    Node& lights = scene.createNode("Lights");
    std::vector<engine::Component*> steps;
    for (int i = 0; i < count; ++i) {
        engine::Light& light = yard.light(lights, "Glow " + std::to_string(i), Yard::spot(i, 50));
        auto& flicker = light.node().addComponent<Flicker>();
        if (i % 2 == 1) {
            flicker.flickeringLightStyle = Flicker::flickerinLightStyles::Fluorescent;
        } else {
            flicker.campfireMethod = static_cast<Flicker::campfireMethods>((i / 2) % 3);
            flicker.campfireIntesityStyle = static_cast<Flicker::campfireIntesityStyles>(i / 6 % 2);
            flicker.campfireRangeStyle = static_cast<Flicker::campfireRangeStyles>(i / 12 % 2);
        }
        steps.push_back(&flicker);
    }
    for (int i = 0; i < count / 5; ++i) {
        Node& fireplace = scene.createNode("Fireplace " + std::to_string(i));
        fireplace.setPosition(Yard::spot(i * 5 + 1, 50));
        Node& fire = scene.createNode("Fire", &fireplace);
        fire.addComponent<engine::ParticleSystem>();
        fire.addComponent<engine::Light>();
        auto& controller = fireplace.addComponent<game::FireplaceFireController>();
        if (i % 4 == 0) {
            fireplace.dispatchTriggerEnter(*yard.player);
        }
        steps.push_back(&controller);
    }
    yard.engine->step(kFrame);
    for (auto _ : state) {
        for (engine::Component* component : steps) {
            component->update();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(steps.size()));
}
BENCHMARK(lightsAndFiresPerFrame)
    ->ArgName("lights")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// The same yard stepped whole by the engine: the lights' and fires' steps with the particle
// systems of the fires and the frame loop around them.
void lightsYardFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Yard yard;
    engine::Scene& scene = yard.engine->scene();
    Node& lights = scene.createNode("Lights");
    for (int i = 0; i < count; ++i) {
        engine::Light& light = yard.light(lights, "Glow " + std::to_string(i), Yard::spot(i, 50));
        light.node().addComponent<Flicker>().flickeringLightStyle =
            i % 2 == 1 ? Flicker::flickerinLightStyles::Fluorescent
                       : Flicker::flickerinLightStyles::CampFire;
    }
    for (int i = 0; i < count / 5; ++i) {
        Node& fireplace = scene.createNode("Fireplace " + std::to_string(i));
        Node& fire = scene.createNode("Fire", &fireplace);
        fire.addComponent<engine::ParticleSystem>();
        fire.addComponent<engine::Light>();
        fireplace.addComponent<game::FireplaceFireController>();
        fireplace.dispatchTriggerEnter(*yard.player); // tended, so they stay alight
    }
    yard.engine->step(kFrame);
    for (auto _ : state) {
        yard.engine->step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * (count + count / 5));
}
BENCHMARK(lightsYardFrame)
    ->ArgName("lights")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// A yard of `count` point lights (and a tenth as many spot lights it leaves alone) over a
// square of 150 m, the player in the middle.
Yard litYard(int count) {
    Yard yard;
    Node& lights = yard.engine->scene().createNode("Lamps");
    for (int i = 0; i < count; ++i) {
        yard.light(lights, "Lamp " + std::to_string(i), Yard::spot(i, 150));
    }
    for (int i = 0; i < count / 10; ++i) {
        yard.light(lights, "Spot " + std::to_string(i), Yard::spot(i + 7, 150)).lightType =
            engine::Light::Type::Spot;
    }
    return yard;
}

// Argument: the point lights; items are lights. Making the rule: gathering the scene's lights
// and the first check.
void farLightsGathered(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Yard yard = litYard(count);
    engine::Scene& scene = yard.engine->scene();
    for (auto _ : state) {
        scene.beginBatch();
        Node& holder = scene.createNode("Lights");
        holder.addComponent<game::PointLightLODe>().distance = 30;
        scene.endBatch({&holder});
        state.PauseTiming();
        scene.destroy(holder);
        yard.engine->step(kFrame);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_light"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(farLightsGathered)
    ->ArgName("lights")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// Argument: the point lights; items are lights. One check as the timer runs it, the player
// walking so that lights go off and on.
void farLightsChecked(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Yard yard = litYard(count);
    engine::Scene& scene = yard.engine->scene();
    scene.beginBatch();
    Node& holder = scene.createNode("Lights");
    auto& rule = holder.addComponent<game::PointLightLODe>();
    rule.distance = 30;
    scene.endBatch({&holder});
    int walk = 0;
    for (auto _ : state) {
        yard.player->setPosition({static_cast<float>(walk % 40) - 20, 0, 0});
        ++walk;
        rule.CheckLightDistances();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_light"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(farLightsChecked)
    ->ArgName("lights")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
