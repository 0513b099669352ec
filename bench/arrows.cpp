// Arrows in the arena: one frame of the arena as shipped with N arrows of the bow's own
// templates in it, shot in a wide volley at the far wall from staggered lines so that at any
// frame some are in flight and some have struck and hang where they landed. Every 150 frames
// (2.5 s, longer than any flight) the volley is shot again, the old arrows removed outside the
// timing. "per_arrow" is the whole frame shared out among the arrows; the frame without arrows
// (N = 0) is the arena's own cost, to be taken off for what the arrows add.

#include "bench/ArenaLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "game/combat/MissileDamager.h"
#include "game/combat/ProjectileStick.h"
#include "game/combat/WeaponRangedAnimate.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr float kDelta = 1.0f / 60.0f;
constexpr int kVolleyFrames = 150;
// About the speed of a full draw at middling skill.
constexpr float kSpeed = 40;

struct Range {
    std::unique_ptr<engine::Engine> engine = benchlevel::loadArena();
    const engine::Node* arrow = nullptr;
    std::vector<engine::Node*> shot;

    Range() {
        engine->step(kDelta);
        auto* bow = engine->scene().findComponent<game::WeaponRangedAnimate>(true);
        arrow = bow ? bow->arrowTemplate(game::ArrowMaterial::Steel) : nullptr;
        if (!arrow) {
            throw std::runtime_error("the player's bow has no steel arrow");
        }
    }

    // `count` arrows side by side across the arena, a row every metre up and lines staggered
    // in depth, all flying north.
    void volley(int count) {
        engine::Scene& scene = engine->scene();
        for (engine::Node* old : shot) {
            old->destroy();
        }
        shot.clear();
        const int across = 80;
        for (int i = 0; i < count; ++i) {
            const float x = -40 + static_cast<float>(i % across);
            const float y = 0.6f + 0.35f * static_cast<float>((i / across) % 8);
            const float z = 20 + 4 * static_cast<float>((i / across) / 8 + (i % 5));
            engine::Node& made =
                scene.instantiate(*arrow, {x, y, z}, glm::identity<engine::quat>());
            if (auto* damager = made.getComponent<game::MissileDamager>()) {
                damager->playerArrow = true;
            }
            if (auto* body = made.getComponent<engine::RigidBody>()) {
                body->addForce(engine::vec3(0, 0.05f, 1) * (kSpeed * body->mass),
                               engine::ForceMode::Impulse);
            }
            shot.push_back(&made);
        }
        engine->step(kDelta); // the bodies enter the world
    }
};

void arrowsInTheArena(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Range range;
    range.volley(count);
    int frame = 0;
    double stuck = 0;
    int volleys = 0;
    for (auto _ : state) {
        if (++frame % kVolleyFrames == 0) {
            state.PauseTiming();
            int hit = 0;
            for (const engine::Node* arrow : range.shot) {
                const auto* stick = arrow->getComponent<game::ProjectileStick>();
                hit += stick && stick->hit ? 1 : 0;
            }
            stuck += count > 0 ? static_cast<double>(hit) / count : 0;
            ++volleys;
            range.volley(count);
            state.ResumeTiming();
        }
        range.engine->step(kDelta);
    }
    state.counters["arrows"] = count;
    if (count > 0) {
        state.counters["per_arrow"] =
            benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    // The share of a volley stuck by the time the next is shot.
    state.counters["stuck_share"] = volleys > 0 ? stuck / volleys : 0;
}

} // namespace

BENCHMARK(arrowsInTheArena)
    ->Arg(0)
    ->Arg(10)
    ->Arg(100)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
