#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AdvertPlacement;
class Animator;
class AsyncLoad;
} // namespace engine

namespace game {

class AchievementsGoogle;
class Level;
class PlayerStats;

// The level's exit, on "Staircase_Portal/Floor_Teleport": the player walking in completes the
// chapter. It stores what the player carries into the next level (the chapter reached, the
// health, the regular potions, the weapons and shields owned), counts the level-end
// achievements, fades to black behind the loading screen and loads the next level. NPC attacks
// mark on it whether the player blocked or was wounded in this level.
class QuestAreaTrigger final : public engine::Component {
public:
    // Set when the player enters; while set, further entries do nothing.
    bool playerInTrigger = false;
    // This level's stage: the next level is build index CurrentStage + 1; stages 2 to 10 (the
    // chapters) count the level-end achievements.
    int CurrentStage = 0;
    // The stored key set to 1 on completion: the next chapter's key ("Chapter II:" ...), or
    // nothing.
    std::string itemName;

private:
    engine::Ref<engine::Animator> anim;
    std::shared_ptr<engine::AsyncLoad> async;

public:
    // The interstitial shown at breaks, held for the advert rules.
    engine::Ref<engine::AdvertPlacement> InterstitialAt;
    engine::Ref<AchievementsGoogle> AchievementsObject;
    // The NPCs and the skeletons in the level when it started, and how many of them live.
    std::vector<engine::Ref<engine::Node>> ListOfEnemiesAch;
    std::vector<engine::Ref<engine::Node>> ListOfSkeletonsAch;
    int EnemiesAlive = 0;
    int SkeletonsAlive = 0;
    // Set by an NPC attack the player blocked, and by one that took health, in this level.
    bool hasBlocked = false;
    bool hasWounded = false;

private:
    engine::Ref<PlayerStats> playerStats;
    int healthPercent = 0;

public:
    // Marks of the NPC attacks: only ever set within a level.
    void markBlocked() { hasBlocked = true; }
    void markWounded() { hasWounded = true; }

    // The fade and the loading of the next level without the completion's bookkeeping.
    void LevelLoadingExecution();
    // The same fade and loading screen, then back to the main menu.
    void LevelLoadingError();

    // The health percentage stored for the next level at the last entry.
    int carriedHealthPercent() const { return healthPercent; }

    void awake() override;
    void start() override;
    void onTriggerEnter(engine::Node& other) override;

    static void describe(engine::Schema<QuestAreaTrigger>& s);
    static void validate(const QuestAreaTrigger& trigger, std::vector<std::string>& faults);

private:
    void carryHealth(PlayerStats& stats);
    void storeOwnedGear(const std::vector<engine::Ref<engine::Node>>& carried);
    void countCollection(const std::vector<engine::Ref<engine::Node>>& carried);
    void countTheDead();
    void countLevelEnd();
    bool reporterReady() const;
    void takeTheRoad(bool toMainMenu);
    void leave(bool toMainMenu);
    bool loadUnderWay() const;
    // Switches the overlay on and takes its animator, where the level has them.
    void takeFade();
    // The fade, the loading screen and the load: of the main menu, or of the next level.
    engine::Sequence exitSequence(bool toMainMenu);

    Level* level_ = nullptr;
};

} // namespace game
