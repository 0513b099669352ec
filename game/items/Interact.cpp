#include "game/items/Interact.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/GameManager.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "game/player/TP_PlayerScript.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

constexpr float kPickupSoundGap = 0.25f;

} // namespace

void Interact::start() {
    input_ = engine().requireService<engine::Input>(*this);
    physics_ = engine().service<engine::PhysicsWorld>();
    playerStats = node().getComponent<PlayerStats>();
    weaponstate = node().getComponentInChildren<WeaponMeleeAnimate>(true);
    if (Level* level = Level::of(*this)) {
        uiManager = level->uiManager();
        gameManager = level->gameManager();
        tpPlayer = level->onPlayer<TP_PlayerScript>();
    }
}

void Interact::update() {
    const engine::Camera* view = camMain.get();
    const engine::PhysicsWorld* physics = physics_;
    if (!view || !physics) {
        return;
    }
    const engine::Node& eye = view->node();
    const auto hit =
        physics->raycast(eye.position(), eye.forward(), interactDistance, layersToCastOn);
    if (!hit || !hit->node) {
        return;
    }
    engine::Node& target = *hit->node;
    const bool isItem = target.tag() == paths::kItemTag;
    if (!isItem && target.tag() != paths::kBookTag) {
        return;
    }
    objectPointedAt = &target;
    // Taking happens while the player is on the move, so walking up to a thing picks it up.
    if (!input_ || !input_->joystick("Joystick").isActive) {
        return;
    }
    if (step) {
        startSequence(PlaySound(isItem ? itemSFX : bookSfx));
    }
    target.callOnComponents("PickupThisItem");
}

engine::Sequence Interact::PlaySound(const std::vector<engine::AudioClip>& clips) {
    engine::AudioSource* source = interactionAS.get();
    if (!source) {
        co_return;
    }
    step = false;
    if (!clips.empty()) {
        const int pick = random().range(0, static_cast<int>(clips.size()));
        source->clip = clips[static_cast<std::size_t>(pick)];
        source->play();
    }
    co_await engine::waitSeconds(kPickupSoundGap);
    step = true;
}

void Interact::describe(engine::Schema<Interact>& s) {
    s.field<&Interact::layersToCastOn>()
        .field<&Interact::KeyBlue>()
        .field<&Interact::KeyRed>()
        .field<&Interact::KeyYellow>()
        .field<&Interact::interactDistance>()
        .field<&Interact::objectPointedAt>()
        .field<&Interact::itemSFX>()
        .field<&Interact::bookSfx>()
        .field<&Interact::interactionAS>()
        .field<&Interact::camMain>();
    Level::neededBy(s);
}

} // namespace game
