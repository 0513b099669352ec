#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/settings/Settings.h"
#include "game/app/GameEngine.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerStats.h"
#include "game/items/Item.h"
#include "game/items/WeightedInventory.h"
#include "game/menu/StartingGear01.h"
#include "game/npc/NPC.h"
#include "game/quests/QuestAreaTrigger.h"
#include "game/services/AchievementsGoogle.h"
#include "tests/game/support/LevelBuilding.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace exittest {

using engine::Node;

// A level's end as the exit and the starting gear see it, read from
// tests/game/fixtures/scenes/exit-level.json with the game's own prefabs: the catalogue of the
// starting gear, the player with the inventory and the equipment, the game canvas with the fade
// overlay, the loading screen and its gates, the crest and ring markers, two NPCs and two
// skeletons (their own rules switched off, so a test sets their health), the achievements
// reporter, and the exit prefab of stage 2 opening "Chapter II:". Frames run at 50 per second.
class ExitLevel {
public:
    static constexpr float kFrame = 0.02f;

    // `setUp` runs on the staged level before anything wakes, as content would have set it.
    explicit ExitLevel(const std::function<void(ExitLevel&)>& setUp = {}, bool physics = false)
        : engine(makeEngine(physics)) {
        load(setUp);
    }

    static std::unique_ptr<engine::Engine> makeEngine(bool physics) {
        game::GameEngineOptions options;
        options.engine = engine::EngineOptions{
            .contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false};
        options.physics = physics;
        options.navigation = false;
        return game::makeGameEngine(options);
    }

    // Reads the fixture and starts it as a scene load does: the old level goes, the settings
    // stay.
    void load(const std::function<void(ExitLevel&)>& setUp = {}) {
        scene().unloadAllButKept();
        const engine::SceneLoadResult loaded =
            engine::ContentLoader(*engine).stageScene(gametest::fixture("exit-level"));
        if (!loaded.ok()) {
            throw std::runtime_error(loaded.errors.front().text());
        }
        staged_ = &loaded.roots;
        exit = staged("Staircase_Portal/Floor_Teleport").getComponent<game::QuestAreaTrigger>();
        stats = staged("[Player]").getComponent<game::PlayerStats>();
        inventory = staged("_UICanvasGame/InventoryScreen").getComponent<game::WeightedInventory>();
        gear = staged("StartingGear").getComponent<game::StartingGear01>();
        manager = staged("[GameManager]").getComponent<game::GameManager>();
        reporter = staged("Achievements").getComponent<game::AchievementsGoogle>();
        reporter->isConnectedToGooglePlayServices = true;
        if (setUp) {
            setUp(*this);
        }
        staged_ = nullptr;
        scene().commitStaged(loaded.roots);
    }

    engine::Scene& scene() const { return engine->scene(); }
    engine::Settings& settings() const { return engine->settings(); }
    engine::Log& log() const { return engine->log(); }

    Node& find(const std::string& path) const {
        if (staged_) {
            return staged(path);
        }
        return gametest::must(scene().find(path));
    }
    game::NPC& npc(const std::string& name) const {
        return *find("[Enemies]/" + name).getComponent<game::NPC>();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
        }
    }
    void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // The player walks into the exit.
    void enter() { exit->node().dispatchTriggerEnter(find("[Player]")); }

    // A copy of a catalogue template, named as the copy is, carried in the bag; a copy merged into
    // a stack lasts until the end of the frame.
    game::Item& carry(const std::string& templateName, const std::string& name = {}) {
        for (const engine::Ref<Node>& entry : manager->allGameItems) {
            const Node* original = entry.get();
            if (original && original->name() == templateName) {
                Node& copy = scene().instantiate(*original);
                if (!name.empty()) {
                    copy.setName(name);
                }
                // Taken first: a copy merged into a carried stack goes.
                game::Item& item = *copy.getComponent<game::Item>();
                inventory->AddItemToInventory(&copy);
                return item;
            }
        }
        throw std::runtime_error("the catalogue has no " + templateName);
    }

    // The items in the bag whose node is a copy of `templateName`.
    std::vector<game::Item*> carried(const std::string& templateName) const {
        std::vector<game::Item*> found;
        for (const engine::Ref<Node>& entry : inventory->items) {
            const Node* node = entry.get();
            if (node && node->name().starts_with(templateName + "(Clone)")) {
                found.push_back(node->getComponent<game::Item>());
            }
        }
        return found;
    }

    bool logged(const std::string& line) const {
        const auto& lines = log().captured();
        return std::any_of(lines.begin(), lines.end(),
                           [&line](const engine::LogLine& l) { return l.text == line; });
    }
    int loggedCount(const std::string& line) const {
        const auto& lines = log().captured();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&line](const engine::LogLine& l) { return l.text == line; }));
    }

    engine::Animator& fadeAnimator() const {
        return *find("_UICanvasGame/fade").getComponent<engine::Animator>();
    }

    std::unique_ptr<engine::Engine> engine;
    game::QuestAreaTrigger* exit = nullptr;
    game::PlayerStats* stats = nullptr;
    game::WeightedInventory* inventory = nullptr;
    game::StartingGear01* gear = nullptr;
    game::GameManager* manager = nullptr;
    game::AchievementsGoogle* reporter = nullptr;

private:
    Node& staged(const std::string& path) const {
        const auto slash = path.find('/');
        for (Node* root : *staged_) {
            if (root->name() == path.substr(0, slash)) {
                return gametest::must(
                    slash == std::string::npos ? root : root->findChild(path.substr(slash + 1)));
            }
        }
        throw std::runtime_error("the fixture has no node " + path);
    }

    const std::vector<Node*>* staged_ = nullptr;
};

} // namespace exittest
