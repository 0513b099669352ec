/*
 * Hangs pickup items in a player's line of sight and checks which of them end up in the inventory.
 * A test builds a level, places its boxes, presses the walk key where movement is wanted and then
 * steps, because the taking happens during the steps and not at the key press. Results are read
 * back from the inventory entries, the carried weight, the remembered target and the clip on the
 * sound source.
 */
#include "engine/physics/BoxCollider.h"
#include "game/items/PickupItem.h"
#include "tests/game/items/ItemScene.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

using engine::Key;

// The player at the origin looks along +z from 1.6 m up; items are thin boxes hung in the view
// at eye height, so the ray meets each at the distance it is placed.
Item& itemAhead(ItemScene& level, const std::string& name, float distance, float sideways = 0) {
    Item& item = level.makeItem({.node = name, .itemName = name, .weight = 0.5f},
                                {sideways, 1.6f, distance});
    item.node().addComponent<game::PickupItem>();
    item.node().addComponent<engine::BoxCollider>().size = {0.3f, 0.3f, 0.02f};
    return item;
}

// Entries are matched by node address, so items that share a name are not confused.
bool carried(const ItemScene& level, const Item& item) {
    for (const auto& entry : level.inventory->items) {
        if (entry.get() == &item.node()) {
            return true;
        }
    }
    return false;
}

struct InteractTest : ::testing::Test {
    ItemScene level{true, true};

    Item& itemAhead(const std::string& name, float distance, float sideways = 0) {
        return itemtest::itemAhead(level, name, distance, sideways);
    }
    bool carried(const Item& item) const { return itemtest::carried(level, item); }
    void walk() { level.input().pressKey(Key::W); }
    void turnTowards(float sideways, float distance) {
        level.find("[Player]").lookAt({sideways, 0, distance});
    }
};

TEST(InteractReachTest, TakesWhatIsInReachWhileThePlayerMoves) {
    struct Case {
        float distance;
        bool walking;
        bool taken;
    };
    // 1.4 and 1.6 lie on either side of the reach. The third case repeats the near distance
    // without the walk key, so there only the lack of movement can keep the item from being taken.
    for (const Case c :
         {Case{1.4f, true, true}, Case{1.6f, true, false}, Case{1.4f, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.walking ? " walking" : " standing"));
        // A new level for each case keeps the expected weight at 0.5 or 0; in a shared one the
        // weights would add up.
        ItemScene level{true, true};
        Item& potion = itemAhead(level, "Potion", c.distance);
        if (c.walking) {
            level.input().pressKey(Key::W);
        }
        level.step(3);
        EXPECT_EQ(carried(level, potion), c.taken);
        EXPECT_EQ(potion.node().activeSelf(), !c.taken);
        EXPECT_FLOAT_EQ(level.stats->currentWeightF, c.taken ? 0.5f : 0.0f);
        // Even out of the player's hands, what the ray met is remembered.
        if (c.distance < 1.5f) {
            EXPECT_EQ(level.interact->objectPointedAt.get(), &potion.node());
        }
    }
}

TEST_F(InteractTest, AWallBetweenKeepsTheItem) {
    Item& potion = itemAhead("Potion", 1.4f);
    Node& wall = level.scene().createNode("Wall");
    // With a depth of 0.1 the wall fills z from 0.75 to 0.85, in front of the potion at 1.4, a
    // distance at which a walking player otherwise takes it.
    wall.setPosition({0, 1.6f, 0.8f});
    wall.addComponent<engine::BoxCollider>().size = {2, 2, 0.1f};
    walk();
    level.step(3);
    EXPECT_FALSE(carried(potion));
}

TEST_F(InteractTest, OnePickupSoundPerQuarterSecondButEveryItemIsTaken) {
    engine::AudioSource& sound =
        level.scene().createNode("Pickup").addComponent<engine::AudioSource>();
    level.interact->interactionAS = &sound;
    level.interact->itemSFX = {{"sounds/pickup.wav"}};
    // 0.5 sideways and 1.2 ahead make a distance of 1.3, which is within reach, but off the
    // straight view, so these two are met only after a turn.
    Item& first = itemAhead("First", 1.2f, -0.5f);
    Item& second = itemAhead("Second", 1.2f, 0.5f);
    Item& third = itemAhead("Third", 1.0f);
    walk();

    // The turn has to come before the first step: the player starts out facing the third item,
    // which would otherwise be taken first and use up the sound.
    turnTowards(-0.5f, 1.2f);
    level.step(2);
    ASSERT_TRUE(carried(first));
    EXPECT_EQ(sound.clip.path, "sounds/pickup.wav");
    // Emptied so that a path found later can only come from a later pickup.
    sound.clip = {};

    // 0.1 s later: taken in silence.
    level.step(4);
    turnTowards(0.5f, 1.2f);
    level.step(2);
    EXPECT_TRUE(carried(second));
    EXPECT_TRUE(sound.clip.path.empty());

    // Past the quarter second the next one sounds again.
    level.step(12);
    turnTowards(0, 1.0f);
    level.step(2);
    EXPECT_TRUE(carried(third));
    EXPECT_EQ(sound.clip.path, "sounds/pickup.wav");
}

TEST_F(InteractTest, PickupWithoutASoundSourceStillTakes) {
    // The clip list is filled but interactionAS stays unset, so there is a sound to play and
    // nothing to play it on.
    level.interact->itemSFX = {{"sounds/pickup.wav"}};
    Item& first = itemAhead("First", 1.2f);
    walk();
    level.step(3);
    EXPECT_TRUE(carried(first));
}

} // namespace
} // namespace itemtest
