#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/Schema.h"
#include "engine/ui/BoundOperation.h"

#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class Camera;
class Input;
class PhysicsWorld;
} // namespace engine

namespace game {

class GameManager;
class Level;
class NPC;
class PlayerStats;
class ShowMessage;
class TP_PlayerScript;
class UIManager;
class UISkillsAndAttributes;
class WeaponMeleeAnimate;
enum class CrosshairState;
enum class HudPart;

// The player's reach into the world, on "[Player]". Every frame a short ray along the view
// takes the item or book it meets while the player is moving (there is no button and no weight
// check: an item in reach is taken), and a longer one finds the NPC in sight: its health on the
// HUD's enemy panel, the boss icon, and its markers, red while it is unaware of the player and
// the weapon could stab it in the back. It also holds the three door keys the player owns: a
// key used from the inventory sets its colour here and doors read it.
class Interact final : public engine::Component {
public:
    engine::LayerMask layersToCastOn = engine::kAllLayers;
    bool KeyBlue = false;
    bool KeyRed = false;
    bool KeyYellow = false;
    float interactDistance = 1.5f;
    // What a ray met last: an item, a book or an NPC.
    engine::Ref<engine::Node> objectPointedAt;
    // The NPC whose markers were switched on last.
    engine::Ref<engine::Node> lastObjectPointedAt;
    std::vector<engine::AudioClip> itemSFX;
    // Held for the content.
    std::vector<engine::AudioClip> coinsSFX;
    std::vector<engine::AudioClip> mountingSFX;
    std::vector<engine::AudioClip> containerSFX;
    std::vector<engine::AudioClip> bookSfx;
    engine::Ref<engine::AudioSource> interactionAS;
    // Run as an item is taken: the level's first pick-up tells how to open the inventory.
    std::vector<engine::BoundOperation> onItemTaken;
    // The view the rays start from.
    engine::Ref<engine::Camera> camMain;
    // Some NPC's markers are showing.
    bool outlineEnabled = false;
    // An NPC has been in sight since the display was last cleared.
    bool objectPointSwitch = false;
    // The NPCs and skeletons of the level as it started.
    std::vector<engine::Ref<engine::Node>> ListOfEnemies;
    std::vector<engine::Ref<engine::Node>> ListOfSkeletons;

    void start() override;
    void update() override;

    // One clip of the list on interactionAS; the next pickup sound may start 0.25 s later.
    engine::Sequence PlaySound(const std::vector<engine::AudioClip>& clips);

    static void describe(engine::Schema<Interact>& s);

private:
    // Each is given what the view's ray met within its reach, or nullptr.
    void reachForItems(engine::Node* met);
    // The usable thing in reach shows on the crosshair, and "Use" uses it.
    void reachForUsables(engine::Node* met, float distance);
    void showOnCrosshair(CrosshairState state);
    void lookForNpcs(engine::Node* seen);
    void showNpc(engine::Node& seen, const NPC& npc);
    void clearDisplay(bool sightLost);
    void hideAllMarkers();
    void show(HudPart part, bool shown);
    engine::Sequence holdEnemyDisplay();

    const engine::Input* input_ = nullptr;
    const engine::PhysicsWorld* physics_ = nullptr; // none: nothing is in reach
    bool step = true;
    // The enemy display stays as the level shows it for its first second.
    bool EnemyUiCache = true;
    engine::Ref<Level> level_;
    engine::Ref<PlayerStats> playerStats;
    engine::Ref<UIManager> uiManager;
    engine::Ref<UISkillsAndAttributes> uiSA;
    engine::Ref<ShowMessage> showMessage;
    engine::Ref<GameManager> gameManager;
    engine::Ref<WeaponMeleeAnimate> weaponstate;
    engine::Ref<TP_PlayerScript> tpPlayer;
    // The usable thing the crosshair shows, so that looking away sets it back.
    engine::Ref<engine::Node> usableInReach;
};

} // namespace game
