/*
 * Finds the nodes that a level's code depends on and remembers them, so callers ask for a role or
 * a HUD part instead of a path. Two static tables, indexed by LevelRole and HudPart, say how each
 * node is looked up. role() and hud() pair a table row with its cache entry and leave the search
 * to resolve(), which remembers misses as well as hits. Components reach their Level through of()
 * or in(), and describe() turns the same tables into the scene's requirements, so look-ups and
 * requirements share one source.
 */
#include "game/core/Level.h"

#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GamePaths.h"
#include "game/ui/UIManager.h"

#include <string>

namespace game {

namespace {

using Found = LevelSlot::Found;

// Joins the parts with a single slash: "[Player]" and "FPCameraGO/FPCamera" give
// "[Player]/FPCameraGO/FPCamera". Neither part should bring a slash of its own at the join.
std::string below(std::string_view root, std::string_view path) {
    return std::string(root) + "/" + std::string(path);
}

std::string belowPlayer(std::string_view path) {
    return below(paths::kPlayer, path);
}

std::string onCanvas(std::string_view path) {
    return below(paths::kCanvas, path);
}

// In the order of LevelRole.
const std::array<LevelSlot, static_cast<std::size_t>(LevelRole::Count)>& roleTable() {
    // Built on the first call and kept for the whole run, so references and spans into it stay
    // valid. Rows are matched to roles by position alone: a missing row still compiles and shifts
    // the later ones, leaving a blank slot at the end, while a surplus row does not compile. A
    // trailing true marks a node the level may lack.
    static const std::array<LevelSlot, static_cast<std::size_t>(LevelRole::Count)> table{{
        {"the player", Found::ByPath, std::string(paths::kPlayer)},
        {"the game canvas", Found::ByPath, std::string(paths::kCanvas)},
        {"the inventory holder", Found::Below, std::string(paths::kInventoryHolder)},
        {"the music player", Found::Below, std::string(paths::kMusicPlayer), true},
        {"the achievements", Found::ByPath, std::string(paths::kAchievements), true},
        {"the main camera", Found::ByTag, std::string(paths::kMainCameraTag), true},
        {"the first-person camera", Found::ByPath, belowPlayer(paths::kFpCamera)},
        {"the third-person camera", Found::ByPath, belowPlayer(paths::kTpCamera)},
        {"the melee weapons' holder", Found::ByPath, belowPlayer(paths::kMeleeHolder)},
        {"the ranged weapons' holder", Found::ByPath, belowPlayer(paths::kRangedHolder)},
        {"the shields' holder", Found::ByPath, belowPlayer(paths::kShieldHolder)},
        {"the editor camera", Found::ByPath, std::string(paths::kEditorCamera), true},
        {"the third-person body", Found::ByPath, belowPlayer(paths::kTpBody)},
        // Only the level exit holds it; a level without adverts has none.
        {"the interstitial at breaks", Found::ByPath, std::string(paths::kInterstitialAtBreaks),
         true},
        // Made only by the player's death.
        {"the death screen", Found::ByPath, std::string(paths::kDeathCanvas), true},
        {"the enemies", Found::ByPath, std::string(paths::kEnemies), true},
        // A level without an exit (the arena, the sandbox) keeps no marks.
        {"the level exit", Found::ByPath, std::string(paths::kExitFloor), true},
        // The menus and the test grounds have no quests and no weather.
        {"the quests", Found::ByPath, std::string(paths::kQuests), true},
        {"the weather", Found::ByPath, std::string(paths::kWeather), true},
    }};
    return table;
}

// In the order of HudPart.
const std::array<LevelSlot, static_cast<std::size_t>(HudPart::Count)>& hudTable() {
    // The attack and block buttons and their markers use bare names, because the touch-controls
    // canvas is a root of its own. The other parts get the game canvas as prefix, so the red key
    // becomes "_UICanvasGame/Key_red".
    static const std::array<LevelSlot, static_cast<std::size_t>(HudPart::Count)> table{{
        {"the health bar", Found::ByPath, onCanvas(paths::kHealthBar)},
        {"the stamina bar", Found::ByPath, onCanvas(paths::kStaminaBar)},
        {"the mana bar", Found::ByPath, onCanvas(paths::kManaBar)},
        {"the stamina marker", Found::ByPath, onCanvas(paths::kStaminaMarker)},
        {"the money", Found::ByPath, onCanvas(paths::kMoney)},
        {"the inventory marker", Found::ByPath, onCanvas(paths::kInventoryMarker)},
        {"the crest", Found::ByPath, onCanvas(paths::kCrest)},
        {"the attributes", Found::ByPath, onCanvas(paths::kAttributes)},
        {"the attack indicator", Found::ByPath, onCanvas(paths::kAttackIndicator)},
        {"the armour indicator", Found::ByPath, onCanvas(paths::kArmorIndicator)},
        {"the health indicator", Found::ByPath, onCanvas(paths::kHealthIndicator)},
        {"the slow icon", Found::ByPath, onCanvas(paths::kSlowIcon)},
        {"the slower icon", Found::ByPath, onCanvas(paths::kSlowerIcon)},
        {"the red key", Found::ByPath, onCanvas(paths::kRedKey)},
        {"the yellow key", Found::ByPath, onCanvas(paths::kYellowKey)},
        {"the blue key", Found::ByPath, onCanvas(paths::kBlueKey)},
        {"the inventory screen", Found::ByPath, onCanvas(paths::kInventoryScreen)},
        {"the attack button", Found::ByPath, std::string(paths::kFireButton)},
        {"the greyed attack button", Found::ByPath, std::string(paths::kFireGreyed)},
        {"the attack marker", Found::ByPath, std::string(paths::kFireMarker)},
        {"the block button", Found::ByPath, std::string(paths::kJumpButton)},
        {"the greyed block button", Found::ByPath, std::string(paths::kJumpGreyed)},
        {"the block marker", Found::ByPath, std::string(paths::kJumpMarker)},
        {"the power-attack indicator", Found::ByPath, onCanvas(paths::kPowerAttackIndicator), true},
        {"the damage dealt", Found::ByPath, onCanvas(paths::kNpcDamageText), true},
        {"the backstab damage dealt", Found::ByPath, onCanvas(paths::kNpcBackstabText), true},
        {"the wound splash", Found::ByPath, onCanvas(paths::kWoundSplash), true},
        {"the parry splash", Found::ByPath, onCanvas(paths::kParrySplash), true},
        {"the ring in use", Found::ByPath, onCanvas(paths::kRingInUse), true},
        {"the health panel of the NPC in sight", Found::ByPath, onCanvas(paths::kNpcHealthPanel)},
        {"the boss icon", Found::ByPath, onCanvas(paths::kNpcBossIcon)},
        {"the NPC's health bar", Found::ByPath, onCanvas(paths::kNpcHealthBar)},
        {"the third-person target", Found::ByPath, onCanvas(paths::kTargetTp)},
        {"the third-person target's normal mark", Found::ByPath, onCanvas(paths::kTargetTpNormal)},
        {"the third-person target's red mark", Found::ByPath, onCanvas(paths::kTargetTpRed)},
        // A level runs without them; the level exit's own contract asks for both.
        {"the fade overlay", Found::ByPath, onCanvas(paths::kFade), true},
        // A level may go without the pause menu and its dialogs (the test grounds); the controls
        // screen and the loading screen come with pieces of their own.
        {"the pause menu", Found::ByPath, onCanvas(paths::kPauseMenu), true},
        {"the pause menu's Continue", Found::ByPath, onCanvas(paths::kPauseContinue), true},
        {"the quit dialog", Found::ByPath, onCanvas(paths::kQuitDialog), true},
        {"the quest pop-up's button", Found::ByPath, onCanvas(paths::kQuestPopupContinue), true},
        {"the warning dialog", Found::ByPath, onCanvas(paths::kWarning), true},
        {"the controls screen", Found::ByPath, onCanvas(paths::kControls), true},
        {"the loading screen's gates", Found::ByPath, onCanvas(paths::kLoadingGates), true},
        {"the crosshair", Found::ByPath, onCanvas(paths::kCrosshair), true},
        {"the missing red key", Found::ByPath, onCanvas(paths::kRedKeyMissing), true},
        {"the missing yellow key", Found::ByPath, onCanvas(paths::kYellowKeyMissing), true},
        {"the missing blue key", Found::ByPath, onCanvas(paths::kBlueKeyMissing), true},
        {"the quest marker", Found::ByPath, onCanvas(paths::kQuestMarker), true},
        {"the quest log", Found::ByPath, onCanvas(paths::kQuestLog), true},
        {"the tutorial hints", Found::ByPath, onCanvas(paths::kTutorials), true},
    }};
    return table;
}

} // namespace

Level* Level::of(const engine::Component& component) {
    return in(component.scene());
}

// Only the roots are asked: the level sits on the game manager's root, and a whole-scene walk
// for every item that wakes would make loading a level grow with the square of its items.
Level* Level::in(const engine::Scene& scene) {
    for (const auto& root : scene.roots()) {
        // A root marked for destruction can still be in the list; skipping it keeps callers from
        // getting a Level that is about to go.
        if (root->destroyPending()) {
            continue;
        }
        if (Level* level = root->getComponent<Level>()) {
            return level;
        }
    }
    // Also the answer when a Level sits deeper than a root, so callers have to handle null.
    return nullptr;
}

engine::Node* Level::resolve(Kept& kept, const LevelSlot& slot) {
    // A hit is returned without checking it against the slot again, so a node that was renamed,
    // moved or retagged since stays the answer. Once the node is destroyed the reference is empty
    // and the search below runs afresh.
    if (engine::Node* known = kept.node.get()) {
        return known;
    }
    const engine::Scene& world = scene();
    // Tag look-ups see only active nodes, so a node turned on may answer one.
    const std::uint64_t activity = slot.found == Found::ByTag ? world.activityStamp() : 0;
    // Nothing relevant has changed since the last miss, so searching again would fail again. If a
    // path was missed at structure stamp 7, calls return null at once while the stamp is 7, and
    // the first call at 8 searches. For slots not found by tag both activity values are 0, so only
    // the structure counts.
    if (kept.missedStructure == world.structureStamp() && kept.missedActivity == activity) {
        return nullptr;
    }
    engine::Node* found = nullptr;
    switch (slot.found) {
    case Found::ByPath:
        found = world.find(slot.path);
        break;
    case Found::ByTag:
        found = world.findWithTag(slot.path);
        break;
    case Found::Below:
        // Searched from the level's own node, so these paths leave out the game manager's name.
        found = node().findChild(slot.path);
        break;
    }
    kept.node = found;
    // A hit stores 0 to mean that no miss is on record. If the node is destroyed later, the stamps
    // then differ and a new search runs; this relies on the scene's structure stamp not being 0.
    kept.missedStructure = found ? 0 : world.structureStamp();
    kept.missedActivity = found ? 0 : activity;
    return found;
}

engine::Node* Level::role(LevelRole which) {
    // The enumerator's value indexes both the cache and the table, so the two must keep the order
    // of LevelRole. Count is no role: it lies one past the table's end.
    const auto index = static_cast<std::size_t>(which);
    return resolve(roles_[index], roleTable()[index]);
}

engine::Node* Level::hud(HudPart part) {
    const auto index = static_cast<std::size_t>(part);
    return resolve(hud_[index], hudTable()[index]);
}

GameManager* Level::gameManager() {
    // Looks on the level's own node, so the GameManager must sit beside the Level.
    return getComponent<GameManager>();
}

UIManager* Level::uiManager() {
    engine::Node* at = canvas();
    // Null when the canvas is not found, and also when it carries no UIManager.
    return at ? at->getComponent<UIManager>() : nullptr;
}

std::span<const LevelSlot> Level::roles() {
    // The span refers to the static table, so it can be kept and read without a Level instance.
    return roleTable();
}

std::span<const LevelSlot> Level::hudParts() {
    return hudTable();
}

const LevelSlot& Level::slot(LevelRole role) {
    return roleTable()[static_cast<std::size_t>(role)];
}

const LevelSlot& Level::slot(HudPart part) {
    return hudTable()[static_cast<std::size_t>(part)];
}

std::string Level::scenePath(const LevelSlot& slot) {
    // Slots of the Below kind are stored relative to the game manager, so its name is put in
    // front: "InventoryHolder" becomes "[GameManager]/InventoryHolder". A slot found by tag
    // returns its bare tag, which is not a path.
    return slot.found == Found::Below ? below(paths::kGameManager, slot.path) : slot.path;
}

void Level::describe(engine::Schema<Level>& s) {
    // Both tables feed the schema, so a row added to either without the optional mark becomes a
    // requirement on the scene with no further change here.
    for (const auto table : {roles(), hudParts()}) {
        for (const LevelSlot& slot : table) {
            // An optional slot states no need, so a level can meet this description and still get
            // null from role() or hud() for it; code that asks for such a node must check.
            if (slot.optional) {
                continue;
            }
            switch (slot.found) {
            case Found::ByPath:
                s.needsNode(slot.path, std::string(slot.what));
                break;
            case Found::ByTag:
                s.needsTag(slot.path, std::string(slot.what));
                break;
            case Found::Below:
                s.needsChild(slot.path, std::string(slot.what));
                break;
            }
        }
    }
}

} // namespace game
