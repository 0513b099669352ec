#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/core/GamePaths.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace game {

class GameManager;
class UIManager;

// What a level provides that the game's components share: one node each, named in
// game/core/GamePaths.h.
enum class LevelRole {
    Player,
    Canvas,
    InventoryHolder,
    MusicPlayer,
    Achievements,
    MainCamera,  // a camera tagged MainCamera; the player's own camera serves without one
    FpCamera,    // the first-person camera below the player
    TpCamera,    // the third-person camera below the player
    MeleeHolder, // the worn models' holders below the player
    RangedHolder,
    ShieldHolder,
    EditorCamera, // a free camera some scenes hold for looking around without the player
    TpBody,       // the third-person body below the player, whose controller mirrors the weapon's
    InterstitialAtBreaks, // the interstitial advert the level exit holds for the breaks
    DeathScreen, // the death screen as the player's death makes it, with its own loading screen
    Enemies,     // the level's enemies, sent away as the player quits to the menu
    ExitFloor,   // the level exit's floor, which NPC attacks mark with blocks and wounds
    Quests,      // the level's quest records, one child per quest named by its id
    Weather,     // the outdoor weather, hidden while the player is inside a house
    Count,
};

// The pieces of the HUD the game changes: the game canvas's bars, markers and icons, and the
// touch-controls canvas's buttons and markers.
enum class HudPart {
    HealthBar,
    StaminaBar,
    ManaBar,
    StaminaMarker,
    Money,
    InventoryMarker,
    Crest,
    Attributes,
    AttackIndicator,
    ArmorIndicator,
    HealthIndicator,
    SlowIcon,
    SlowerIcon,
    RedKey,
    YellowKey,
    BlueKey,
    InventoryScreen,
    FireButton,
    FireGreyed,
    FireMarker,
    JumpButton,
    JumpGreyed,
    JumpMarker,
    PowerAttackIndicator,
    NpcDamageText,
    NpcBackstabText,
    WoundSplash,
    ParrySplash,
    RingInUse,
    // The enemy display: the health panel of the NPC in sight (its texts are the damage numbers
    // above) and the third-person marker.
    NpcHealthPanel,
    NpcBossIcon,
    NpcHealthBar,
    TargetTp,
    TargetTpNormal,
    TargetTpRed,
    Fade, // the black overlay that fades the level in and out
    // The pause menu, its Continue button and its quit dialog; the quest pop-up's button; the
    // warning dialog; the controls screen; the gates over the loading screen.
    PauseMenu,
    PauseContinue,
    QuitDialog,
    QuestPopupContinue,
    Warning,
    ControlsScreen,
    LoadingGates,
    // The crosshair, the warnings that a door's key is missing, the quest marker and the quest
    // log's rows, and the tutorial hints.
    Crosshair,
    RedKeyMissing,
    YellowKeyMissing,
    BlueKeyMissing,
    QuestMarker,
    QuestLog,
    Tutorials,
    Count,
};

// One row of a level's roles table: how the node is found, and whether a level must have it.
struct LevelSlot {
    enum class Found {
        ByPath, // a name anywhere, or a slash path from a scene root, as Scene::find reads it
        ByTag,  // an active node with that tag
        Below,  // a slash path below the level's own node
    };
    std::string_view what; // for people: "the player"
    Found found = Found::ByPath;
    // The name, path or tag; a path below the player or the canvas is spelled from its root.
    std::string path;
    // A level may lack it (the scenes so far have no achievements node and no MainCamera tag);
    // the game then goes on without it.
    bool optional = false;
};

// The level: the roles table of the scene, on the game manager's node. Its describe declares
// each required role as a scene need, so the content check holds every scene with a level to
// all of them. A component asks for the level once (`Level::of`) and the level for a role;
// each role is looked up the first time it is asked for and kept while its node lives, so a
// node that comes later or replaces a destroyed one is still found. A role the level lacks is
// looked up again only once the scene's nodes have changed: a thousand NPCs that each ask for
// a camera the level has not got walk the scene once, not a thousand times.
class Level final : public engine::Component {
public:
    // The level of the component's scene: the Level on one of its roots; nullptr in a scene
    // without one (a menu, a test of a lone widget), where a component goes on without roles.
    static Level* of(const engine::Component& component);
    static Level* in(const engine::Scene& scene);

    engine::Node* role(LevelRole role);
    engine::Node* hud(HudPart part);

    engine::Node* player() { return role(LevelRole::Player); }
    engine::Node* canvas() { return role(LevelRole::Canvas); }
    engine::Node* inventoryHolder() { return role(LevelRole::InventoryHolder); }
    engine::Node* musicPlayer() { return role(LevelRole::MusicPlayer); }
    // The game state on the level's own node.
    GameManager* gameManager();
    // The canvas's manager.
    UIManager* uiManager();
    // The component `T` on the player, nullptr without either.
    template <class T> T* onPlayer() {
        engine::Node* at = player();
        return at ? at->getComponent<T>() : nullptr;
    }

    // The whole table, for the content check and the tests that hold the game's look-ups to it.
    static std::span<const LevelSlot> roles();
    static std::span<const LevelSlot> hudParts();
    static const LevelSlot& slot(LevelRole role);
    static const LevelSlot& slot(HudPart part);
    // The path from a scene root that a role below the level has in a scene.
    static std::string scenePath(const LevelSlot& slot);

    // Declares in a component's describe that it asks the level for its roles, so that a scene
    // holding it without a level fails the content check.
    template <class T> static void neededBy(engine::Schema<T>& s) {
        s.needsNode(std::string(paths::kGameManager), "the level, which holds its roles");
    }

    static void describe(engine::Schema<Level>& s);

private:
    // A role's node while it lives, or the scene's stamps when it was last looked for in vain.
    struct Kept {
        engine::Ref<engine::Node> node;
        std::uint64_t missedStructure = 0;
        std::uint64_t missedActivity = 0;
    };
    engine::Node* resolve(Kept& kept, const LevelSlot& slot);

    std::array<Kept, static_cast<std::size_t>(LevelRole::Count)> roles_;
    std::array<Kept, static_cast<std::size_t>(HudPart::Count)> hud_;
};

} // namespace game
