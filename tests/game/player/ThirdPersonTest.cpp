#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "tests/game/player/ViewYard.h"

#include <vector>

namespace viewtest {
namespace {

struct ThirdPersonTest : ViewYard {
    void startIn(int storedChoice) {
        engine->settings().setInt("TpModeActive", storedChoice);
        load();
        step();
    }
    // The body's weapon and shield holders show with the body, and only with it.
    bool bodyShows() {
        const bool held = node("[Player]/TPPlayer/TPC_Knight/Weapons3").activeInHierarchy();
        EXPECT_EQ(held, node("[Player]/TPPlayer/TPC_Knight/Shields3").activeInHierarchy());
        EXPECT_EQ(held, knight().activeInHierarchy());
        return held;
    }
    bool showsThirdPerson() {
        return view->isTpMode && bodyShows() && tpCamera().enabled() && !fpCamera().enabled() &&
               node("[Player]/FPCameraGO/ThirdPersonLight").activeSelf() &&
               !node("[Player]/FPCameraGO/FirstPersonLight").activeSelf();
    }
    bool showsFirstPerson() {
        return !view->isTpMode && !bodyShows() && !tpCamera().enabled() && fpCamera().enabled() &&
               !node("[Player]/FPCameraGO/ThirdPersonLight").activeSelf() &&
               node("[Player]/FPCameraGO/FirstPersonLight").activeSelf();
    }
};

TEST_F(ThirdPersonTest, TheStoredChoiceShowsItsViewFromTheFirstFrame) {
    startIn(1);
    EXPECT_TRUE(showsThirdPerson());
    EXPECT_EQ(view->cameraMode, TP_PlayerScript::CameraMode::ThirdPerson);
    EXPECT_NEAR(pitch(tpRig()), 20, 0.01f);
    EXPECT_EQ(storedView(), 1);
    EXPECT_FALSE(node("_UICanvasGame/TpButtonOn").activeSelf());
    EXPECT_TRUE(node("_UICanvasGame/TpButtonOff").activeSelf());
}

// The first-person camera draws the held models; the third-person camera, which looks at the
// body from behind the head, leaves them out, so no second sword and shield float by the knight.
TEST_F(ThirdPersonTest, OnlyTheFirstPersonCameraDrawsTheHeldModels) {
    startIn(1);
    int models = 0;
    std::vector<Node*> open{&node("[Player]/FPCameraGO/FPCamera/EquipmentGO")};
    while (!open.empty()) {
        Node* at = open.back();
        open.pop_back();
        if (at->getComponent<MeshRenderer>()) {
            ++models;
            const unsigned bit = 1u << static_cast<unsigned>(at->layer());
            EXPECT_NE(static_cast<unsigned>(fpCamera().cullingMask) & bit, 0u) << at->name();
            EXPECT_EQ(static_cast<unsigned>(tpCamera().cullingMask) & bit, 0u) << at->name();
        }
        for (std::size_t i = 0; i < at->childCount(); ++i) {
            open.push_back(at->child(i));
        }
    }
    EXPECT_GT(models, 50);
}

TEST_F(ThirdPersonTest, WithoutAStoredChoiceTheLevelOpensInFirstPerson) {
    startIn(0);
    EXPECT_TRUE(showsFirstPerson());
    EXPECT_EQ(storedView(), 0);
}

// The key switches for this level only; the buttons' choice is what the next level opens in.
TEST_F(ThirdPersonTest, TheKeySwitchesWithoutStoringTheButtonsDo) {
    startIn(0);
    tap(Key::C);
    EXPECT_TRUE(showsThirdPerson());
    EXPECT_EQ(storedView(), 0);
    // The HUD offers the way back to the view the key left.
    EXPECT_FALSE(node("_UICanvasGame/TpButtonOn").activeSelf());
    EXPECT_TRUE(node("_UICanvasGame/TpButtonOff").activeSelf());
    tap(Key::C);
    EXPECT_TRUE(showsFirstPerson());
    EXPECT_TRUE(node("_UICanvasGame/TpButtonOn").activeSelf());
    EXPECT_FALSE(node("_UICanvasGame/TpButtonOff").activeSelf());

    view->TpChangeButtonOn();
    EXPECT_TRUE(showsThirdPerson());
    EXPECT_EQ(storedView(), 1);
    tap(Key::C);
    EXPECT_TRUE(showsFirstPerson());
    EXPECT_EQ(storedView(), 1);
    view->TpChangeButtonOff();
    EXPECT_EQ(storedView(), 0);
}

// The HUD shows the button to the view not showing; using it swaps it for its partner. The
// first use of the third-person button marks it tried.
TEST_F(ThirdPersonTest, TheHudOffersTheOtherView) {
    startIn(0);
    Node& on = node("_UICanvasGame/TpButtonOn");
    Node& off = node("_UICanvasGame/TpButtonOff");
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    EXPECT_EQ(engine->settings().getInt("TpModeTried"), 0);
    on.getComponent<Button>()->press();
    step();
    EXPECT_EQ(engine->settings().getInt("TpModeTried"), 1);
    EXPECT_TRUE(showsThirdPerson());
    EXPECT_EQ(storedView(), 1);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    off.getComponent<Button>()->press();
    step();
    EXPECT_TRUE(showsFirstPerson());
    EXPECT_EQ(storedView(), 0);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
}

// Leaving the third-person view levels the first-person tilt and aim it had.
TEST_F(ThirdPersonTest, BackInFirstPersonTheAimIsLevel) {
    startIn(1);
    input.dragTouchpad("Touchpad", {0, 1});
    step();
    EXPECT_FLOAT_EQ(view->rotationAim, 12);
    mover->rotation = 30;
    view->TpChangeButtonOff();
    EXPECT_FLOAT_EQ(view->rotationAim, 0);
    EXPECT_FLOAT_EQ(mover->rotation, 0);
}

// The walk's direction is the one pushed furthest so far, compared before this frame's push is
// remembered; a push that is not the largest leaves the walk forward.
TEST_F(ThirdPersonTest, TheWalkDirectionFollowsTheLargestRememberedPush) {
    startIn(1);
    mover->setEnabled(false);
    mover->movingState = MovingSpeedState::Walking;
    auto walk = [this](vec2 stick) {
        input.touchJoystick("Joystick", stick);
        step();
    };
    auto direction = [this] {
        std::string set;
        for (const char* name : {"walkBack", "walkLeft", "walkRight"}) {
            if (body->getBool(name)) {
                set += name;
            }
        }
        return set;
    };
    walk({0, 0.8f});
    walk({0, 0.8f});
    EXPECT_TRUE(body->getBool("walking"));
    EXPECT_EQ(direction(), "");
    // Released: the forward push is remembered.
    input.releaseJoystick("Joystick");
    mover->movingState = MovingSpeedState::Standing;
    step();
    mover->movingState = MovingSpeedState::Walking;
    walk({0.6f, 0});
    walk({0.6f, 0});
    EXPECT_EQ(direction(), "");
    walk({1, 0}); // remembered now, shown from the next frame
    EXPECT_EQ(direction(), "");
    walk({1, 0});
    EXPECT_EQ(direction(), "walkRight");
    walk({0, -1});
    walk({0, -1}); // a tie with the right push changes nothing
    EXPECT_EQ(direction(), "walkRight");
    walk({-1.0f, 0});
    walk({0, 0});
    EXPECT_EQ(direction(), "walkRight");

    // Standing still clears the walk and, with it, its direction.
    mover->movingState = MovingSpeedState::Standing;
    step(2);
    EXPECT_FALSE(body->getBool("walking"));
    EXPECT_EQ(direction(), "");
}

TEST_F(ThirdPersonTest, TheLookIsClamped) {
    startIn(1);
    view->smooth = false;
    struct Case {
        float drag;
        float pitch;
        float aim;
        float height;
    };
    // From 20 degrees down: 12 degrees, 12 units of aim and 0.35 of height per unit of drag.
    const Case cases[] = {
        {1, 8, 12, -0.35f},    {1, -4, 24, -0.7f},  {10, -45, 32, -1},
        {-1, -33, 20, -0.65f}, {-7, 45, -32, 0.5f},
    };
    Node& held = node("[Player]/FPCameraGO/TPRoot/TPCamera");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        input.dragTouchpad("Touchpad", {0, c.drag});
        step();
        EXPECT_NEAR(pitch(tpRig()), c.pitch, 0.01f);
        EXPECT_NEAR(view->rotationAim, c.aim, 1e-4f);
        EXPECT_NEAR(view->cameraHeight, c.height, 1e-4f);
        EXPECT_NEAR(held.localPosition().y, c.height + 2, 1e-4f);
        EXPECT_NEAR(pitch(node("[Player]/FPCameraGO/FPCamera")), -1.5f * c.aim, 0.01f);
    }
}

TEST_F(ThirdPersonTest, TheBodyTurnsAndEasesTowardsTheLook) {
    startIn(1);
    mover->setEnabled(false);
    const float startYaw = player->eulerAngles().y;
    input.dragTouchpad("Touchpad", {1, 0}); // 12 degrees
    step();
    EXPECT_TRUE(body->getBool("rotating"));
    // A tenth of the way in one frame at 50 frames a second.
    EXPECT_NEAR(player->eulerAngles().y - startYaw, 12 * 5 * kFrame, 0.05f);
    run(2);
    EXPECT_NEAR(player->eulerAngles().y - startYaw, 12, 0.05f);
    EXPECT_FALSE(body->getBool("rotating"));
    // Back in first person the look goes on from where the body turned.
    view->TpChangeButtonOff();
    step(2);
    EXPECT_NEAR(player->eulerAngles().y - startYaw, 12, 0.05f);
}

// The player's mouse sensitivity holds in this view too: the degrees per 1,000 px chosen, not
// the view's own degrees per unit of the touch pad.
TEST_F(ThirdPersonTest, TheMouseTurnsByThePlayersSensitivity) {
    engine->settings().setFloat("mouseSensitivity", 90);
    engine->settings().setInt("mouseInvert", 1);
    startIn(1);
    mover->setEnabled(false);
    view->smooth = false;
    const float startYaw = player->eulerAngles().y;
    const float startPitch = pitch(tpRig());
    input.moveMouse({1000, -100});
    step();
    EXPECT_NEAR(player->eulerAngles().y - startYaw, 90, 0.05f);
    EXPECT_NEAR(pitch(tpRig()) - startPitch, -9, 0.05f) << "inverted: down tilts up";
}

// The camera is kept on the body's side of a wall between it and the head, and is back where
// it rests the frame the wall is gone.
TEST_F(ThirdPersonTest, AWallBringsTheCameraInFrontOfIt) {
    startIn(1);
    Node& camera = node("[Player]/FPCameraGO/TPRoot/TPCamera/TpCamItself");
    EXPECT_LT(camera.position().z, -2); // behind the wall's place
    Node& wall = node("Wall");
    wall.setActive(true);
    step();
    // The wall's face is at z = -1.4; the camera's holder is pitched 20 degrees down.
    EXPECT_NEAR(camera.position().z, -1.4f + 0.1f * std::cos(glm::radians(20.0f)), 1e-3f);
    wall.setActive(false);
    step();
    EXPECT_EQ(camera.localPosition(), vec3(0));
    EXPECT_LT(camera.position().z, -2);
}

} // namespace
} // namespace viewtest
