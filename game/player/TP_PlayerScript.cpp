/*
 * Keeps a single view mode and makes the cameras, lights and body models agree with it. The enter
 * methods change only the mode and the look state; applyView then carries the mode to the nodes,
 * so it has to follow every switch. In third person, each update animates the body from the
 * movement state, then adds look input to two target rotations and eases the character and the
 * camera rig towards them. The switch button is handled after that, so a press takes effect on the
 * look from the next frame.
 */
#include "game/player/TP_PlayerScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "game/core/StoredKeys.h"
#include "game/items/EquipmentManager.h"
#include "game/player/FirstPersonAnimate.h"
#include "game/player/FirstPersonPlayer.h"
#include "game/player/PitchClamp.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr engine::vec3 kUp{0, 1, 0};
constexpr engine::vec3 kRight{1, 0, 0};

engine::quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kUp);
}
engine::quat pitch(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kRight);
}

// Accepts a missing node or a node without a camera, and writes the flag only when it differs,
// because applyView comes through here every frame.
void enableCamera(engine::Node* at, bool enabled) {
    engine::Camera* camera = at ? at->getComponent<engine::Camera>() : nullptr;
    if (camera && camera->enabled() != enabled) {
        camera->setEnabled(enabled);
    }
}

// Compares the node's own flag, not whether its parents are active, so the node keeps the right
// setting even below an inactive parent.
void activate(engine::Node* at, bool active) {
    if (at && at->activeSelf() != active) {
        at->setActive(active);
    }
}

// The camera below the third-person rig, whether or not it is switched on.
engine::Camera* cameraBelow(const engine::Node* rig) {
    return rig ? rig->getComponentInChildren<engine::Camera>(true) : nullptr;
}

} // namespace

// The buttons show the view they chose at once, not a frame later.
void TP_PlayerScript::TpChangeButtonOn() {
    enterThirdPerson(true);
    applyView();
}

void TP_PlayerScript::TpChangeButtonOff() {
    enterFirstPerson(true);
    applyView();
}

void TP_PlayerScript::enterThirdPerson(bool remember) {
    cameraMode = CameraMode::ThirdPerson;
    if (EquipmentManager* equipment = equipManager.get()) {
        equipment->CameraChangeSpeedCheckTp();
    }
    if (engine::Node* body = character.get()) {
        // While first person shows, update does not keep this target current. Taking the body's
        // present turn stops the first eased look from swinging it back to an old facing.
        m_CharacterTargetRot = body->localRotation();
    }
    xRot = 0;
    // Only the target is set here. The rig itself eases to the tilt over the next frames, except
    // at level start, where start() applies it directly.
    m_CameraTargetRot = glm::angleAxis(kEntryPitch, kRight);
    // Levels the first-person camera, which matches the zero aim that enterFirstPerson leaves
    // behind.
    if (engine::Node* fpCamera = firstPersonCameraObj.get()) {
        fpCamera->setLocalRotation(glm::identity<engine::quat>());
    }
    // The buttons and start() pass true, the keyboard switch false, so a switch by key leaves the
    // stored choice as it was.
    if (remember) {
        settings().setInt(keys::kTpModeActive, 1);
    }
}

void TP_PlayerScript::enterFirstPerson(bool remember) {
    cameraMode = CameraMode::FirstPerson;
    if (EquipmentManager* equipment = equipManager.get()) {
        equipment->CameraChangeSpeedCheckFp();
    }
    if (FirstPersonPlayer* player = fpPlayer.get()) {
        player->rotation = 0;
    }
    // Drops the aim built up in third person, so the next third-person look starts from level
    // again.
    rotationAim = 0;
    if (remember) {
        settings().setInt(keys::kTpModeActive, 0);
    }
}

void TP_PlayerScript::readLookSettings() {
    sensitivity_ = LookSensitivity::stored(settings());
}

void TP_PlayerScript::followBody() {
    if (const engine::Node* body = character.get()) {
        m_CharacterTargetRot = body->localRotation();
    }
}

void TP_PlayerScript::start() {
    // Input is optional here: the pointer may stay null, and each later use checks it.
    input_ = engine().service<engine::Input>();
    readLookSettings();
    character = &node();
    cam = thirdPersonCameraObj;
    m_CharacterTargetRot = node().localRotation();
    if (engine::Node* rig = cam.get()) {
        m_CameraTargetRot = rig->localRotation();
    }
    if (Level* level = Level::of(*this)) {
        engine::Node* body = level->role(LevelRole::TpBody);
        anim = body ? body->getComponent<engine::Animator>() : nullptr;
    }
    fpPlayer = getComponent<FirstPersonPlayer>();
    equipManager = node().getComponentInChildren<EquipmentManager>(true);

    // The references above have to be filled first, since entering a view calls the equipment
    // manager and may reset the player's rotation. A stored value other than 1 opens in first
    // person and is written back as 0.
    if (settings().getInt(keys::kTpModeActive) == 1) {
        enterThirdPerson(true);
        // A level that opens in third person shows the camera already tilted: there is no
        // earlier view to ease from.
        if (engine::Node* rig = cam.get()) {
            rig->setLocalRotation(m_CameraTargetRot);
        }
    } else {
        enterFirstPerson(true);
    }
    applyView();
}

void TP_PlayerScript::update() {
    // Holds the mode from before a button press. After a switch its negation is therefore the new
    // mode: pressed in first person, this is false and showViewButtons receives true.
    const bool thirdPerson = cameraMode == CameraMode::ThirdPerson;
    if (thirdPerson) {
        animateBody();
        engine::Node* body = character.get();
        engine::Node* rig = cam.get();
        if (body && rig) {
            LookRotationTp(*body, *rig);
        }
    }
    if (input_ && input_->getButtonDown(kSwitchButton)) {
        if (thirdPerson) {
            enterFirstPerson(false);
        } else {
            enterThirdPerson(false);
        }
        // The HUD's button must offer the view the key left, or it would offer the one showing.
        if (Level* level = Level::of(*this)) {
            if (UIManager* ui = level->uiManager()) {
                ui->showViewButtons(!thirdPerson);
            }
        }
    }
    // Runs every frame, not just after a switch, so a listed camera, light or model that was
    // changed elsewhere is brought back in line with the mode.
    applyView();
}

void TP_PlayerScript::animateBody() {
    engine::Animator* body = anim.get();
    if (!body) {
        return;
    }
    // Reads the flag as the previous frame left it. When walking stops, this frame clears
    // "walking" below and the next one clears the directions.
    if (!body->getBool("walking")) {
        for (const char* direction : {"walkRight", "walkLeft", "walkBack"}) {
            if (body->getBool(direction)) {
                body->setBool(direction, false);
            }
        }
    }
    // Turns on at most one of the three flags and the others off. Null turns all of them off; it
    // is tested first because a string comparison with null is not allowed.
    const auto only = [body](const char* shown) {
        for (const char* name : {"walking", "running", "dazed"}) {
            body->setBool(name, shown && std::string_view(name) == shown);
        }
    };
    // Without a player component the body is treated as standing.
    switch (fpPlayer ? fpPlayer->movingState : MovingSpeedState::Standing) {
    case MovingSpeedState::Standing:
    case MovingSpeedState::Swimming:
    case MovingSpeedState::Jumping:
        only(nullptr);
        break;
    case MovingSpeedState::Running:
        only("running");
        break;
    case MovingSpeedState::Dazed:
        only("dazed");
        body->play(FirstPersonAnimate::kDazedState);
        break;
    case MovingSpeedState::Walking: {
        only("walking");
        // Called before the stick is read, so the direction comes from the deflections remembered
        // up to the previous walking frame.
        chooseWalkDirection(*body);
        const engine::JoystickState stick =
            input_ ? input_->joystick("Joystick") : engine::JoystickState{};
        // Only the side being pushed is overwritten; a centred axis and the opposite side keep
        // their earlier values. After up at 0.9, a push right of 0.4 leaves speedUp at 0.9, and
        // forward still wins.
        if (stick.vertical > 0) {
            speedUp = stick.vertical;
        } else if (stick.vertical < 0) {
            speedDown = -stick.vertical;
        }
        if (stick.horizontal > 0) {
            speedRight = stick.horizontal;
        } else if (stick.horizontal < 0) {
            speedLeft = -stick.horizontal;
        }
        break;
    }
    // Leaves the flags as the state before it set them.
    case MovingSpeedState::OnHorse:
        break;
    }
}

// The direction whose remembered deflection is strictly the largest picks the walk; a tie
// changes nothing.
void TP_PlayerScript::chooseWalkDirection(engine::Animator& body) {
    const auto largest = [](float v, float a, float b, float c) { return v > a && v > b && v > c; };
    const char* shown = nullptr;
    if (largest(speedUp, speedDown, speedLeft, speedRight)) {
        shown = "";
    } else if (largest(speedDown, speedUp, speedLeft, speedRight)) {
        shown = "walkBack";
    } else if (largest(speedLeft, speedUp, speedDown, speedRight)) {
        shown = "walkLeft";
    } else if (largest(speedRight, speedUp, speedDown, speedLeft)) {
        shown = "walkRight";
    }
    // All four values begin at 0, which is also a tie, so no direction is set until the stick has
    // moved.
    if (!shown) {
        return;
    }
    // Writes all three together, so two directions are never left on at once.
    for (const char* name : {"walkRight", "walkLeft", "walkBack"}) {
        body.setBool(name, std::string_view(name) == shown);
    }
}

void TP_PlayerScript::LookRotationTp(engine::Node& characterNode, engine::Node& cameraNode) {
    engine::TouchpadState pad;
    if (input_) {
        pad = input_->touchpad("Touchpad");
    }
    const engine::vec2 look = sensitivity_.turn(pad, engine::vec2(mouseSensibility));
    const float turn = look.x;
    m_CharacterTargetRot *= yaw(turn);
    if (engine::Animator* body = anim.get()) {
        // The threshold is half a degree of turn within this frame, either way: 0.5 clears the
        // flag, -0.8 sets it when standing. A larger turn in another movement state leaves the
        // flag unchanged.
        if (std::abs(turn) <= 0.5f) {
            body->setBool("rotating", false);
        } else if (fpPlayer && fpPlayer->movingState == MovingSpeedState::Standing) {
            body->setBool("rotating", true);
        }
    }
    // Positive pitch tilts down, as the entry tilt does, hence the minus sign. The target itself
    // is clamped, so input beyond the limit does not pile up and a reversed look responds at once.
    m_CameraTargetRot *= pitch(-look.y);
    m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    // The aim follows the same turn, in the view's own units.
    PlayerRotationAiming(mouseSensibility != 0 ? look.y / mouseSensibility : pad.vertical);

    // The last argument grows with frame time: with the default values a 20 ms frame gives 5 *
    // 0.02 * 1 = 0.1.
    easeLook(characterNode, cameraNode, m_CharacterTargetRot, m_CameraTargetRot, smooth,
             smoothTime * time().deltaTime() * timeSpeedFactor);
}

// The delta is in look-input units, not degrees; LookRotationTp divides the sensitivity out before
// calling.
void TP_PlayerScript::PlayerRotationAiming(float vertical) {
    // One unit moves the aim by 12. From 30, a delta of 0.5 would give 36 and is held at 32. The
    // camera pitch below is 1.5 times the aim, so it stays within 48 degrees either way.
    rotationAim = std::clamp(rotationAim + vertical * 12, -32.0f, 32.0f);
    engine::Node* rig = cam.get();
    if (engine::Node* fpCamera = firstPersonCameraObj.get()) {
        const float rigYaw = rig ? rig->localEulerAngles().y : 0;
        fpCamera->setLocalEulerAngles({-1.5f * rotationAim, rigYaw, 0});
    }
    // Looking up lowers the camera and looking down raises it. With the base height of 2 added
    // below, its local height stays between 1 and 2.5.
    cameraHeight = std::clamp(cameraHeight - 0.35f * vertical, -1.0f, 0.5f);
    // The camera's own node may be kept clear of walls by moving it; the node holding it is the
    // one raised and lowered.
    engine::Camera* camera = cameraBelow(rig);
    engine::Node* held = camera ? &camera->node() : nullptr;
    // A camera sitting on the rig itself is moved directly, since stepping up from there would
    // move whatever holds the rig.
    if (held && held != rig && held->parent()) {
        held = held->parent();
    }
    if (held) {
        held->setLocalPosition({0, cameraHeight + 2, -3.25f});
    }
}

void TP_PlayerScript::applyView() {
    const bool thirdPerson = cameraMode == CameraMode::ThirdPerson;
    for (engine::Node* fpCamera :
         {firstPersonCameraObj.get(), firstPersonEqCameraObj.get(), firstPersonTgCameraObj.get()}) {
        enableCamera(fpCamera, !thirdPerson);
    }
    activate(firstPersonLight.get(), !thirdPerson);
    activate(thirdPersonLight.get(), thirdPerson);
    activate(player3dModelObj.get(), thirdPerson);
    // The body's worn weapon and shield hang beside it, not below it, and would otherwise stand
    // in the first-person view.
    activate(weaponsGo3.get(), thirdPerson);
    activate(shieldsGo3.get(), thirdPerson);
    if (engine::Camera* camera = cameraBelow(thirdPersonCameraObj.get());
        camera && camera->enabled() != thirdPerson) {
        camera->setEnabled(thirdPerson);
    }
    // A copy of the mode for readers outside; it changes here and not in the enter methods, so it
    // always agrees with the nodes just set.
    isTpMode = thirdPerson;
}

// The pitch about X kept within [MinimumX, MaximumX], as the first-person look clamps it.
engine::quat TP_PlayerScript::ClampRotationAroundXAxis(engine::quat q) const {
    return clampPitch(q, MinimumX, MaximumX);
}

void TP_PlayerScript::describe(engine::Schema<TP_PlayerScript>& s) {
    using T = TP_PlayerScript;
    // Each runtime() call applies to the field named just before it. Those fields are written by
    // this class while it runs, whereas the unmarked ones are not assigned here.
    s.field<&T::isTpMode>()
        .runtime()
        .field<&T::speedDown>()
        .runtime()
        .field<&T::speedLeft>()
        .runtime()
        .field<&T::speedRight>()
        .runtime()
        .field<&T::speedUp>()
        .runtime()
        .field<&T::firstPersonLight>()
        .field<&T::thirdPersonLight>()
        .field<&T::cameraMode>()
        .runtime()
        .field<&T::mouseSensibility>()
        .field<&T::firstPersonEqCameraObj>()
        .field<&T::firstPersonTgCameraObj>()
        .field<&T::firstPersonCameraObj>()
        .field<&T::thirdPersonCameraObj>()
        .field<&T::player3dModelObj>()
        .field<&T::rotationAim>()
        .runtime()
        .field<&T::cameraHeight>()
        .runtime()
        .field<&T::weaponsGo3>()
        .field<&T::shieldsGo3>()
        .field<&T::character>()
        .runtime()
        .field<&T::MinimumX>()
        .field<&T::MaximumX>()
        .field<&T::smooth>()
        .field<&T::smoothTime>()
        .field<&T::timeSpeedFactor>()
        .field<&T::movementSpeed>()
        .field<&T::clampVerticalRotation>()
        .op("TpChangeButtonOn", &T::TpChangeButtonOn)
        .op("TpChangeButtonOff", &T::TpChangeButtonOff);
    using engine::ParameterKind;
    // These are the flags that animateBody, chooseWalkDirection and LookRotationTp set by name, so
    // a renamed parameter has to change here as well.
    for (const char* name :
         {"walking", "running", "dazed", "rotating", "walkRight", "walkLeft", "walkBack"}) {
        s.needsChildParameter(std::string(paths::kTpBody), name, ParameterKind::Bool,
                              engine::AnimatorPresence::Optional);
    }
    Level::neededBy(s);
}

} // namespace game
