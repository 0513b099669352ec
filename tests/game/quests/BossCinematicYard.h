#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/BoundOperation.h"
#include "game/app/GameEngine.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/combat/WeaponRangedAnimate.h"
#include "game/core/GameManager.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/player/FirstPersonAnimate.h"
#include "game/player/FirstPersonCameraLook.h"
#include "game/player/FirstPersonPlayer.h"
#include "game/quests/BossAreaTrigger.h"
#include "game/quests/BossesAreaTrigger.h"
#include "game/quests/CinematicManager.h"
#include "game/quests/CinematicNpcAnimate.h"
#include "tests/game/support/LevelBuilding.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace bosscinetest {

using engine::Node;

// Counts the calls of its one operation: what a cinematic's event lists ran.
class Tally final : public engine::Component {
public:
    int calls = 0;
    void Count() { ++calls; }
    static void describe(engine::Schema<Tally>& s) { s.op("Count", &Tally::Count); }
};

// tests/game/fixtures/scenes/boss-and-cinematic-yard.json: the shipped player, canvas and game
// manager (with its music) on open ground; a boss area whose door is the camp gate's
// controller, a twin-boss area, and a cinematic with the camp lookout's animation and its NPC,
// all NPCs of the shipped prefab at their posts. The cinematic's event lists count into two
// tallies. Frames run at 50 per second, without navigation.
class BossCinematicYard {
public:
    static constexpr float kFrame = 0.02f;

    // The component `T` the test needs on `node` (or, with `below`, under it).
    template <class T> static T& part(const Node& node, bool below = false) {
        T* found = below ? node.getComponentInChildren<T>(true) : node.getComponent<T>();
        if (!found) {
            throw std::runtime_error(node.name() + " lacks a component the test needs");
        }
        return *found;
    }

    // `setUp` runs on the loaded level before its first frame.
    explicit BossCinematicYard(const std::function<void(BossCinematicYard&)>& setUp = {}) {
        game::GameEngineOptions options;
        options.engine = engine::EngineOptions{
            .contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false};
        options.navigation = false;
        engine = game::makeGameEngine(options);
        engine->registry().add<Tally>();
        const engine::SceneLoadResult loaded =
            engine::ContentLoader(*engine).loadScene(gametest::fixture("boss-and-cinematic-yard"));
        if (!loaded.ok()) {
            throw std::runtime_error(loaded.errors.front().text());
        }
        player = &find("[Player]");
        boss = &part<game::BossAreaTrigger>(find("Arena"));
        twins = &part<game::BossesAreaTrigger>(find("TwinArena"));
        cinematic = &part<game::CinematicManager>(find("Cinematic"));
        manager = &part<game::GameManager>(find("[GameManager]"));
        onStart = &find("Cinematic").addComponent<Tally>();
        onEnd = &find("[GameManager]").addComponent<Tally>();
        cinematic->OnCinematicStart.push_back(engine::BoundOperation::to(*onStart, "Count"));
        cinematic->OnCinematicEnd.push_back(engine::BoundOperation::to(*onEnd, "Count"));
        if (setUp) {
            setUp(*this);
        }
        step();
    }

    engine::Scene& scene() const { return engine->scene(); }
    const engine::Log& log() const { return engine->log(); }
    Node& find(const std::string& path) const { return gametest::must(scene().find(path)); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
        }
    }
    void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    Node& npc(const std::string& name) const { return find("[Enemies]/" + name); }
    game::NPCAiNavmesh& brain(const std::string& name) const {
        return part<game::NPCAiNavmesh>(npc(name));
    }
    engine::Animator& lookoutBody() const {
        return part<engine::Animator>(find("[Enemies]/Lookout/base"));
    }
    engine::Animator& gate() const { return part<engine::Animator>(find("Gate")); }

    game::FirstPersonCameraLook& look() const { return part<game::FirstPersonCameraLook>(*player); }
    game::FirstPersonPlayer& walk() const { return part<game::FirstPersonPlayer>(*player); }
    game::FirstPersonAnimate& bob() const { return part<game::FirstPersonAnimate>(*player, true); }
    game::WeaponMeleeAnimate& melee() const {
        return part<game::WeaponMeleeAnimate>(*player, true);
    }
    game::WeaponRangedAnimate& ranged() const {
        return part<game::WeaponRangedAnimate>(*player, true);
    }

    std::unique_ptr<engine::Engine> engine;
    Node* player = nullptr;
    game::BossAreaTrigger* boss = nullptr;
    game::BossesAreaTrigger* twins = nullptr;
    game::CinematicManager* cinematic = nullptr;
    game::GameManager* manager = nullptr;
    Tally* onStart = nullptr;
    Tally* onEnd = nullptr;
};

} // namespace bosscinetest
