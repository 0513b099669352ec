// The third-person camera's wall test, once a frame: the line from the head to a point just
// behind the camera, against levels of 10, 100 and 1000 box colliders, with the camera's line
// open and with a wall across it. The player turns a little every frame, so every cast is new.
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/camCollider.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace {

using namespace engine;

struct Yard {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineOptions{.echoLog = false});
    PhysicsWorld& world =
        engine->addService(Phase::Physics, std::make_unique<PhysicsWorld>(*engine));
    Node* player = nullptr;
    Node* camera = nullptr;
    game::camCollider* keeper = nullptr;

    Yard(int crates, bool walled) {
        box("floor", {0, -0.5f, 0}, {120, 1, 120});
        std::mt19937 random{11};
        std::uniform_real_distribution<float> place(-55, 55);
        std::uniform_real_distribution<float> extent(0.5f, 3);
        for (int i = 0; i < crates; ++i) {
            const vec3 size(extent(random), extent(random), extent(random));
            // The crates keep out of the player's ring; the wall is what stands in it.
            vec3 at(place(random), size.y / 2, place(random));
            if (glm::length(vec2(at.x, at.z)) < 6) {
                at.x += at.x < 0 ? -6 : 6;
            }
            box("crate" + std::to_string(i), at, size);
        }
        if (walled) {
            // A ring of walls 1.5 around the player: every camera line crosses one.
            for (int i = 0; i < 16; ++i) {
                Node& wall = box("wall" + std::to_string(i), {0, 2, 0}, {0.8f, 4, 0.2f});
                wall.setRotation(glm::angleAxis(glm::radians(22.5f * i), vec3{0, 1, 0}));
                wall.setPosition(wall.rotation() * vec3{0, 2, -1.5f});
            }
        }
        Scene& scene = engine->scene();
        player = &scene.createNode("[Player]");
        Node& head = scene.createNode("FPCamera", player);
        head.setLocalPosition({0, 1.6f, 0});
        Node& rig = scene.createNode("TPRoot", player);
        rig.setLocalRotation(glm::angleAxis(glm::radians(20.0f), vec3{1, 0, 0}));
        Node& held = scene.createNode("TPCamera", &rig);
        held.setLocalPosition({0, 2, -3.25f});
        camera = &scene.createNode("TpCamItself", &held);
        keeper = &camera->addComponent<game::camCollider>();
        keeper->CameraCenter = &head;
        engine->step(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60;

    Node& box(const std::string& name, const vec3& position, const vec3& size) {
        Node& n = engine->scene().createNode(name);
        n.setActive(false);
        n.setPosition(position);
        n.addComponent<BoxCollider>().size = size;
        n.setActive(true);
        return n;
    }
};

void wallTest(benchmark::State& state, bool walled) {
    Yard yard(static_cast<int>(state.range(0)), walled);
    yard.world.fixedStep(0.02f);
    float turn = 0;
    double pulledIn = 0;
    for (auto _ : state) {
        turn += 0.7f;
        yard.player->setRotation(glm::angleAxis(glm::radians(turn), vec3{0, 1, 0}));
        yard.keeper->lateUpdate();
        pulledIn += yard.camera->localPosition() != vec3(0) ? 1 : 0;
    }
    state.counters["colliders"] = static_cast<double>(state.range(0));
    // The share of frames a wall brought the camera in: 0 in the open, 1 walled in.
    state.counters["pulledIn"] = benchmark::Counter(pulledIn, benchmark::Counter::kAvgIterations);
}

void BM_TpCameraWallTestOpen(benchmark::State& state) {
    wallTest(state, false);
}
void BM_TpCameraWallTestWalled(benchmark::State& state) {
    wallTest(state, true);
}

BENCHMARK(BM_TpCameraWallTestOpen)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_TpCameraWallTestWalled)->Arg(10)->Arg(100)->Arg(1000);

} // namespace
