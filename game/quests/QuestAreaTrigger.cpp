#include "game/quests/QuestAreaTrigger.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AdvertPlacement.h"
#include "engine/reflect/ParameterKind.h"
#include "engine/settings/Settings.h"
#include "game/core/GamePaths.h"
#include "game/core/HeldBackLoad.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "game/core/StoredKeys.h"
#include "game/items/WeightedInventory.h"
#include "game/npc/NPC.h"
#include "game/services/AchievementsGoogle.h"
#include "game/ui/FadePulse.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

namespace {

// The main menu's build index, where the level-error path returns.
constexpr int kMainMenu = 1;
// The stages that lead on to the next scene of the build list.
constexpr int kFirstStageWithNext = 1;
constexpr int kLastStageWithNext = 11;
// The chapters, whose ends count towards achievements 08, 09 and 10.
constexpr int kFirstChapterStage = 2;
constexpr int kLastChapterStage = 10;
// Achievement 06 counts this many different weapons and shields.
constexpr int kCollectionTarget = 15;
constexpr float kFadeSeconds = 1;
constexpr float kLoadingScreenSeconds = 3;

// A weapon or shield the player may carry out of a level: its template, the armoury key that
// records it as owned (none for a piece that counts for the collection only), the line logged
// when it is newly owned, its collection flag and its member of achievement 06.
struct CarriedGear {
    std::string_view templateName;
    std::string gearKey;
    std::string_view addedLine;
    std::string collectionFlag;
    int member;
};

const std::array<CarriedGear, 15>& carriedGear() {
    using keys::collectionFlag;
    using keys::shield;
    using keys::sword;
    static const std::array<CarriedGear, 15> table{{
        {"SwordSteel", sword(2), "Steel Sword added!", collectionFlag(sword(2)), 1},
        {"SwordSilver", sword(3), "Silver Sword added!", collectionFlag(sword(3)), 2},
        {"SwordElven", sword(4), "Elven Sword added!", collectionFlag(sword(4)), 3},
        {"AxeImperial", sword(5), "Imperial Axe added!", collectionFlag(sword(5)), 4},
        {"MaceIron", sword(6), "Iron Mace added!", collectionFlag(sword(6)), 5},
        {"SwordNorgarnian", sword(7), "Norgarnian Sword added!", collectionFlag(sword(7)), 6},
        {"SwordArden", sword(8), "Arden Sword added!", collectionFlag(sword(8)), 7},
        {"AxeArden", {}, {}, collectionFlag(sword(9)), 15},
        {"ShieldSilver", shield(1), "Silver Shield added!", collectionFlag(shield(1)), 8},
        {"ShieldWooden", shield(2), "Wooden Shield added!", collectionFlag(shield(2)), 9},
        {"ShieldSteel", shield(3), "Steel Shield added!", collectionFlag(shield(3)), 10},
        {"ShieldImperial", shield(4), "Imperial Shield added!", collectionFlag(shield(4)), 11},
        {"ShieldElven", shield(5), "Elven Shield added!", collectionFlag(shield(5)), 12},
        {"ShieldDarksteel", shield(6), "Darksteel Shield added!", collectionFlag(shield(6)), 13},
        {"ShieldArden", shield(7), "Arden Shield added!", collectionFlag(shield(7)), 14},
    }};
    return table;
}

// A node's name without the "(Clone)" that each copy adds: gear found as loot or given at the
// start is a copy of its template, and owned under the template's name.
std::string_view templateNameOf(std::string_view name) {
    constexpr std::string_view kCopy = "(Clone)";
    while (name.ends_with(kCopy)) {
        name.remove_suffix(kCopy.size());
    }
    return name;
}

const CarriedGear* gearOf(const engine::Node& item) {
    const std::string_view name = templateNameOf(item.name());
    for (const CarriedGear& gear : carriedGear()) {
        if (gear.templateName == name) {
            return &gear;
        }
    }
    return nullptr;
}

// The three level-end achievements: its number, its counter and whether this level earned it.
struct LevelEndColumn {
    int achievement;
    std::string_view counter;
    bool (*earned)(const QuestAreaTrigger& exit);
};

constexpr std::array<LevelEndColumn, 3> kLevelEnd{{
    {8, keys::kAchievement08,
     [](const QuestAreaTrigger& exit) {
         return exit.EnemiesAlive == 0 && exit.SkeletonsAlive == 0;
     }},
    {9, keys::kAchievement09, [](const QuestAreaTrigger& exit) { return !exit.hasBlocked; }},
    {10, keys::kAchievement10, [](const QuestAreaTrigger& exit) { return !exit.hasWounded; }},
}};

std::vector<engine::Ref<engine::Node>> tagged(const engine::Scene& scene, std::string_view tag) {
    std::vector<engine::Ref<engine::Node>> found;
    for (engine::Node* node : scene.findAllWithTag(tag)) {
        found.emplace_back(node);
    }
    return found;
}

void show(engine::Node* node, bool shown) {
    if (node) {
        node->setActive(shown);
    }
}

} // namespace

void QuestAreaTrigger::awake() {
    level_ = Level::of(*this);
    if (!level_) {
        return;
    }
    if (engine::Node* adverts = level_->role(LevelRole::InterstitialAtBreaks)) {
        InterstitialAt = adverts->getComponent<engine::AdvertPlacement>();
    }
    if (engine::Node* achievements = level_->role(LevelRole::Achievements)) {
        AchievementsObject = achievements->getComponent<AchievementsGoogle>();
    }
    playerStats = level_->onPlayer<PlayerStats>();
}

void QuestAreaTrigger::start() {
    ListOfEnemiesAch = tagged(scene(), paths::kNpcTag);
    ListOfSkeletonsAch = tagged(scene(), paths::kSkeletonTag);
    EnemiesAlive = static_cast<int>(ListOfEnemiesAch.size());
    SkeletonsAlive = static_cast<int>(ListOfSkeletonsAch.size());
}

void QuestAreaTrigger::onTriggerEnter(engine::Node& other) {
    if (playerInTrigger || !other.compareTag(paths::kPlayerTag)) {
        return;
    }
    playerInTrigger = true;
    engine::Settings& store = settings();
    if (!itemName.empty()) {
        store.setInt(itemName, 1);
    }
    if (store.getInt(keys::kLevel1Done) != 1) {
        store.setInt(keys::kLevel1Done, 1);
    }
    if (PlayerStats* stats = playerStats.get()) {
        carryHealth(*stats);
        store.setInt(keys::kPotion0, stats->regularPotionsTemp);
        log().info("Regular potions carried to the next level: " +
                   std::to_string(stats->regularPotionsTemp));
    }
    takeFade();
    UIManager* ui = level_ ? level_->uiManager() : nullptr;
    engine::Node* bag = ui ? ui->inventoryUI.get() : nullptr;
    if (WeightedInventory* inventory = bag ? bag->getComponent<WeightedInventory>() : nullptr) {
        // Copied: a report's answer may not change the list under the walk.
        const std::vector<engine::Ref<engine::Node>> carried = inventory->items;
        storeOwnedGear(carried);
        countCollection(carried);
    }
    countTheDead();
    countLevelEnd();
    leave(false);
}

// Integer percent, truncated: 75 of 120 carries 62. Below one percent carries 0, which the next
// level reads as full health.
void QuestAreaTrigger::carryHealth(PlayerStats& stats) {
    if (stats.currentHealth == stats.maxHealth) {
        settings().setInt(keys::kHealthLevel, 0);
        log().info("The player has full health!");
        return;
    }
    log().info("Current health: " + std::to_string(stats.currentHealth));
    log().info("Max health: " + std::to_string(stats.maxHealth));
    const int percent = stats.maxHealth > 0 ? stats.currentHealth * 100 / stats.maxHealth : 0;
    healthPercent = std::clamp(percent, 0, 100);
    settings().setInt(keys::kHealthLevel, healthPercent);
    log().info("Health amount carried to the next level: " + std::to_string(healthPercent) + "%");
}

void QuestAreaTrigger::storeOwnedGear(const std::vector<engine::Ref<engine::Node>>& carried) {
    for (const engine::Ref<engine::Node>& entry : carried) {
        const engine::Node* item = entry.get();
        const CarriedGear* gear = item ? gearOf(*item) : nullptr;
        if (!gear || gear->gearKey.empty() || settings().getInt(gear->gearKey) == 1) {
            continue;
        }
        settings().setInt(gear->gearKey, 1);
        log().info(std::string(gear->addedLine));
    }
}

void QuestAreaTrigger::countCollection(const std::vector<engine::Ref<engine::Node>>& carried) {
    for (const engine::Ref<engine::Node>& entry : carried) {
        const engine::Node* item = entry.get();
        const CarriedGear* gear = item ? gearOf(*item) : nullptr;
        engine::Settings& store = settings();
        if (!gear || store.getInt(gear->collectionFlag) == 1 ||
            store.getInt(keys::kAchievement06) > kCollectionTarget - 1 || !reporterReady()) {
            continue;
        }
        store.setInt(keys::kAchievement06, store.getInt(keys::kAchievement06) + 1);
        store.setInt(gear->collectionFlag, 1);
        AchievementsObject->incrementCollection(gear->member);
    }
}

// An NPC removed from the level since it started (a courier that left, a body cleared away)
// counts as no longer alive, as one whose health ran out.
void QuestAreaTrigger::countTheDead() {
    const auto count = [this](const std::vector<engine::Ref<engine::Node>>& listed, int& alive) {
        for (const engine::Ref<engine::Node>& entry : listed) {
            const engine::Node* node = entry.get();
            const bool gone = !node || node->destroyPending();
            const NPC* npc = gone ? nullptr : node->getComponent<NPC>();
            if (!gone && !npc) {
                log().warning(node->path() + " is listed among the enemies but has no NPC record");
                continue;
            }
            if (gone || npc->npcHealth < 1) {
                --alive;
            } else {
                log().info("Enemy HP is " + std::to_string(npc->npcHealth));
            }
        }
    };
    count(ListOfEnemiesAch, EnemiesAlive);
    count(ListOfSkeletonsAch, SkeletonsAlive);
}

void QuestAreaTrigger::countLevelEnd() {
    if (CurrentStage < kFirstChapterStage || CurrentStage > kLastChapterStage) {
        return;
    }
    const int member = CurrentStage - 1;
    engine::Settings& store = settings();
    for (const LevelEndColumn& column : kLevelEnd) {
        if (!column.earned(*this)) {
            continue;
        }
        const std::string flag = keys::levelEndFlag(column.achievement, member);
        if (store.getInt(flag) >= 1 || !reporterReady()) {
            continue;
        }
        store.setInt(column.counter, store.getInt(column.counter) + 1);
        store.setInt(flag, 1);
        AchievementsObject->unlockLevelEnd(column.achievement, member);
    }
}

bool QuestAreaTrigger::reporterReady() const {
    const AchievementsGoogle* reporter = AchievementsObject.get();
    return reporter && reporter->isConnectedToGooglePlayServices;
}

void QuestAreaTrigger::takeFade() {
    engine::Node* fade = level_ ? level_->hud(HudPart::Fade) : nullptr;
    if (fade) {
        fade->setActive(true);
    }
    anim = fade ? fade->getComponentInChildren<engine::Animator>(true) : nullptr;
}

// Bound by the level content to load on without completing; the fade is found first, and a
// level without one goes straight to the loading screen.
void QuestAreaTrigger::LevelLoadingExecution() {
    takeTheRoad(false);
}

// The warning dialog's way back to the menu while the exit is under way.
void QuestAreaTrigger::LevelLoadingError() {
    takeTheRoad(true);
}

void QuestAreaTrigger::takeTheRoad(bool toMainMenu) {
    if (!loadUnderWay()) {
        takeFade();
        leave(toMainMenu);
    }
}

// One way out at a time: one still fading or on the loading screen gives way to the one asked
// for now, but a load already under way cannot be called back and would hold every later load
// behind it, so the level it reads comes.
void QuestAreaTrigger::leave(bool toMainMenu) {
    if (loadUnderWay()) {
        return;
    }
    stopAllSequences();
    startSequence(exitSequence(toMainMenu));
}

bool QuestAreaTrigger::loadUnderWay() const {
    return async && !async->isDone();
}

engine::Sequence QuestAreaTrigger::exitSequence(bool toMainMenu) {
    if (engine::Animator* fade = anim.get()) {
        startFade(*fade, Fade::In);
    }
    co_await engine::endOfFrame();
    if (engine::Animator* fade = anim.get()) {
        fade->setBool(kFadeInParameter, false);
    }
    co_await engine::waitSeconds(kFadeSeconds);

    if (level_) {
        show(level_->hud(HudPart::Fade), false);
        if (UIManager* ui = level_->uiManager()) {
            show(ui->loading.get(), true);
        }
        show(level_->hud(HudPart::LoadingGates), true);
    }
    co_await engine::waitSeconds(kLoadingScreenSeconds);

    int next = kMainMenu;
    if (!toMainMenu) {
        if (CurrentStage < kFirstStageWithNext || CurrentStage > kLastStageWithNext) {
            playerInTrigger = false;
            co_return;
        }
        next = CurrentStage + 1;
    }
    async = engine().scenes().loadSceneAsync(next);
    async->allowSceneActivation = false;
    while (!async->isDone()) {
        releaseWhenReady(*async);
        co_await engine::nextFrame();
    }
}

void QuestAreaTrigger::describe(engine::Schema<QuestAreaTrigger>& s) {
    const std::string fade = Level::scenePath(Level::slot(HudPart::Fade));
    Level::neededBy(s);
    s.needsNode(fade, "the fade overlay")
        .needsNode(Level::scenePath(Level::slot(HudPart::LoadingGates)),
                   "the loading screen's gates");
    for (const std::string_view parameter :
         {kFadeInParameter, kFadeOutParameter, kFadeInOutParameter}) {
        s.needsNodeParameter(fade, std::string(parameter), engine::ParameterKind::Bool,
                             engine::AnimatorPresence::Optional);
    }
    s.field<&QuestAreaTrigger::playerInTrigger>()
        .runtime()
        .field<&QuestAreaTrigger::CurrentStage>()
        .field<&QuestAreaTrigger::itemName>()
        .field<&QuestAreaTrigger::InterstitialAt>()
        .runtime()
        .field<&QuestAreaTrigger::AchievementsObject>()
        .runtime()
        .field<&QuestAreaTrigger::ListOfEnemiesAch>()
        .runtime()
        .field<&QuestAreaTrigger::ListOfSkeletonsAch>()
        .runtime()
        .field<&QuestAreaTrigger::EnemiesAlive>()
        .runtime()
        .field<&QuestAreaTrigger::SkeletonsAlive>()
        .runtime()
        .field<&QuestAreaTrigger::hasBlocked>()
        .runtime()
        .field<&QuestAreaTrigger::hasWounded>()
        .runtime()
        .property("healthPercent", &QuestAreaTrigger::carriedHealthPercent)
        .op("LevelLoadingExecution", &QuestAreaTrigger::LevelLoadingExecution)
        .op("LevelLoadingError", &QuestAreaTrigger::LevelLoadingError);
}

// The exit opens a chapter in the armoury: a key of another kind (a coin balance, a volume)
// would be overwritten with a 1.
void QuestAreaTrigger::validate(const QuestAreaTrigger& trigger, std::vector<std::string>& faults) {
    if (trigger.itemName.empty()) {
        return;
    }
    for (int k = 1; !keys::chapter(k).empty(); ++k) {
        if (keys::chapter(k) == trigger.itemName) {
            return;
        }
    }
    faults.push_back("itemName \"" + trigger.itemName + "\" is not a chapter's key (\"" +
                     keys::chapter(1) + "\" to \"" + keys::chapter(9) + "\")");
}

} // namespace game
