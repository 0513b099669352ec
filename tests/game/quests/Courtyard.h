/*
 * Boots the game engine on the repository's content, loads one level and gives tests direct
 * pointers to the parts they check. The constructor does the whole set-up and throws if the level
 * fails to load, so a test body begins on a level that has already run a frame. From there a test
 * drives the level by hand: it sends trigger events to volumes, steps time forward and reads the
 * outcome from the quest log and the captured log lines. The engine is owned here, while the raw
 * pointers refer to parts of its scene and must not outlive it.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/app/GameEngine.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerStats.h"
#include "game/items/Interact.h"
#include "game/items/WeightedInventory.h"
#include "game/quests/QuestBase.h"
#include "game/quests/QuestLogManager.h"
#include "game/ui/ShowMessage.h"
#include "tests/game/support/LevelBuilding.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace questtest {

using engine::Node;

// Chapter I as shipped, loaded by name as the game loads it: the courtyard with its gate, the
// guard, the bandits' stash and the quest of the old gate. The quest log is made sure of before
// anything starts, so the quests find one; frames then run at 60 per second.
class Courtyard {
public:
    static constexpr float kFrame = 1.0f / 60;

    Courtyard()
        : engine(game::makeGameEngine(
              {.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content",
                          .echoLog = false}})) {
        // The build list is read first, and a failure there skips the load; an empty result from
        // loadNow counts as success.
        if (!engine->scenes().loadBuildList() || !engine->scenes().loadNow("chapter1").empty()) {
            throw std::runtime_error("chapter1 does not load");
        }
        Node& page = find("_UICanvasGame/Sheet/QuestLog");
        // A log already on the page is kept, so a second one is not added beside it.
        questLog = page.getComponent<game::QuestLogManager>();
        if (!questLog) {
            questLog = &page.addComponent<game::QuestLogManager>();
        }
        player = &find("[Player]");
        stats = player->getComponent<game::PlayerStats>();
        keys = player->getComponent<game::Interact>();
        inventory = find("_UICanvasGame/InventoryScreen").getComponent<game::WeightedInventory>();
        manager = find("[GameManager]").getComponent<game::GameManager>();
        message = find("_UICanvasGame/Message").getComponent<game::ShowMessage>();
        step();
    }

    engine::Scene& scene() const { return engine->scene(); }
    Node& find(const std::string& path) const { return gametest::must(scene().find(path)); }
    // Throws with the path in the message, so a missing component fails the test by name instead
    // of through a null reference.
    template <class T> T& component(const std::string& path) const {
        T* found = find(path).getComponent<T>();
        if (!found) {
            throw std::runtime_error(path + " lacks the component the test needs");
        }
        return *found;
    }

    // Time moves only through here: step(90) covers 1.5 seconds, and a count of zero or less runs
    // nothing.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
        }
    }

    // The player, or another node, walks into and out of a volume.
    void enter(const std::string& volume) { find(volume).dispatchTriggerEnter(*player); }
    // The event goes straight to the volume's node, without first placing the player there.
    void leave(const std::string& volume) { find(volume).dispatchTriggerExit(*player); }

    // Counts whole-line matches only; a line that merely contains the text is not counted.
    int loggedCount(const std::string& line) const {
        const auto& lines = engine->log().captured();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&line](const engine::LogLine& l) { return l.text == line; }));
    }
    // Compares addresses, so another quest with equal contents does not match.
    bool listed(const game::QuestBase& quest) const {
        return std::any_of(questLog->activeQuests.begin(), questLog->activeQuests.end(),
                           [&quest](const auto& entry) { return entry.get() == &quest; });
    }

    std::unique_ptr<engine::Engine> engine;
    game::QuestLogManager* questLog = nullptr;
    Node* player = nullptr;
    game::PlayerStats* stats = nullptr;
    game::Interact* keys = nullptr;
    game::WeightedInventory* inventory = nullptr;
    game::GameManager* manager = nullptr;
    game::ShowMessage* message = nullptr;
};

} // namespace questtest
