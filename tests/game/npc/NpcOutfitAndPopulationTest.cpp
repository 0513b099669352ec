#include "engine/content/JsonReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/npc/NPCRadiantSpawner.h"
#include "game/npc/NPCRespawner.h"
#include "tests/game/npc/NpcLooksFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>

namespace npctest {
namespace {

std::string lowerCamel(std::string_view name) {
    std::string out(name);
    out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}

// What a layer shows, as the path of its sheet; empty when cleared.
std::string shown(const SpriteRenderer& layer) {
    return layer.visible ? layer.sprite.texture.path : std::string();
}

// Every value of a look on a shipped NPC, one frame each: the sheet of the same name in lower
// camel case (or the few the game names otherwise), a sheet that exists and is in the art's
// manifest; None clears the layer.
TEST_F(LooksFixture, EveryValueDrawsItsPictureAndNoneClearsItsLayer) {
    const std::filesystem::path content = std::filesystem::path(NC_SOURCE_DIR) / "content";
    std::vector<ContentError> errors;
    const std::optional<Json> manifest =
        JsonReader::readFile(content / "sprites/npc/figures.json", errors);
    ASSERT_TRUE(manifest);
    Npc npc = spawn("Model", {0, 0, 10});
    rollsOff(randomizerOf(npc));
    step();
    const auto expectSheet = [&](const std::string& layerPath, const char* kind,
                                 const std::string& look) {
        const std::string path = shown(layer(npc, layerPath));
        EXPECT_EQ(path, "sprites/npc/" + std::string(kind) + "_" + look + ".png");
        EXPECT_TRUE(std::filesystem::exists(content / path)) << path;
        EXPECT_EQ((*manifest)["layers"][kind].value(look, ""), path) << "not in the manifest";
    };
    const auto expectCleared = [&](const std::string& layerPath) {
        EXPECT_EQ(shown(layer(npc, layerPath)), "") << layerPath;
    };

    const std::map<std::string_view, std::string> renamed = {
        {"Bald", "baldHair"},
        {"ShortMoustache", "smallMoustache"},
        {"HoodBlack", "hoodPriest"},
        {"InkeeperGarments", "inkeeperGarment"},
        {"ArmorNorgarnian", "armorNorgarian"}};
    const auto pictureOf = [&](std::string_view name) {
        const auto found = renamed.find(name);
        return found != renamed.end() ? found->second : lowerCamel(name);
    };
    const auto everyValue = [&](auto& field, const std::string& layerPath, const char* kind,
                                auto sheetName) {
        for (const auto& entry : enumNames(field)) {
            SCOPED_TRACE(std::string(kind) + " " + std::string(entry.name));
            field = entry.value;
            step();
            if (entry.name == "None") {
                expectCleared(layerPath);
            } else {
                expectSheet(layerPath, kind, sheetName(entry.name));
            }
        }
    };
    NPC& record = *npc.record;
    everyValue(record.hair, "base/Figure/Hair", "hair", pictureOf);
    everyValue(record.facialHair, "base/Figure/FacialHair", "facialHair", pictureOf);
    everyValue(record.helmetHat, "base/Figure/Headwear", "headwear", pictureOf);
    everyValue(record.outfit, "base/Figure/Outfit", "outfit", pictureOf);
    const auto sameName = [](std::string_view name) { return std::string(name); };
    everyValue(record.weapon, "Weapon", "weapon", sameName);
    everyValue(record.shield, "Shield", "shield", sameName);

    const std::map<CharacterRace, std::pair<std::string, std::string>> bodies = {
        {CharacterRace::Elinian, {"elinian", "elinianF"}},
        {CharacterRace::Ariyan, {"arian", "arianF"}},
        {CharacterRace::Sintarian, {"sintarian", "sintarianF"}},
        {CharacterRace::Elevirian, {"elevirian", "elevirianF"}},
        {CharacterRace::Koronian, {"koronian", "koronianF"}},
        {CharacterRace::Skeleton, {"skeleton", "skeleton"}},
        {CharacterRace::Werewolf, {"werewolf", "werewolf"}},
        {CharacterRace::Bauk, {"bauk", "bauk"}},
        {CharacterRace::BeastWolf, {"wolf", "wolf"}},
        {CharacterRace::AnimalDeer, {"deer", "deer"}},
    };
    for (const auto& entry : enumNames(record.race)) {
        ASSERT_TRUE(bodies.contains(entry.value)) << entry.name << " has no body";
        for (CharacterGender gender : {CharacterGender::Male, CharacterGender::Female}) {
            SCOPED_TRACE(std::string(entry.name) + (gender == CharacterGender::Female ? " F" : ""));
            record.race = entry.value;
            record.gender = gender;
            step();
            const auto& [male, female] = bodies.at(entry.value);
            expectSheet("base/Figure/Body", "body",
                        gender == CharacterGender::Female ? female : male);
        }
    }
}

// Hair and beard take the record's hair colour; a change of look shows on the next frame; a look
// whose picture the content left empty leaves its layer as it was.
TEST_F(LooksFixture, HairIsTintedChangesShowAtOnceAndAMissingPictureLeavesTheLayer) {
    Npc npc = spawn("Model", {0, 0, 10});
    rollsOff(randomizerOf(npc));
    npc.record->facialHair = NPCFacialHair::Beard;
    npc.record->hairColor = {0.8f, 0.3f, 0.1f, 1};
    step();
    EXPECT_EQ(layer(npc, "base/Figure/Hair").color, npc.record->hairColor);
    EXPECT_EQ(layer(npc, "base/Figure/FacialHair").color, npc.record->hairColor);
    EXPECT_EQ(layer(npc, "base/Figure/Outfit").color, Color(1)) << "only hair is tinted";

    npc.record->hairColor = {0.1f, 0.1f, 0.1f, 1};
    npc.record->outfit = NPCOutfit::RobePriest;
    step();
    EXPECT_EQ(layer(npc, "base/Figure/Hair").color, npc.record->hairColor);
    EXPECT_EQ(shown(layer(npc, "base/Figure/Outfit")), "sprites/npc/outfit_robePriest.png");

    outfiterOf(npc).armorIron = {};
    npc.record->outfit = NPCOutfit::ArmorIron;
    step();
    EXPECT_EQ(shown(layer(npc, "base/Figure/Outfit")), "sprites/npc/outfit_robePriest.png");
}

// The figure's cell survives a change of sheet: the layers still move together.
TEST_F(LooksFixture, ANewSheetKeepsTheFiguresCell) {
    Npc npc = spawn("Model", {0, 0, 10});
    rollsOff(randomizerOf(npc));
    npc.body->setBool("walk", true);
    run(0.35f);
    npc.record->helmetHat = NPCHelmet::HelmArden;
    step();
    EXPECT_EQ(layer(npc, "base/Figure/Headwear").sprite.rect,
              layer(npc, "base/Figure/Body").sprite.rect);
    EXPECT_EQ(layer(npc, "base/Figure/Headwear").sprite.pivot,
              layer(npc, "base/Figure/Body").sprite.pivot);
}

// An NPC that comes back, 120 units from the player's start: it dies, counts a day at once and
// one every 10 s while dead, and once the days are up comes back when the player is more than
// 100 units away, with the health it set up with (a hard one: 175 of the player's body 50, not
// the content's 100).
struct RespawnFixture : LooksFixture {
    Npc npc;
    NPCRespawner* respawner = nullptr;

    RespawnFixture() {
        npc = spawn("Returner", {0, 0, 50});
        rollsOff(randomizerOf(npc));
        npc.record->willNpcRespawn = true;
        npc.record->respawnAfterDays = 3;
        npc.record->npcDifficulity = NPCDifficultyLevel::Hard;
        respawner = &npc.node->addComponent<NPCRespawner>();
        step();
    }
    void kill() {
        npc.record->npcHealth = 0;
        step();
    }
};

TEST_F(RespawnFixture, ItCountsOneDayEveryTenSecondsDeadAndWaitsForThePlayerToGo) {
    ASSERT_EQ(npc.record->npcMaxHealth, 175);
    EXPECT_EQ(respawner->daysUntilRespawn, 3);
    run(30.0f);
    EXPECT_EQ(respawner->daysCountdown, 0) << "days passed for a living NPC";
    kill();
    run(15.0f);
    // One at death and one at 10 s: a call asked for every frame would have counted them all.
    EXPECT_EQ(respawner->daysCountdown, 2);
    run(30.0f);
    EXPECT_EQ(respawner->daysCountdown, 3);
    EXPECT_LE(npc.record->npcHealth, 0) << "back with the player 50 units away";
    EXPECT_FALSE(bodyOf(npc).activeSelf());
    // The weapon and shield it held go with the body, or they would stand in the air.
    EXPECT_FALSE(npc.node->findChild("Weapon")->activeSelf());
    EXPECT_FALSE(npc.node->findChild("Shield")->activeSelf());

    player->setPosition({0, 0, -60});
    step();
    EXPECT_EQ(npc.record->npcHealth, npc.record->npcMaxHealth);
    EXPECT_FALSE(npc.record->hasDied);
    EXPECT_EQ(respawner->daysCountdown, 0);
    EXPECT_TRUE(bodyOf(npc).activeSelf());
    EXPECT_TRUE(npc.node->findChild("Weapon")->activeSelf());
    EXPECT_TRUE(npc.node->findChild("Shield")->activeSelf());
    EXPECT_TRUE(on<CapsuleCollider>(*npc.node).enabled());
    EXPECT_TRUE(on<BoxCollider>(*npc.node).enabled());
    EXPECT_TRUE(npc.agent->enabled());
    EXPECT_TRUE(npc.ai->enabled());
    EXPECT_EQ(npc.ai->target.get(), nullptr);
    EXPECT_FALSE(respawner->isInvoking("StartTheTimer")) << "the day counter runs on alive";

    // A second death counts from the start again.
    run(20.0f);
    EXPECT_EQ(respawner->daysCountdown, 0);
    kill();
    run(5.0f);
    EXPECT_EQ(respawner->daysCountdown, 1);
}

// Back, it shows its looks again, drawn afresh even where the layers were changed meanwhile.
TEST_F(RespawnFixture, ItComesBackDressedAsItWas) {
    npc.record->outfit = NPCOutfit::ArmorElven;
    step();
    kill();
    layer(npc, "base/Figure/Outfit").sprite.texture = {};
    run(25.0f);
    player->setPosition({0, 0, -60});
    step(2);
    EXPECT_EQ(shown(layer(npc, "base/Figure/Outfit")), "sprites/npc/outfit_armorElven.png");
    EXPECT_FALSE(npc.record->setLooks);
}

// A radiant spawner 10 units from the player with five shipped NPCs as its templates.
struct RadiantFixture : LooksFixture {
    Node* spawnerNode = nullptr;
    NPCRadiantSpawner* spawner = nullptr;

    void place(int level, const vec3& playerAt = {0, 0, 0}) {
        levels->playerLevel = level;
        player->setPosition(playerAt);
        spawnerNode = &scene().createNode("RadiantSpot");
        spawnerNode->setPosition({0, 0, 10});
        spawner = &spawnerNode->addComponent<NPCRadiantSpawner>();
        Ref<Node>* slots[] = {&spawner->lowLvlNpc, &spawner->mediumLvlNpc, &spawner->highLvlNpc,
                              &spawner->epicLvlNpc, &spawner->legendaryNpc};
        const char* names[] = {"Low", "Medium", "High", "Epic", "Legendary"};
        for (int i = 0; i < 5; ++i) {
            Node& made = gametest::must(shipped("GenericNpc"));
            made.setName(names[i]);
            *slots[i] = &made;
        }
        step();
    }
    std::string placed() const {
        const Node* at = spawner ? spawner->currentNpc.get() : nullptr;
        return at ? at->name() : std::string("nobody");
    }
};

TEST_F(RadiantFixture, ItPlacesTheNpcOfThePlayersLevel) {
    const std::pair<int, const char*> cases[] = {
        {1, "Low(Clone)"},        {10, "Low(Clone)"},  {11, "Medium(Clone)"},
        {20, "Medium(Clone)"},    {21, "High(Clone)"}, {30, "High(Clone)"},
        {31, "Epic(Clone)"},      {40, "Epic(Clone)"}, {41, "Legendary(Clone)"},
        {50, "Legendary(Clone)"}, {51, "nobody"},      {55, "nobody"},
    };
    for (const auto& [level, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        place(level);
        EXPECT_EQ(placed(), expected);
        if (spawner->currentNpc) {
            // On the ground where the spawner stands; the agent sets it on the mesh.
            const vec3 at = spawner->currentNpc->position();
            EXPECT_NEAR(glm::distance(vec2(at.x, at.z), vec2(0, 10)), 0, 0.01f);
            EXPECT_EQ(spawner->currentNpc->rotation(), glm::identity<quat>());
            spawner->currentNpc->destroy();
        }
        spawnerNode->destroy();
        step();
    }
}

// Its first look, in its first frame, places a new NPC in place of the first if the player is
// more than 250 units away, and then it never looks again: the cooldown is set and nothing winds
// it down, until something resets it.
TEST_F(RadiantFixture, ItLooksOnceAndThenOnlyWhenItsCooldownIsReset) {
    const auto clones = [this] {
        int count = 0;
        for (const auto& root : scene().roots()) {
            count += root->name() == "Low(Clone)" ? 1 : 0;
        }
        return count;
    };
    place(5, {0, 0, 300});
    ASSERT_EQ(placed(), "Low(Clone)");
    EXPECT_EQ(spawner->cooldownLeft(), 120.0f);
    Node* placedFirst = spawner->currentNpc.get();
    run(200.0f);
    EXPECT_EQ(spawner->currentNpc.get(), placedFirst);
    EXPECT_EQ(clones(), 1) << "the one replaced is gone";

    spawner->setCooldown(0);
    step();
    EXPECT_NE(spawner->currentNpc.get(), placedFirst);
    EXPECT_EQ(clones(), 1);
}

TEST_F(RadiantFixture, ANearPlayerUsesUpItsOnlyLook) {
    place(5);
    Node* first = spawner->currentNpc.get();
    EXPECT_EQ(spawner->cooldownLeft(), 120.0f);
    player->setPosition({0, 0, 400});
    run(10.0f);
    EXPECT_EQ(spawner->currentNpc.get(), first);
}

} // namespace
} // namespace npctest
