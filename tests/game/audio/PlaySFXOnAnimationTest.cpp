#include "game/audio/PlaySFXOnAnimation.h"
#include "engine/core/Time.h"
#include "tests/game/items/ItemScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace itemtest {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using game::GearKind;
using game::PlaySFXOnAnimation;

constexpr float kFrame = 1.0f / 60.0f;

// The first-person weapon's sounds on the item level, with the stamina and cool-down of the
// player's statistics kept as plain numbers.
struct WeaponSounds {
    WeaponSounds() {
        Node& holder = level.scene().createNode("WeaponSounds");
        source = &holder.addComponent<AudioSource>();
        sounds = &holder.addComponent<PlaySFXOnAnimation>();
        sounds->equipManager = level.equipment;
        sounds->inventory = level.inventory;
        sounds->sfxAS = source;
        sounds->wepSwooshSfx = {{"sounds/step_1.wav"}, {"sounds/step_2.wav"}};
        sounds->wepHitSfx = {{"sounds/drop.wav"}};
        sounds->wepHitObjectSfx = {{"sounds/book.wav"}};
        sounds->wepBowStringSfx = {{"sounds/pickup.wav"}};
        sounds->wepEquipSfx = {{"sounds/equip_weapon.wav"}};
        level.step();
        level.stats->currentStamina = 100;
    }

    // A weapon worn at that stamina price.
    Item& wear(int vendorPrice) {
        Item& sword = level.makeItem(
            {.node = "Sword", .type = ItemType::Weapon, .itemName = "Iron Sword", .power = 10});
        sword.vendorPrice = vendorPrice;
        level.equipment->wear(GearKind::Weapon, sword.node());
        return sword;
    }

    ItemScene level;
    AudioSource* source = nullptr;
    PlaySFXOnAnimation* sounds = nullptr;
};

// A swing costs the worn weapon's price in stamina and holds the next blow off for 0.5 s of
// game time.
TEST(PlaySFXOnAnimation, SwingCostsTheWeaponsPriceAndStartsTheCoolDown) {
    struct Case {
        int price; // -1: no weapon worn
        int staminaAfter;
    };
    for (const Case c : {Case{12, 88}, Case{0, 100}, Case{150, -50}, Case{-1, 100}}) {
        SCOPED_TRACE(c.price);
        WeaponSounds w;
        if (c.price >= 0) {
            w.wear(c.price);
        }
        ASSERT_TRUE(w.sounds->call("WeaponSwooshFXPlay"));
        EXPECT_EQ(w.level.stats->currentStamina, c.staminaAfter);
        EXPECT_TRUE(w.level.stats->coolDown);
        w.level.step();
        EXPECT_TRUE(w.source->isPlaying());
        const std::string played = w.source->clip.path;
        EXPECT_TRUE(played == "sounds/step_1.wav" || played == "sounds/step_2.wav") << played;
    }
}

TEST(PlaySFXOnAnimation, TheCoolDownEndsHalfASecondAfterTheFirstOfTwoSwings) {
    WeaponSounds w;
    w.wear(5);
    w.sounds->WeaponSwooshFXPlay();
    w.level.step(18, kFrame); // 0.3 s
    w.sounds->WeaponSwooshFXPlay();
    EXPECT_EQ(w.level.stats->currentStamina, 90);
    w.level.step(10, kFrame); // 0.47 s after the first swing
    EXPECT_TRUE(w.level.stats->coolDown);
    w.level.step(4, kFrame); // past 0.5 s: the first swing's wait clears it
    EXPECT_FALSE(w.level.stats->coolDown);
    w.level.step(20, kFrame); // the second swing's wait is over too

    // The game's time drives it: at a tenth of the speed half a second takes five.
    w.level.engine->time().setTimeScale(0.1f);
    w.sounds->WeaponSwooshFXPlay();
    w.level.step(240, kFrame); // 4 s of real time
    EXPECT_TRUE(w.level.stats->coolDown);
    w.level.step(70, kFrame);
    EXPECT_FALSE(w.level.stats->coolDown);
}

// Each event plays one clip of its own list on the weapon source, replacing what played; the
// equip event and an empty list play nothing.
TEST(PlaySFXOnAnimation, EachEventPlaysItsListOnTheWeaponSource) {
    const std::pair<const char*, const char*> events[] = {
        {"WeaponHitFXPlay", "sounds/drop.wav"},
        {"WeaponHitObjectFXPlay", "sounds/book.wav"},
        {"BowStringReleaseFXPlay", "sounds/pickup.wav"},
    };
    WeaponSounds w;
    for (const auto& [event, clip] : events) {
        SCOPED_TRACE(event);
        ASSERT_TRUE(w.sounds->call(event));
        w.level.step();
        EXPECT_EQ(w.source->clip.path, clip);
        EXPECT_TRUE(w.source->isPlaying());
    }
    EXPECT_EQ(w.level.stats->currentStamina, 100) << "only the swing costs stamina";
    EXPECT_FALSE(w.level.stats->coolDown);

    w.source->stop();
    ASSERT_TRUE(w.sounds->call("WeaponEquipFXPlay"));
    w.sounds->wepHitSfx.clear();
    w.sounds->WeaponHitFXPlay();
    w.level.step();
    EXPECT_FALSE(w.source->isPlaying());

    // Without a source nothing sounds, and the swing still costs and cools down.
    w.sounds->sfxAS = nullptr;
    w.wear(7);
    w.sounds->WeaponSwooshFXPlay();
    w.level.step();
    EXPECT_FALSE(w.source->isPlaying());
    EXPECT_EQ(w.level.stats->currentStamina, 93);
    EXPECT_TRUE(w.level.stats->coolDown);
}

} // namespace
} // namespace itemtest
