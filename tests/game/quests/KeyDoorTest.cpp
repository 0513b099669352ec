#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/items/Interact.h"
#include "game/quests/DoorStateChecker.h"
#include "game/quests/KeyAreaTrigger.h"
#include "tests/game/quests/Courtyard.h"

#include <gtest/gtest.h>

#include <string>

namespace questtest {
namespace {

constexpr const char* kGateArea = "World/Gate/KeyArea";

struct Gate {
    explicit Gate(Courtyard& c)
        : trigger(c.component<game::KeyAreaTrigger>(kGateArea)),
          door(c.component<game::DoorStateChecker>("World/Gate/Door")),
          swing(c.component<engine::Animator>("World/Gate/Door")),
          sound(c.component<engine::AudioSource>("World/Gate/Door")),
          marker(c.find("World/Gate/KeyMarker")) {}

    game::KeyAreaTrigger& trigger;
    game::DoorStateChecker& door;
    engine::Animator& swing;
    engine::AudioSource& sound;
    Node& marker;
};

// The old gate without the red key: the HUD warns and the marker shows while the player stands
// before it, and both go as the player walks away. Taking the key and using it from the bag,
// then walking up again, opens the gate: the HUD's key pulses and the door swings open.
TEST(KeyDoor, TheOldGateWarnsWithoutTheRedKeyAndOpensWithIt) {
    Courtyard c;
    Gate gate(c);
    Node& warning = c.find("_UICanvasGame/Key_red_no");
    ASSERT_FALSE(warning.activeSelf());
    ASSERT_FALSE(gate.marker.activeSelf());

    c.enter(kGateArea);
    EXPECT_TRUE(warning.activeSelf());
    EXPECT_TRUE(gate.marker.activeSelf());
    EXPECT_EQ(c.loggedCount("NO RED Key!"), 1);
    c.leave(kGateArea);
    EXPECT_FALSE(warning.activeSelf());
    EXPECT_FALSE(gate.marker.activeSelf());

    // The key is used from its slot as soon as the inventory shows it.
    c.inventory->AddItemToInventory(&c.find("[Quests]/TheOldGate/Stash/KeyRed"));
    c.find("_UICanvasGame/InventoryScreen/InventoryScrollRect").setActive(true);
    c.step(2);
    c.find("_UICanvasGame/InventoryScreen/InventoryScrollRect").setActive(false);
    ASSERT_TRUE(c.keys->KeyRed);

    c.enter(kGateArea);
    c.step();
    EXPECT_TRUE(gate.door.isOpened);
    EXPECT_EQ(gate.swing.currentStateName(), "Door_Open");
    EXPECT_EQ(c.component<engine::Animator>("_UICanvasGame/Key_red").currentStateName(), "KeyUse1");
    EXPECT_TRUE(gate.sound.isPlaying());
    EXPECT_FALSE(warning.activeSelf());
    EXPECT_EQ(c.loggedCount("NO RED Key!"), 1);
}

// Once open the gate stays open: walking in again warns of nothing and the sound does not come
// again, though the key is still held.
TEST(KeyDoor, AnOpenGateIgnoresTheNextVisits) {
    Courtyard c;
    Gate gate(c);
    c.keys->KeyRed = true;
    c.enter(kGateArea);
    ASSERT_TRUE(gate.door.isOpened);
    c.step(10);
    gate.sound.stop();
    c.leave(kGateArea);
    c.keys->KeyRed = false;
    c.enter(kGateArea);
    c.step();
    EXPECT_FALSE(gate.sound.isPlaying());
    EXPECT_FALSE(c.find("_UICanvasGame/Key_red_no").activeSelf()) << "no warning at an open door";
    EXPECT_FALSE(gate.marker.activeSelf());
    EXPECT_EQ(c.loggedCount("NO RED Key!"), 0);
    EXPECT_EQ(gate.swing.currentStateName(), "Door_Open");
}

// Only the player counts, and only the first of two entries without a leaving between them.
TEST(KeyDoor, OthersAndRepeatedEntriesDoNothing) {
    Courtyard c;
    Gate gate(c);
    c.find(kGateArea).dispatchTriggerEnter(c.find("[Enemies]/Guard"));
    EXPECT_FALSE(gate.trigger.playerInDoorTrigger);
    EXPECT_FALSE(gate.marker.activeSelf());

    c.enter(kGateArea);
    c.keys->KeyRed = true;
    c.enter(kGateArea);
    EXPECT_FALSE(gate.door.isOpened) << "the player never left the volume";
    c.find(kGateArea).dispatchTriggerExit(c.find("[Enemies]/Guard"));
    EXPECT_TRUE(gate.marker.activeSelf());
}

struct ColourCase {
    std::string doorName;
    bool red, blue, yellow; // the keys held
    bool opens;
    std::string warning; // the HUD warning shown, if any
    std::string line;    // logged, if any
};

class DoorColours : public ::testing::TestWithParam<ColourCase> {};

// Each colour asks for its own key; a colour no key has neither opens nor warns.
TEST_P(DoorColours, TheDoorsColourDecides) {
    const ColourCase& k = GetParam();
    Courtyard c;
    Gate gate(c);
    gate.trigger.DoorName = k.doorName;
    c.keys->KeyRed = k.red;
    c.keys->KeyBlue = k.blue;
    c.keys->KeyYellow = k.yellow;
    c.enter(kGateArea);
    EXPECT_EQ(gate.door.isOpened, k.opens);
    EXPECT_EQ(gate.trigger.keyDoorOpen(), k.opens);
    for (const char* name : {"Key_red_no", "Key_blue_no", "Key_yellow_no"}) {
        EXPECT_EQ(c.find(std::string("_UICanvasGame/") + name).activeSelf(), k.warning == name)
            << name;
    }
    EXPECT_EQ(gate.marker.activeSelf(), !k.warning.empty());
    for (const char* line : {"NO RED Key!", "NO BLUE Key!", "NO YELLOW Key!"}) {
        EXPECT_EQ(c.loggedCount(line), k.line == line ? 1 : 0) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoorColours,
    ::testing::Values(ColourCase{"blue", true, false, true, false, "Key_blue_no", "NO BLUE Key!"},
                      ColourCase{"blue", false, true, false, true, "", ""},
                      ColourCase{"yellow", true, true, false, false, "Key_yellow_no",
                                 "NO YELLOW Key!"},
                      ColourCase{"yellow", false, false, true, true, "", ""},
                      ColourCase{"green", true, true, true, false, "", ""},
                      ColourCase{"green", false, false, false, false, "", ""}));

} // namespace
} // namespace questtest
