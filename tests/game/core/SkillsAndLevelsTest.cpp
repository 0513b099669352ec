/*
 * Checks how the player's skills are set at the start, how skill advances become a level, and how
 * the character sheet reports both. A carried character or a default one is applied on the first
 * frame after build(), so tests place that character and the level's own values before the first
 * step(). Small helpers turn skills and widget references into plain values that can be compared.
 * The sheet runs after the player in a frame, which is why some of its texts can be checked
 * without a further step.
 */
#include "tests/game/core/CoreFixture.h"

namespace coretest {
namespace {

using SkillsAndLevelsTest = CoreFixture;

// The eleven skills as one value, so that a case compares them all at once. The cases fill it by
// position, so the order of the fields is also the order of the table's columns.
struct Skills {
    int melee, block, heavyArmor, lightArmor, acrobatics, marksman, speechcraft, alchemy, focus,
        agility, mind;
    friend bool operator==(const Skills&, const Skills&) = default;
};

// Keep this in the order of the fields above: all are int, so two swapped entries would still
// compile and compare the wrong skills.
Skills skillsOf(const PlayerSkillsAndAttributes& k) {
    return {k.melee,       k.block,   k.heavyArmor, k.lightArmor, k.acrobatics, k.marksman,
            k.speechcraft, k.alchemy, k.focus,      k.agility,    k.mind};
}

// An empty reference gives a text that no check expects, so a missing label fails its comparison
// instead of crashing the test.
std::string textOf(const Ref<Text>& text) {
    return text ? text->text : "(no text)";
}

// Looks at the node's own switch, not at its parents'. An empty reference counts as inactive.
bool isActive(const Ref<Node>& node) {
    return node && node->activeSelf();
}

// An empty reference counts as not clickable, so only a true answer proves that the button exists.
bool isClickable(const Ref<Button>& button) {
    return button && button->interactable;
}

// Lets a failed comparison print the skills by name. It has to stay in the namespace of Skills for
// the test library to find it.
std::ostream& operator<<(std::ostream& out, const Skills& s) {
    return out << "melee " << s.melee << ", block " << s.block << ", heavy " << s.heavyArmor
               << ", light " << s.lightArmor << ", acrobatics " << s.acrobatics << ", marksman "
               << s.marksman << ", speech " << s.speechcraft << ", alchemy " << s.alchemy
               << ", focus " << s.focus << ", agility " << s.agility << ", mind " << s.mind;
}

TEST_F(SkillsAndLevelsTest, StartingSkillsComeFromRaceCultureAndProfession) {
    using R = CharacterRace;
    using C = CharacterCulture;
    using P = CharacterProfession;
    struct Case {
        R race;
        C culture;
        P profession;
        Skills expected;
    };
    // melee, block, heavy, light, acrobatics, marksman, speech, alchemy, focus, agility, mind
    const Case cases[] = {
        {R::Elinian, C::Empire, P::Knight, {35, 10, 15, 15, 15, 10, 15, 10, 10, 30, 35}},
        {R::Koronian, C::Korona, P::Hunter, {10, 15, 15, 15, 10, 20, 10, 20, 20, 40, 40}},
        {R::Ariyan, C::Ariya, P::Warrior, {20, 30, 25, 10, 10, 10, 10, 10, 10, 40, 20}},
        {R::Sintarian, C::Sintar, P::Cleric, {15, 10, 10, 20, 10, 15, 10, 30, 15, 40, 35}},
        {R::Elevirian, C::Elevir, P::Ranger, {15, 10, 10, 15, 15, 30, 10, 10, 20, 20, 45}},
        {R::Elinian, C::Senika, P::Agent, {20, 10, 15, 20, 20, 15, 10, 10, 10, 30, 35}},
        // A creature keeps the level's values (all 1 here, speechcraft 7) under the bonuses.
        {R::Skeleton, C::Empire, P::Warrior, {11, 11, 6, 1, 1, 1, 7, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << characterRaceName(c.race) << " " << characterCultureName(c.culture) << " "
                     << characterProfessionName(c.profession));
        // Each case is a run of its own: the record kept from the last one goes too.
        for (NewCharacterSetup* kept : scene().findComponents<NewCharacterSetup>(true)) {
            // The carried record outlives unloadAllButKept(), so without this the next case would
            // have two characters to choose from. The search includes inactive nodes.
            scene().destroy(kept->node());
        }
        scene().unloadAllButKept();
        NewCharacterSetup& ncs = carryCharacter(c.race, c.culture, c.profession);
        build();
        PlayerSkillsAndAttributes& k = *skills;
        for (int* value :
             {&k.melee, &k.block, &k.heavyArmor, &k.lightArmor, &k.acrobatics, &k.marksman,
              &k.speechcraft, &k.alchemy, &k.focus, &k.agility, &k.mind}) {
            *value = 1;
        }
        // A value unlike the others, so that the creature's row shows each skill keeping its own
        // number. There melee, block and heavy armor go from 1 to 11, 11 and 6, bonuses of 10, 10
        // and 5, while the other races' results show no trace of the level's 1 or 7.
        k.speechcraft = 7;
        step();
        EXPECT_EQ(skillsOf(k), c.expected);
        EXPECT_EQ(k.body, 100); // the level's, untouched
        EXPECT_TRUE(ncs.characterTransfered);
        EXPECT_EQ(stats->playerName, "Ayla");
        EXPECT_EQ(stats->playerGender, CharacterGender::Female);
        EXPECT_EQ(stats->playerHair, NPCHair::BunHair);
        EXPECT_EQ(stats->playerBeard, NPCFacialHair::None);
    }
}

TEST_F(SkillsAndLevelsTest, WithoutACarriedCharacterTheDefaultOnePlays) {
    build();
    step();
    EXPECT_EQ(stats->playerName, "Dorida");
    EXPECT_EQ(stats->playerGender, CharacterGender::Male);
    EXPECT_EQ(stats->playerRace, CharacterRace::Elinian);
    EXPECT_EQ(stats->playerProtector, CharacterProtector::Ilir);
    EXPECT_EQ(stats->playerCulture, CharacterCulture::Empire);
    EXPECT_EQ(stats->playerProfession, CharacterProfession::Knight);
    EXPECT_EQ(stats->playerHair, NPCHair::LongHair);
    EXPECT_EQ(stats->playerBeard, NPCFacialHair::MoustacheNSideburns);
    EXPECT_EQ(stats->playerHairColor, Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The same numbers as the Elinian, Empire, Knight row above: the default character goes
    // through the same rules as a carried one.
    EXPECT_EQ(skillsOf(*skills), (Skills{35, 10, 15, 15, 15, 10, 15, 10, 10, 30, 35}));
}

TEST_F(SkillsAndLevelsTest, FiveAdvancesRaiseTheLevelInTheSameFrame) {
    build();
    step();
    // Only a count of exactly five raises the level. Four and six are both left as they are,
    // without points and without a reset.
    for (int advances : {4, 6}) {
        levels->skillsAdvanced = advances;
        step();
        EXPECT_EQ(levels->playerLevel, 1);
        EXPECT_EQ(levels->pointsForLeveling, 0);
        EXPECT_EQ(levels->skillsAdvanced, advances);
    }

    levels->skillsAdvanced = 5;
    step();
    EXPECT_EQ(levels->playerLevel, 2);
    EXPECT_EQ(levels->pointsForLeveling, 4);
    EXPECT_EQ(levels->skillsAdvanced, 0);
    // The sheet already shows the new points in the frame that granted them, while the message
    // line is checked one frame later.
    EXPECT_EQ(textOf(sheet->pointsLeft), "4 points available");
    step();
    EXPECT_EQ(messageLine->text, "You feel stronger!");

    // The line stays 5 s of game time, then empties.
    run(4.8f);
    EXPECT_EQ(messageLine->text, "You feel stronger!");
    run(0.3f);
    EXPECT_EQ(messageLine->text, "");
}

TEST_F(SkillsAndLevelsTest, TheCharacterSheetShowsThePlayer) {
    build(100);
    Node* skillsPanel = sheet->skillsUI.get();
    Node* questPanel = sheet->questLogUI.get();
    ASSERT_TRUE(skillsPanel && questPanel);
    // The panels start the wrong way round, so the first frame has to show the skills and hide the
    // quest log.
    skillsPanel->setActive(false);
    questPanel->setActive(true);
    skills->meleeAdvancement = 0.3f;
    step();
    EXPECT_TRUE(isActive(sheet->skillsUI));
    EXPECT_FALSE(isActive(sheet->questLogUI));
    EXPECT_FALSE(isActive(sheet->questLogScrollUI));

    // The first frame settles the panels and the default character; the texts are read after a
    // second one.
    step();
    EXPECT_EQ(textOf(sheet->playerName), "Dorida");
    EXPECT_EQ(textOf(sheet->playerLevelRace), "Level 1, Elinian Knight");
    EXPECT_EQ(textOf(sheet->health), "200/200");
    EXPECT_EQ(textOf(sheet->stamina), "68/68");
    EXPECT_EQ(textOf(sheet->mana), "0/0");
    EXPECT_EQ(textOf(sheet->pointsLeft), "0 points available");
    EXPECT_FALSE(isClickable(sheet->bodyAddPointsButton));
    EXPECT_FALSE(isClickable(sheet->mindAddPointsButton));
    EXPECT_EQ(textOf(sheet->bodyPoints), "100");
    EXPECT_EQ(textOf(sheet->melee), "Melee 35");
    EXPECT_EQ(textOf(sheet->heavyArmor), "Heavy Armor 15");
    EXPECT_EQ(textOf(sheet->lightArmor), "Light Armor 15");
    EXPECT_EQ(textOf(sheet->focus), "Focus 10");
    const Image* meleeBar = sheet->meleeProgress.get();
    ASSERT_NE(meleeBar, nullptr);
    EXPECT_FLOAT_EQ(meleeBar->fillAmount(), 0.3f);

    // A negative balance is shown as 0, so the player does not see a debt. The text has no
    // singular form, as the single point below shows.
    levels->pointsForLeveling = -2;
    step();
    EXPECT_EQ(textOf(sheet->pointsLeft), "0 points available");
    levels->pointsForLeveling = 1;
    step();
    EXPECT_EQ(textOf(sheet->pointsLeft), "1 points available");
    // One point is enough to enable the buttons, which were off at 0.
    EXPECT_TRUE(isClickable(sheet->bodyAddPointsButton));
    EXPECT_TRUE(isClickable(sheet->mindAddPointsButton));
}

} // namespace
} // namespace coretest
