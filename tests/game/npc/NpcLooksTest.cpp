/*
 * Checks how a generic NPC's looks and gear follow from its random draws and the player's level.
 * The draws come from a stream that depends on the NPC's name, so most tests search for a name
 * whose first draws are the wanted ones and spawn an NPC under it. The order is the same
 * throughout: set the player level, spawn, switch the rolls and starting values, then step one
 * frame, in which the randomizer does its work. Changes made after that frame come too late. The
 * last two tests use plain names and look at a whole crowd instead.
 */
#include "tests/game/npc/NpcLooksFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace npctest {
namespace {

// One roll's table, edge by edge: an NPC whose first draw is `roll` comes out as `expected`.
TEST_F(LooksFixture, RaceHairAndBeardFollowTheirTablesAndA72KeepsTheBeard) {
    struct Case {
        int roll;
        CharacterRace race;
        NPCHair hair;
        NPCFacialHair beard;
    };
    // The content's beard, which a roll of 70 to 74 keeps.
    constexpr NPCFacialHair kContent = NPCFacialHair::Sideburns;
    // Neighbouring rolls pin a boundary exactly: 9/10, 69/70 and 74/75 for the beard, 39/40 for
    // all three columns, 94/95 for race. Where rows lie further apart, as 10 and 20 for hair, the
    // table only says that the change falls somewhere between them.
    const Case cases[] = {
        {0, CharacterRace::Elinian, NPCHair::Bald, NPCFacialHair::None},
        {9, CharacterRace::Elinian, NPCHair::Bald, NPCFacialHair::None},
        {10, CharacterRace::Elinian, NPCHair::Bald, NPCFacialHair::Beard},
        {20, CharacterRace::Elinian, NPCHair::ShortHair, NPCFacialHair::Beard},
        {25, CharacterRace::Elinian, NPCHair::ShortHair, NPCFacialHair::Goatee},
        {39, CharacterRace::Elinian, NPCHair::ShortHair, NPCFacialHair::Goatee},
        {40, CharacterRace::Ariyan, NPCHair::LongHair, NPCFacialHair::ShortMoustache},
        {55, CharacterRace::Ariyan, NPCHair::LongHair, NPCFacialHair::BigMoustache},
        {60, CharacterRace::Sintarian, NPCHair::Cleantop, NPCFacialHair::BigMoustache},
        {69, CharacterRace::Sintarian, NPCHair::Cleantop, NPCFacialHair::BigMoustache},
        {70, CharacterRace::Sintarian, NPCHair::Cleantop, kContent},
        {72, CharacterRace::Sintarian, NPCHair::Cleantop, kContent},
        {74, CharacterRace::Sintarian, NPCHair::Cleantop, kContent},
        {75, CharacterRace::Sintarian, NPCHair::Cleantop, NPCFacialHair::MoustacheNSideburns},
        {80, CharacterRace::Koronian, NPCHair::Topfuzz, NPCFacialHair::MoustacheNSideburns},
        {90, CharacterRace::Koronian, NPCHair::Topfuzz, NPCFacialHair::LongBeard},
        {94, CharacterRace::Koronian, NPCHair::Topfuzz, NPCFacialHair::LongBeard},
        {95, CharacterRace::Elevirian, NPCHair::Topfuzz, NPCFacialHair::LongBeard},
        {99, CharacterRace::Elevirian, NPCHair::Topfuzz, NPCFacialHair::LongBeard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll);
        // Three NPCs, each with one roll on, so that the roll is each one's first draw.
        Npc byRace = spawn(nameRolling("Race", c.roll), {-10, 0, 10});
        Npc byHair = spawn(nameRolling("Hair", c.roll), {0, 0, 10});
        Npc byBeard = spawn(nameRolling("Beard", c.roll), {10, 0, 10});
        for (const Npc* npc : {&byRace, &byHair, &byBeard}) {
            rollsOff(randomizerOf(*npc));
            // Bauk and PonytailHair occur in no row, so a roll that did nothing cannot pass for a
            // right result. The beard starts as Sideburns because the rows for 70, 72 and 74
            // expect exactly that value to survive.
            npc->record->race = CharacterRace::Bauk;
            npc->record->hair = NPCHair::PonytailHair;
            npc->record->facialHair = kContent;
        }
        randomizerOf(byRace).randomRace = true;
        randomizerOf(byHair).randomHair = true;
        randomizerOf(byBeard).randomBeard = true;
        step();
        EXPECT_EQ(byRace.record->race, c.race);
        EXPECT_EQ(byHair.record->hair, c.hair);
        EXPECT_EQ(byBeard.record->facialHair, c.beard);
        EXPECT_EQ(byRace.record->hair, NPCHair::PonytailHair) << "a roll that was off changed";
        for (const Npc* npc : {&byRace, &byHair, &byBeard}) {
            npc->node->destroy();
        }
        // Gives the removal a frame before the next case spawns at the same three spots.
        step();
    }
}

// The outfit and helm by level, for a draw u on either side of 0.5; level 0 and 50 on change
// nothing.
TEST_F(LooksFixture, ArmourAndHelmsFollowTheLevelsTiers) {
    struct Case {
        int level;
        NPCOutfit low, high; // u <= 0.5, u > 0.5
        NPCHelmet lowHelm, highHelm;
    };
    // Neither value belongs to a tier, so finding them again at levels 0, 50 and 55 proves that
    // nothing was rolled. The rows sit on both sides of each tier boundary: 0/1, 2/3, 15/16,
    // 29/30, 39/40 and 49/50.
    constexpr NPCOutfit kWorn = NPCOutfit::RobeSinta;
    constexpr NPCHelmet kHat = NPCHelmet::HoodLungum;
    const Case cases[] = {
        {0, kWorn, kWorn, kHat, kHat},
        {1, NPCOutfit::GambesonRed, NPCOutfit::GambesonGreen, NPCHelmet::FeatheraBlue,
         NPCHelmet::FeatheraGreen},
        {2, NPCOutfit::GambesonRed, NPCOutfit::GambesonGreen, NPCHelmet::FeatheraBlue,
         NPCHelmet::FeatheraGreen},
        {3, NPCOutfit::ArmorIron, NPCOutfit::ArmorSteel, NPCHelmet::HelmIron, NPCHelmet::HelmSteel},
        {15, NPCOutfit::ArmorIron, NPCOutfit::ArmorSteel, NPCHelmet::HelmIron,
         NPCHelmet::HelmSteel},
        {16, NPCOutfit::ArmorSilver, NPCOutfit::ArmorNorgarnian, NPCHelmet::HelmSilver,
         NPCHelmet::HelmNorgarnian},
        {29, NPCOutfit::ArmorSilver, NPCOutfit::ArmorNorgarnian, NPCHelmet::HelmSilver,
         NPCHelmet::HelmNorgarnian},
        {30, NPCOutfit::ArmorImperial, NPCOutfit::ArmorDarkSteel, NPCHelmet::HelmImperial,
         NPCHelmet::HelmDarkSteel},
        {39, NPCOutfit::ArmorImperial, NPCOutfit::ArmorDarkSteel, NPCHelmet::HelmImperial,
         NPCHelmet::HelmDarkSteel},
        {40, NPCOutfit::ArmorElven, NPCOutfit::ArmorArden, NPCHelmet::HelmElven,
         NPCHelmet::HelmArden},
        {49, NPCOutfit::ArmorElven, NPCOutfit::ArmorArden, NPCHelmet::HelmElven,
         NPCHelmet::HelmArden},
        {50, kWorn, kWorn, kHat, kHat},
        {55, kWorn, kWorn, kHat, kHat},
    };
    // The armour draws u alone; the helm draws r (kept off the eyepatch's 0 to 19), then u,
    // taken below the novice's 0.35 and between 0.5 and 0.75 so that every tier splits alike.
    const auto armourName = [this](const char* stem, bool low) {
        // With low set, a draw of 0.3 is accepted and 0.7 refused; with low clear it is the other
        // way round.
        return nameWhoseDraws(stem,
                              [low](Random& r) { return (r.range(0.1f, 1.0f) <= 0.5f) == low; });
    };
    const auto helmName = [this](const char* stem, bool low) {
        // The draws must be made in the randomizer's own order, r before u, or the name would
        // promise the wrong values. A u of 0.4 is refused on both sides: it is above the novice's
        // 0.35 but below the 0.5 of the other tiers, so level 1 and level 3 would disagree on
        // whether it is low. A u of 0.8 is refused because it gives the novice a third hat.
        return nameWhoseDraws(stem, [low](Random& r) {
            const bool clear = r.range(0, 100) >= 20;
            const float u = r.range(0.1f, 1.0f);
            return clear && (low ? u <= 0.35f : u > 0.5f && u <= 0.75f);
        });
    };
    // The names depend on the stream and not on the level, so one search serves all cases. The
    // index carries meaning below: 0 and 1 are armour low and high, 2 and 3 helm low and high.
    const std::string names[] = {armourName("ArmourLow", true), armourName("ArmourHigh", false),
                                 helmName("HelmLow", true), helmName("HelmHigh", false)};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        levels->playerLevel = c.level;
        Npc npcs[4];
        // The four stand at x = -15, -5, 5 and 15. Each gets a single roll, armour for the first
        // two and helm for the others, because a second roll switched on could use up the draws
        // its name was chosen for.
        for (int i = 0; i < 4; ++i) {
            npcs[i] = spawn(names[i], {-15.0f + 10.0f * static_cast<float>(i), 0, 10});
            rollsOff(randomizerOf(npcs[i]));
            npcs[i].record->outfit = kWorn;
            npcs[i].record->helmetHat = kHat;
            (i < 2 ? randomizerOf(npcs[i]).leveledArmor : randomizerOf(npcs[i]).leveledHelm) = true;
        }
        step();
        EXPECT_EQ(npcs[0].record->outfit, c.low);
        EXPECT_EQ(npcs[1].record->outfit, c.high);
        EXPECT_EQ(npcs[2].record->helmetHat, c.lowHelm);
        EXPECT_EQ(npcs[3].record->helmetHat, c.highHelm);
        // These names come back in the next case, and a name gives the predicted draws only while
        // it is alone at the scene's root. The old NPCs therefore have to be gone before the new
        // ones spawn.
        for (Npc& npc : npcs) {
            npc.node->destroy();
        }
        step();
    }
}

// The novice's hats split at 0.35 and 0.75; a roll under 20 is the eyepatch at any level; a
// roll of 75 or more takes the headwear off after all.
TEST_F(LooksFixture, TheEyepatchAndTheHatsOffRollsTopTheHelm) {
    const std::string hat = nameWhoseDraws(
        "Hat", [](Random& r) { return r.range(0, 100) >= 20 && r.range(0.1f, 1.0f) > 0.75f; });
    // The first two draws are made only to reach the third, which decides whether the headwear
    // comes off.
    const std::string bareHead = nameWhoseDraws("Bare", [](Random& r) {
        r.range(0, 100);
        r.range(0.1f, 1.0f);
        return r.range(0, 100) >= 75;
    });
    const std::string eyepatch =
        nameWhoseDraws("Patch", [](Random& r) { return r.range(0, 100) < 20; });
    // Returns before any frame has run, so the caller can still switch on another roll, as is done
    // for the bare head. With randomHelmOnOff off, the hatted NPC cannot lose its hat.
    const auto helmOnly = [this](const std::string& name, float x) {
        Npc npc = spawn(name, {x, 0, 10});
        rollsOff(randomizerOf(npc));
        randomizerOf(npc).leveledHelm = true;
        return npc;
    };
    levels->playerLevel = 1;
    Npc hatted = helmOnly(hat, -10);
    Npc bare = helmOnly(bareHead, 0);
    randomizerOf(bare).randomHelmOnOff = true;
    step();
    EXPECT_EQ(hatted.record->helmetHat, NPCHelmet::HatGreen);
    EXPECT_EQ(bare.record->helmetHat, NPCHelmet::None);

    // At 55 no helm tier applies, so an eyepatch here can only come from the roll under 20. The
    // two earlier NPCs had their frame at level 1 and were checked before the level changed.
    levels->playerLevel = 55;
    Npc patched = helmOnly(eyepatch, 10);
    step();
    EXPECT_EQ(patched.record->helmetHat, NPCHelmet::Eyepatch);
}

// Weapons by the draw w from 1 to 29 and the level's tier; shields by the tier alone.
TEST_F(LooksFixture, WeaponsAndShieldsFollowTheLevelsTiers) {
    struct Case {
        int level;
        NPCWeapon sword, axe, mace;
        NPCShield shield;
    };
    // As with the armour, these two appear in no tier, so levels 0 and 50 must leave them in
    // place. Mind the row for level 30: the sword and the mace are dark steel while the axe is
    // imperial.
    constexpr NPCWeapon kHeld = NPCWeapon::BowElven;
    constexpr NPCShield kCarried = NPCShield::MiscTorch;
    const Case cases[] = {
        {0, kHeld, kHeld, kHeld, kCarried},
        {1, NPCWeapon::SwordIron, NPCWeapon::AxeIron, NPCWeapon::MaceIron, NPCShield::ShieldWooden},
        {15, NPCWeapon::SwordIron, NPCWeapon::AxeIron, NPCWeapon::MaceIron,
         NPCShield::ShieldWooden},
        {16, NPCWeapon::SwordSteel, NPCWeapon::AxeSteel, NPCWeapon::MaceSteel,
         NPCShield::ShieldSteel},
        {30, NPCWeapon::SwordDarksteel, NPCWeapon::AxeImperial, NPCWeapon::MaceDarksteel,
         NPCShield::ShieldDarksteel},
        {49, NPCWeapon::SwordArden, NPCWeapon::AxeArden, NPCWeapon::MaceArden,
         NPCShield::ShieldArden},
        {50, kHeld, kHeld, kHeld, kCarried},
    };
    // Only the first draw is constrained, so the weapon's draw has to come before any other.
    // Having the shield roll on as well does no harm, since the shield follows from the tier
    // alone.
    const auto drawing = [this](const char* stem, int w) {
        return nameWhoseDraws(stem, [w](Random& r) { return r.range(1, 30) == w; });
    };
    // The edges of the three kinds: 1 and 10 swords, 11 and 20 axes, 21 and 29 maces.
    const int draws[] = {1, 10, 11, 20, 21, 29};
    std::vector<std::string> names;
    for (int w : draws) {
        // One stem is enough for all six: names with different first draws cannot be the same
        // name.
        names.push_back(drawing("Arms", w));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        levels->playerLevel = c.level;
        std::vector<Npc> npcs;
        for (std::size_t i = 0; i < names.size(); ++i) {
            npcs.push_back(spawn(names[i], {-25.0f + 10.0f * static_cast<float>(i), 0, 10}));
            rollsOff(randomizerOf(npcs.back()));
            randomizerOf(npcs.back()).leveledWeapon = true;
            randomizerOf(npcs.back()).leveledShield = true;
            npcs.back().record->weapon = kHeld;
            npcs.back().record->shield = kCarried;
        }
        step();
        // Runs parallel to draws, two entries for each kind: w = 1 and 10 expect the sword, 11 and
        // 20 the axe, 21 and 29 the mace.
        const NPCWeapon expected[] = {c.sword, c.sword, c.axe, c.axe, c.mace, c.mace};
        for (std::size_t i = 0; i < npcs.size(); ++i) {
            EXPECT_EQ(npcs[i].record->weapon, expected[i]) << "w = " << draws[i];
            EXPECT_EQ(npcs[i].record->shield, c.shield);
        }
        for (Npc& npc : npcs) {
            npc.node->destroy();
        }
        step();
    }
}

// The generic NPC as shipped, at level 20: a crowd in steel, silver and northern gear, the helm
// now and then an eyepatch or off, and at level 55 wearing what its content gave it.
TEST_F(LooksFixture, AShippedCrowdDressesForLevelTwentyAndNotForFiftyFive) {
    constexpr int kCrowd = 40;
    levels->playerLevel = 20;
    std::vector<Npc> crowd;
    for (int i = 0; i < kCrowd; ++i) {
        crowd.push_back(
            spawn("Wayfarer" + std::to_string(i), {-40.0f + 2.0f * static_cast<float>(i), 0, 20}));
    }
    levels->playerLevel = 55;
    std::vector<Npc> veterans;
    for (int i = 0; i < 10; ++i) {
        veterans.push_back(
            spawn("Veteran" + std::to_string(i), {-40.0f + 2.0f * static_cast<float>(i), 0, -20}));
    }
    // Each set-up reads the level it meets: the crowd's first frame is at level 20.
    levels->playerLevel = 20;
    // Inactive veterans sit out the coming frame. Left active, they would be dressed for level 20
    // together with the crowd.
    for (Npc& veteran : veterans) {
        veteran.node->setActive(false);
    }
    step();
    std::set<NPCOutfit> outfits;
    std::set<NPCHelmet> helmets;
    std::set<NPCWeapon> weapons;
    for (const Npc& npc : crowd) {
        outfits.insert(npc.record->outfit);
        helmets.insert(npc.record->helmetHat);
        weapons.insert(npc.record->weapon);
        EXPECT_EQ(npc.record->shield, NPCShield::ShieldSteel);
    }
    // Comparing whole sets asks for two things at once: both armours of the tier turn up among the
    // 40, and no other outfit does. The weapons are held to the same with their three kinds.
    EXPECT_EQ(outfits, (std::set{NPCOutfit::ArmorSilver, NPCOutfit::ArmorNorgarnian}));
    EXPECT_EQ(weapons,
              (std::set{NPCWeapon::SwordSteel, NPCWeapon::AxeSteel, NPCWeapon::MaceSteel}));
    // Looser than the sets above, because the eyepatch and the bare head mix in with the tier's
    // two helms and an eyepatch need not turn up. Headwear comes off on 75 to 99, a quarter of the
    // rolls, so about ten bare heads are to be expected in 40.
    for (NPCHelmet helmet : helmets) {
        EXPECT_TRUE(helmet == NPCHelmet::HelmSilver || helmet == NPCHelmet::HelmNorgarnian ||
                    helmet == NPCHelmet::Eyepatch || helmet == NPCHelmet::None)
            << static_cast<int>(helmet);
    }
    EXPECT_TRUE(helmets.contains(NPCHelmet::HelmSilver) ||
                helmets.contains(NPCHelmet::HelmNorgarnian));
    EXPECT_TRUE(helmets.contains(NPCHelmet::None)) << "nobody of 40 took the headwear off";

    levels->playerLevel = 55;
    for (Npc& veteran : veterans) {
        // The veterans' first active frame is the next one, and it finds level 55.
        veteran.node->setActive(true);
    }
    step();
    for (const Npc& npc : veterans) {
        EXPECT_EQ(npc.record->outfit, NPCOutfit::GambesonRed);
        EXPECT_EQ(npc.record->weapon, NPCWeapon::SwordIron);
        EXPECT_EQ(npc.record->shield, NPCShield::ShieldWooden);
        // The eyepatch and hats-off rolls do not look at the level, so even at 55 the fur cap from
        // the content may be replaced or taken off. Outfit, weapon and shield have no such roll
        // and must match exactly.
        const NPCHelmet helmet = npc.record->helmetHat;
        EXPECT_TRUE(helmet == NPCHelmet::FurCap || helmet == NPCHelmet::Eyepatch ||
                    helmet == NPCHelmet::None)
            << static_cast<int>(helmet);
    }
}

// The same seed dresses the same crowd.
TEST_F(LooksFixture, TheSameSeedDressesTheSameCrowd) {
    const auto dress = [this](std::uint64_t seed) {
        // Seeding comes before the spawns, so that the streams the NPCs draw from in the next
        // frame follow from this seed.
        engine->random().seed(seed);
        std::string looks;
        std::vector<Npc> crowd;
        for (int i = 0; i < 6; ++i) {
            // All six share one name, unlike in the tests above: no particular draw is predicted
            // here, only that the whole result repeats.
            crowd.push_back(spawn("Wayfarer", {-10.0f + 4.0f * static_cast<float>(i), 0, 20}));
        }
        step();
        for (const Npc& npc : crowd) {
            looks += std::to_string(static_cast<int>(npc.record->race)) + "," +
                     std::to_string(static_cast<int>(npc.record->outfit)) + "," +
                     std::to_string(static_cast<int>(npc.record->weapon)) + "," +
                     std::to_string(static_cast<int>(npc.record->helmetHat)) + ";";
            npc.node->destroy();
        }
        // Clears the first crowd away, so that the next call starts from the same scene and not
        // with six more Wayfarers at the root.
        step();
        return looks;
    };
    // Level 35 lies inside a tier, so outfit and helm really depend on the draws; at 50 or above
    // the outfit would stay the same under any seed.
    levels->playerLevel = 35;
    const std::string first = dress(7);
    EXPECT_EQ(dress(7), first);
    // Guards against looks that ignore the seed, which would pass the check before it.
    EXPECT_NE(dress(8), first);
}

} // namespace
} // namespace npctest
