/*
 * Turns the player's movement state into animator flags on the first-person rig. Each update picks
 * one movement name, or an empty one for rest, writes it across the six flags, and then sets a
 * walking speed from the joystick or plays the dazed state. start gathers the references this
 * relies on: the rig, the player component above it, the third-person body and the game manager.
 */
#include "game/player/FirstPersonAnimate.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/player/FirstPersonPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {

// Every name update can choose must be listed here, or its flag would be neither raised nor
// lowered.
constexpr std::array<const char*, 6> kMoves = {"walking", "swimming", "inAir",
                                               "running", "dazed",    "horseRunning"};

} // namespace

void FirstPersonAnimate::SetFoV(int fov) {
    if (engine::Camera* camera = fpCam.get()) {
        camera->fieldOfView = static_cast<float>(fov);
    }
}

void FirstPersonAnimate::start() {
    input_ = engine().service<engine::Input>();
    anim = getComponent<engine::Animator>();
    // Climbs from the parent and stops at the nearest ancestor that has the component; the rig's
    // own node is not searched.
    for (engine::Node* up = node().parent(); up && !fpPlayer; up = up->parent()) {
        fpPlayer = up->getComponent<FirstPersonPlayer>();
    }
    if (Level* level = Level::of(*this)) {
        engine::Node* body = level->role(LevelRole::TpBody);
        tpPlayerAnimator = body ? body->getComponent<engine::Animator>() : nullptr;
        gameManager = level->gameManager();
    }
}

void FirstPersonAnimate::update() {
    engine::Animator* rig = anim.get();
    if (!rig) {
        return;
    }
    engine::Animator* body = tpPlayerAnimator.get();
    // These flags are read from the third-person body, not from the rig animated here. With no
    // body found, nothing counts as busy.
    const bool bodyBusy =
        body && (body->getBool("block") || body->getBool("attack") || body->getBool("gethit"));
    const bool preDeath = gameManager && gameManager->playerPreDeath;
    // Without a player component the state falls back to Standing, which puts the rig at rest.
    const MovingSpeedState state = fpPlayer ? fpPlayer->movingState : MovingSpeedState::Standing;

    const char* moving = nullptr;
    if (stopAnimation || preDeath || bodyBusy || state == MovingSpeedState::Standing) {
        // Empty text equals none of the six names, so the loop below lowers every flag.
        moving = "";
    } else {
        switch (state) {
        case MovingSpeedState::Walking:
            moving = "walking";
            break;
        case MovingSpeedState::Running:
            moving = "running";
            break;
        case MovingSpeedState::Swimming:
            moving = "swimming";
            break;
        case MovingSpeedState::Jumping:
            moving = "inAir";
            break;
        case MovingSpeedState::Dazed:
            moving = "dazed";
            break;
        case MovingSpeedState::OnHorse:
            moving = "horseRunning";
            break;
        default:
            // A state not listed above leaves the flags and speed as the last update set them.
            return;
        }
    }
    for (const char* name : kMoves) {
        // The string_view makes this a comparison of text rather than of pointers. Writing all six
        // flags each time clears the previous movement as the new one is raised.
        rig->setBool(name, std::string_view(name) == moving);
    }

    const engine::JoystickState stick =
        input_ ? input_->joystick("Joystick") : engine::JoystickState{};
    const std::string_view chosen = moving;
    if (chosen == "walking") {
        blendWalking(stick.vertical, stick.horizontal);
    } else if (chosen == "dazed") {
        rig->play(kDazedState);
    } else if (chosen == "horseRunning") {
        // Sideways deflection takes precedence, and forward counts only when it is zero. With the
        // stick centred, the last speed stays on the rig.
        if (stick.horizontal != 0) {
            rig->setFloat("walkingSpeed", std::abs(stick.horizontal));
        } else if (stick.vertical != 0) {
            rig->setFloat("walkingSpeed", std::abs(stick.vertical));
        }
    }
}

void FirstPersonAnimate::blendWalking(float vertical, float horizontal) {
    // Dereferenced without a check because update has already returned if the rig is missing.
    engine::Animator& rig = *anim.get();
    // A centred axis keeps its last magnitude. If horizontal was 0.3 earlier and only vertical is
    // now pushed to -0.6, the speed is 0.6 + 0.3 = 0.9.
    if (vertical != 0) {
        calculatedSpeed = std::abs(vertical);
        sumSpeed = std::min(calculatedSpeed + calculatedSpeedH, 1.0f);
        rig.setFloat("walkingSpeed", sumSpeed);
    }
    // When both axes are pushed this second write is the one that lasts, as it uses both fresh
    // values: 0.8 and 0.5 add up to 1.3 and are capped at 1.
    if (horizontal != 0) {
        calculatedSpeedH = std::abs(horizontal);
        sumSpeed = std::min(calculatedSpeedH + calculatedSpeed, 1.0f);
        rig.setFloat("walkingSpeed", sumSpeed);
    }
}

void FirstPersonAnimate::describe(engine::Schema<FirstPersonAnimate>& s) {
    s.field<&FirstPersonAnimate::fpCam>()
        .field<&FirstPersonAnimate::tpPlayerAnimator>()
        .runtime()
        .field<&FirstPersonAnimate::normalFov>()
        .field<&FirstPersonAnimate::sprintingFov>()
        .field<&FirstPersonAnimate::stopAnimation>()
        .field<&FirstPersonAnimate::calculatedSpeed>()
        .runtime()
        .field<&FirstPersonAnimate::calculatedSpeedH>()
        .runtime()
        .field<&FirstPersonAnimate::sumSpeed>()
        .runtime()
        .op("SetFoV", &FirstPersonAnimate::SetFoV)
        // The rig's animations sway the arms there.
        .needsChild("FPCamera/EquipmentGO", "the arms the rig's animations sway");
    Level::neededBy(s);
}

} // namespace game
