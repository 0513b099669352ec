#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Schema.h"
#include "game/core/Level.h"
#include "game/player/LookSensitivity.h"

namespace engine {
class Input;
} // namespace engine

namespace game {

class EquipmentManager;
class FirstPersonPlayer;

// The third-person view of "[Player]": the switch between the first-person cameras and the
// camera behind the body, the body's walking animations from the stick, and the orbit of the
// camera from the look input while the body shows. The choice made with the HUD's buttons is
// kept in the stored settings; the keyboard's switch lasts for the level only. Angles are
// degrees unless named otherwise.
class TP_PlayerScript final : public engine::Component {
public:
    enum class CameraMode : int {
        FirstPerson = 0,
        ThirdPerson = 1,
    };
    friend constexpr auto enumNames(CameraMode) {
        return engine::enumNameTable<CameraMode>(
            {{"FirstPerson", CameraMode::FirstPerson}, {"ThirdPerson", CameraMode::ThirdPerson}});
    }

    // The named button that switches the view for this level only.
    static constexpr std::string_view kSwitchButton = "Third Person";
    // The camera's tilt on entering third person: 20 degrees down, in radians.
    static constexpr float kEntryPitch = 0.34906584f;

private:
    engine::Ref<EquipmentManager> equipManager;

public:
    bool isTpMode = false;

private:
    float xRot = 0;

public:
    // The last stick deflection seen in each direction, 0 to 1.
    float speedDown = 0;
    float speedLeft = 0;
    float speedRight = 0;
    float speedUp = 0;
    engine::Ref<engine::Node> firstPersonLight;
    engine::Ref<engine::Node> thirdPersonLight;
    CameraMode cameraMode = CameraMode::FirstPerson;
    // Degrees per unit of look input in third person.
    float mouseSensibility = 12;
    engine::Ref<engine::Node> firstPersonEqCameraObj;
    engine::Ref<engine::Node> firstPersonTgCameraObj;
    engine::Ref<engine::Node> firstPersonCameraObj;
    // The camera rig behind the body; its camera is in a child.
    engine::Ref<engine::Node> thirdPersonCameraObj;
    engine::Ref<engine::Node> player3dModelObj;
    // The aiming tilt, -32 to 32, and the camera's height offset, -1 to 0.5.
    float rotationAim = 0;
    float cameraHeight = 0;

private:
    engine::Ref<engine::Animator> anim;

public:
    // The body's weapon and shield holders; worn items put their models there.
    engine::Ref<engine::Node> weaponsGo3;
    engine::Ref<engine::Node> shieldsGo3;

private:
    engine::Ref<FirstPersonPlayer> fpPlayer;
    engine::quat m_CharacterTargetRot = glm::identity<engine::quat>();
    engine::quat m_CameraTargetRot = glm::identity<engine::quat>();

public:
    engine::Ref<engine::Node> character;

private:
    engine::Ref<engine::Node> cam;
    const engine::Input* input_ = nullptr;

public:
    float MinimumX = -45;
    float MaximumX = 45;
    bool smooth = true;
    float smoothTime = 5;
    float timeSpeedFactor = 1;
    float movementSpeed = 6;
    bool clampVerticalRotation = true;

    // The HUD's buttons: switch and remember the choice.
    void TpChangeButtonOn();
    void TpChangeButtonOff();
    // One look step: turns `characterNode` and tilts `cameraNode` by this frame's look input.
    void LookRotationTp(engine::Node& characterNode, engine::Node& cameraNode);
    // Tilts the aim and raises or lowers the camera by a vertical look delta.
    void PlayerRotationAiming(float vertical);
    // Reads the player's look settings again (the controls screen changed them).
    void readLookSettings();
    // Goes on from the body's present turn, after something turned the player at once (a door
    // they passed through), so that the orbit keeps the new facing.
    void followBody();

    void start() override;
    void update() override;

    static void describe(engine::Schema<TP_PlayerScript>& s);

private:
    void enterThirdPerson(bool remember);
    void enterFirstPerson(bool remember);
    void animateBody();
    void chooseWalkDirection(engine::Animator& body);
    void applyView();
    engine::quat ClampRotationAroundXAxis(engine::quat q) const;

    LookSensitivity sensitivity_;
};

} // namespace game
