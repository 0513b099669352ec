/*
 * Drives the game manager frame by frame through the shared level fixture and checks its set-up,
 * the seen flag with the rented-room lock, the choice of input kind and the length of immortality.
 * Each test calls build() first and can still change nodes afterwards, because set-up happens in
 * the first step() and not in build(). The timing tests count frames of 0.02 s, so 50 frames make
 * a second.
 */
#include "game/quests/DoorManager.h"
#include "tests/game/core/CoreFixture.h"

namespace coretest {
namespace {

using GameManagerTest = CoreFixture;

TEST_F(GameManagerTest, SetUpTurnsTheNodeWakesThePlayerAndFindsTheHud) {
    build();
    manager->debugingMode = true;
    // This and the sleeping player differ from what set-up leaves behind, so the checks below
    // cannot pass on the starting state alone.
    manager->inputUsed = InputUsed::XboxController;
    player->setActive(false);
    step();

    const vec3 euler = manager->node().eulerAngles();
    EXPECT_NEAR(euler.y, 270.0f, 1e-3f);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(manager->inputUsed, InputUsed::Keyboard);
    EXPECT_TRUE(log().hasLine("GameManager initialized."));
    ASSERT_TRUE(manager->uiManager);
    EXPECT_EQ(manager->uiManager->ImmortalityHealthbar.get(), immortalityBar);
}

TEST_F(GameManagerTest, WithoutTheCanvasThePlayerStaysAsTheLevelLeftIt) {
    build();
    // The manager needs the canvas under its own name. Renamed before the first frame, it is not
    // found, set-up does not complete even on a second frame, and the player is not woken.
    canvas->setName("SomeOtherCanvas");
    player->setActive(false);
    step(2);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(log().hasLine("GameManager initialized."));
}

TEST_F(GameManagerTest, PlayerSeenFollowsTheWatchersAndARentedRoomLocksOnce) {
    build();
    Node& npc = scene().createNode("Guard");
    Node& room = scene().createNode("InnRoomDoor");
    // Off while the component is added, so that inInterior is set before the door wakes.
    room.setActive(false);
    auto& door = room.addComponent<DoorManager>();
    // A room's door within the inn: it has no interior of its own to warn about.
    door.inInterior = true;
    room.setActive(true);
    step();
    EXPECT_FALSE(manager->playerSeen);

    manager->addWhoSeesPlayer(npc);
    manager->innRoomRented = &room;
    step();
    EXPECT_TRUE(manager->playerSeen);
    EXPECT_TRUE(door.locked);
    EXPECT_FALSE(manager->innRoomRented);

    // The request was used up when innRoomRented was emptied, so a door unlocked by hand has to
    // stay unlocked on the next frame.
    door.locked = false;
    manager->removeWhoSeesPlayer(npc);
    step();
    EXPECT_FALSE(manager->playerSeen);
    EXPECT_FALSE(door.locked);
}

TEST_F(GameManagerTest, TheLastDeviceUsedPicksTheInputKind) {
    build();
    step();

    input.controllerButton(19, true);
    step();
    EXPECT_EQ(manager->inputUsed, InputUsed::XboxController);

    // Frames with only layout and repaint events leave it alone.
    input.controllerButton(19, false);
    step(3);
    EXPECT_EQ(manager->inputUsed, InputUsed::XboxController);

    input.pressKey(Key::E);
    step();
    EXPECT_EQ(manager->inputUsed, InputUsed::Keyboard);
    input.releaseKey(Key::E);

    input.controllerButton(0, true);
    step();
    EXPECT_EQ(manager->inputUsed, InputUsed::XboxController);
    input.controllerButton(0, false);
    // The release gets a frame of its own, since a button still held would outweigh the click that
    // follows.
    step();

    input.pointerButton(MouseButton::Left, true);
    step();
    EXPECT_EQ(manager->inputUsed, InputUsed::Keyboard);

    // A held controller button outweighs a key pressed in the same frame.
    input.pointerButton(MouseButton::Left, false);
    input.controllerButton(7, true);
    input.pressKey(Key::Q);
    step();
    EXPECT_EQ(manager->inputUsed, InputUsed::XboxController);
}

TEST_F(GameManagerTest, ImmortalityLastsFourSecondsOfGameTime) {
    build();
    step();
    manager->ResurrectionImmortality();
    EXPECT_TRUE(manager->playerImmortal);
    EXPECT_TRUE(immortalityBar->activeSelf());

    // 195 frames, and the next run adds 10, so the checks stand at 3.9 s and 4.1 s, on either side
    // of the end.
    run(3.9f);
    EXPECT_TRUE(manager->playerImmortal);
    EXPECT_TRUE(immortalityBar->activeSelf());
    run(0.2f);
    EXPECT_FALSE(manager->playerImmortal);
    EXPECT_FALSE(immortalityBar->activeSelf());
}

TEST_F(GameManagerTest, TheFirstOfTwoImmortalitiesToEndEndsIt) {
    build();
    step();
    manager->ResurrectionImmortality();
    run(2);
    manager->ResurrectionImmortality();
    // At 2 + 2.1 = 4.1 s the first call's four seconds are over while the second's would last
    // until 6 s. A second call does not extend the first.
    run(2.1f);
    EXPECT_FALSE(manager->playerImmortal);
    EXPECT_FALSE(immortalityBar->activeSelf());
}

TEST_F(GameManagerTest, ThePausesTimeScaleStretchesImmortality) {
    build();
    step();
    time().setTimeScale(0.0001f);
    manager->ResurrectionImmortality();
    // 500 frames at this scale are only 10 × 0.0001 = 0.001 s of game time, so practically the
    // whole four seconds are still to come once the scale is back at 1.
    run(10);
    EXPECT_TRUE(manager->playerImmortal);
    EXPECT_TRUE(immortalityBar->activeSelf());

    time().setTimeScale(1);
    run(4.1f);
    EXPECT_FALSE(manager->playerImmortal);
}

} // namespace
} // namespace coretest
