#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/Schema.h"

#include <vector>

namespace engine {
class AudioSource;
class Camera;
class Input;
class PhysicsWorld;
} // namespace engine

namespace game {

class GameManager;
class PlayerStats;
class TP_PlayerScript;
class UIManager;
class WeaponMeleeAnimate;

// The player's reach into the world, on "[Player]". Every frame a short ray along the view
// takes the item or book it meets while the player is moving (there is no button and no weight
// check: an item in reach is taken). It also holds the three door keys the player owns: a key
// used from the inventory sets its colour here and doors read it. The longer ray that finds the
// NPC in sight and drives the HUD's enemy display comes with the NPCs.
class Interact final : public engine::Component {
public:
    engine::LayerMask layersToCastOn = engine::kAllLayers;
    bool KeyBlue = false;
    bool KeyRed = false;
    bool KeyYellow = false;
    float interactDistance = 1.5f;
    // What the ray met last.
    engine::Ref<engine::Node> objectPointedAt;
    std::vector<engine::AudioClip> itemSFX;
    std::vector<engine::AudioClip> bookSfx;
    engine::Ref<engine::AudioSource> interactionAS;
    // The view the rays start from.
    engine::Ref<engine::Camera> camMain;

    void start() override;
    void update() override;

    // One clip of the list on interactionAS; the next pickup sound may start 0.25 s later.
    engine::Sequence PlaySound(const std::vector<engine::AudioClip>& clips);

    static void describe(engine::Schema<Interact>& s);

private:
    const engine::Input* input_ = nullptr;
    const engine::PhysicsWorld* physics_ = nullptr; // none: nothing is in reach
    bool step = true;
    engine::Ref<PlayerStats> playerStats;
    engine::Ref<UIManager> uiManager;
    engine::Ref<GameManager> gameManager;
    engine::Ref<WeaponMeleeAnimate> weaponstate;
    engine::Ref<TP_PlayerScript> tpPlayer;
};

} // namespace game
