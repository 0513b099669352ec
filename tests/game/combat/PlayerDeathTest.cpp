/*
 * Checks what happens when the player's health runs out, and how hit flags turn into camera and
 * splash cues. The death tests set health to 0 and step, leaving the game to open the window, then
 * make the choice by calling the window's methods. The ResurrectWatch setting counts the
 * resurrections used and so decides which option is offered; after three, a fall is final. The cue
 * test writes the hit camera's flags by hand, with no NPC involved.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/combat/DeathUI.h"
#include "tests/game/combat/CombatFixture.h"

namespace combattest {
namespace {

using PlayerDeathTest = CombatFixture;

constexpr const char* kWindow = "_UICanvasGame/PreDeathWindow";

struct DeathFixture : CombatFixture {
    // No blow is needed: the frame after the write is where the game notices the empty health and
    // either opens the window or ends the player.
    void fallTo0() {
        stats->currentHealth = 0;
        step();
    }
    // Reads the option's own flag, not its parent's, so false after a choice means the option
    // itself was switched off and not merely hidden with the window.
    bool optionShown(const char* option) {
        return find(std::string(kWindow) + "/" + option).activeSelf();
    }
};

using DeathWindowTest = DeathFixture;

// The three resurrections of a level give 75, 50 and 25 % of maximum health, truncated, each
// offered in turn and each followed by immortality.
TEST_F(DeathWindowTest, ThreeResurrectionsWithLessHealthEachTime) {
    struct Case {
        int maxHealth;
        const char* option;
        void (PreDeathFunctions::*choose)();
        int health;
    };
    const Case cases[] = {
        {200, "Watch75", &PreDeathFunctions::PreDeathWatched75, 150},
        {200, "Watch50", &PreDeathFunctions::PreDeathWatched50, 100},
        {200, "Watch25", &PreDeathFunctions::PreDeathWatched25, 50},
    };
    // Mirrors the stored count, which should read 1, 2 and 3 after the rounds. Nothing resets it
    // in between, so the order of the cases matters.
    int used = 0;
    for (const Case& c : cases) {
        stats->maxHealth = c.maxHealth;
        fallTo0();
        ASSERT_TRUE(find(kWindow).activeSelf()) << c.option;
        EXPECT_TRUE(manager->playerPreDeath);
        EXPECT_TRUE(optionShown(c.option));
        // The three booleans add up as integers, so 1 means that exactly one option is on offer.
        EXPECT_EQ(optionShown("Watch75") + optionShown("Watch50") + optionShown("Watch25"), 1);
        (deathWindow->*c.choose)();
        EXPECT_EQ(stats->currentHealth, c.health) << c.option;
        EXPECT_EQ(engine->settings().getInt("ResurrectWatch"), ++used);
        EXPECT_FALSE(find(kWindow).activeSelf());
        EXPECT_FALSE(optionShown(c.option));
        EXPECT_FALSE(manager->playerPreDeath);
        EXPECT_FALSE(stats->deathWindowActive);
        EXPECT_TRUE(manager->playerImmortal);
        // 210 frames, ten more than the 4 s need, so that the next fall starts with the
        // immortality over.
        run(4.2f);
        EXPECT_FALSE(manager->playerImmortal) << "immortality lasts 4 s";
    }
    // The fourth time is real death, with no window.
    fallTo0();
    EXPECT_FALSE(find(kWindow).activeSelf());
    EXPECT_FALSE(player->activeSelf());
}

TEST_F(DeathWindowTest, AFractionOfHealthIsTruncated) {
    // 75 % of 33 is 24.75, so truncation gives 24 where rounding would give 25; the 200 used above
    // divides evenly and could not tell them apart.
    stats->maxHealth = 33;
    fallTo0();
    deathWindow->PreDeathWatched75();
    EXPECT_EQ(stats->currentHealth, 24);
}

TEST_F(DeathWindowTest, GivingUpResetsTheCountAndDies) {
    // One resurrection already used makes the 50 % option the one offered, and lets the reset to 0
    // be seen.
    engine->settings().setInt("ResurrectWatch", 1);
    fallTo0();
    ASSERT_TRUE(optionShown("Watch50"));
    EXPECT_TRUE(deathWindow->call("OnGiveUp"));
    EXPECT_EQ(engine->settings().getInt("ResurrectWatch"), 0);
    EXPECT_FALSE(find(kWindow).activeSelf());
    EXPECT_FALSE(manager->playerPreDeath);
    EXPECT_FALSE(player->activeSelf());
}

// The wound sounds 0.3 s after the window opens; the death screen sounds as it shows.
TEST_F(DeathWindowTest, TheWoundAndTheDeathSound) {
    Node& sounds = scene().createNode("Sounds");
    auto& wound = sounds.addComponent<AudioSource>();
    wound.clip = AudioClip{"sounds/drop.wav"};
    deathWindow->woundSound = &wound;
    fallTo0();
    // Together the two runs of 0.2 s bracket the 0.3 s delay: silent after the first, playing
    // after the second.
    run(0.2f);
    EXPECT_FALSE(wound.isPlaying());
    run(0.2f);
    EXPECT_TRUE(wound.isPlaying());

    scene().beginBatch();
    Node& screen = scene().createNode("DeathScreen");
    // Switched off inside the batch, so the screen is first shown by the setActive(true) below and
    // the silence before it can be checked.
    screen.setActive(false);
    auto& death = screen.addComponent<AudioSource>();
    death.clip = AudioClip{"sounds/drop.wav"};
    screen.addComponent<DeathUI>().deathSound = &death;
    scene().endBatch({&screen});
    step();
    EXPECT_FALSE(death.isPlaying());
    screen.setActive(true);
    step();
    EXPECT_TRUE(death.isPlaying());
}

// Every blow jolts the camera, a wound shows the red splash and a parry the dark one; the
// animations' own events end each.
TEST_F(PlayerDeathTest, HitFlagsBecomeCuesThatEndThemselves) {
    Animator& camera = animatorOf("[Player]/FPCameraGO/FPCamera");
    Animator& red = animatorOf("_UICanvasGame/splash_red");
    Animator& black = animatorOf("_UICanvasGame/splash_black");
    // This flag alone stands for a blocked blow. The frame that turns it into a cue also clears
    // it, so it has to be set again for the next one.
    hitCamera->gethit1 = true;
    step();
    EXPECT_TRUE(camera.getBool("gethit"));
    EXPECT_FALSE(red.getBool("gethit")) << "a blocked blow shows no wound";
    EXPECT_FALSE(hitCamera->gethit1);
    hitCamera->gethit1 = true;
    hitCamera->gethit2 = true;
    hitCamera->gethit3 = true;
    step();
    EXPECT_TRUE(red.getBool("gethit"));
    EXPECT_TRUE(black.getBool("getparry"));
    // No flag is written during these 30 frames, so the parameters can only have been cleared by
    // the cues running out.
    run(0.6f);
    EXPECT_FALSE(camera.getBool("gethit"));
    EXPECT_FALSE(red.getBool("gethit"));
    EXPECT_FALSE(black.getBool("getparry"));
    EXPECT_TRUE(logged("Gethit FALSED"));
    EXPECT_TRUE(logged("Parry FX off"));
}

} // namespace
} // namespace combattest
