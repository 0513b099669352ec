/*
 * Checks the inventory screen's portrait against the gear the player wears and the race, gender,
 * hair and beard in the player's stats. A test builds a `PortraitRoom`, changes gear or stats,
 * steps a frame and compares the texture path on a portrait layer with that of a `PlayerLooks`
 * sprite. Gear goes through `EquipmentManager`, not straight to the portrait, so a frame must pass
 * before the layers are read. Helmets and chest pieces are recognised by item name, weapons and
 * shields by model name. Two tests also walk the shipped item files, so new content is held
 * against the portrait's tables.
 */
#include "game/player/PlayerLooks.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/GameEngine.h"
#include "game/core/GamePaths.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Item.h"
#include "game/items/Slot.h"
#include "game/items/WeightedInventory.h"
#include "tests/game/support/LevelBuilding.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace playertest {
namespace {

using namespace engine;
using namespace game;

const std::filesystem::path kContent = std::filesystem::path(NC_SOURCE_DIR) / "content";

// tests/game/fixtures/scenes/portrait-room.json: the shipped game manager, player and game
// canvas, with the inventory screen open so that its portrait draws each frame. Gear is worn
// the way the inventory wears it, through the equipment.
struct PortraitRoom {
    std::unique_ptr<Engine> engine =
        makeGameEngine({.engine = {.contentRoot = kContent, .echoLog = false}});
    PlayerStats* stats = nullptr;
    EquipmentManager* equipment = nullptr;
    PlayerLooks* looks = nullptr;
    // Counts up with each call of `item()`, so no two pieces made in one room share an id.
    int nextItem = 9000;

    // Failures throw here because gtest's ASSERT macros return from the function they stand in and
    // cannot be used in a constructor. A thrown error fails the test before it can use a null
    // `stats`, `equipment` or `looks`.
    PortraitRoom() {
        const SceneLoadResult loaded =
            ContentLoader(*engine).loadScene(gametest::fixture("portrait-room"));
        if (!loaded.ok()) {
            throw std::runtime_error(loaded.errors.front().text());
        }
        Node& player = gametest::must(scene().find("[Player]"));
        stats = player.getComponent<PlayerStats>();
        equipment = player.getComponentInChildren<EquipmentManager>();
        Node& panel =
            gametest::must(scene().find("_UICanvasGame/InventoryScreen/InventoryScrollRect"));
        panel.setActive(true);
        looks = gametest::must(panel.findChild("Portrait")).getComponent<PlayerLooks>();
        if (!stats || !equipment || !looks) {
            throw std::runtime_error("the room lacks the player's looks");
        }
        // One frame with the panel open lets the portrait draw itself, so tests can read its
        // layers as soon as the room is built.
        step();
    }

    Scene& scene() const { return engine->scene(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(1.0f / 60);
        }
    }

    // Makes a piece from nothing but its type and names. The record is filled inside the batch,
    // before `endBatch` is given the node. `name` decides the picture of helmets and chest pieces,
    // `model` that of weapons and shields, so a test varies the one that matters for its kind.
    Node& item(ItemType type, const std::string& name, const std::string& model = "/") {
        scene().beginBatch();
        Node& n = scene().createNode(name);
        auto& record = n.addComponent<Item>();
        record.setItemId(nextItem++);
        record.type = type;
        record.itemName = name;
        record.itemGOName = model;
        scene().endBatch({&n});
        return n;
    }
    // A copy of a shipped catalogue piece, in play as a picked-up one is.
    Node& shipped(const std::string& prefab) {
        std::vector<ContentError> errors;
        Node* made = ContentLoader(*engine).loadTemplate(
            kContent / "prefabs/items" / (prefab + ".json"), errors);
        // Any content error counts as a refusal, even if a node came back, so a test does not go
        // on with a half-read piece.
        if (!made || !errors.empty()) {
            throw std::runtime_error("prefabs/items/" + prefab + ".json is refused");
        }
        // The loaded node serves as a template; what the tests wear is the copy made in the room's
        // scene.
        return scene().instantiate(*made);
    }
    // Worn at once, then one frame.
    void wear(GearKind kind, Node& piece) {
        equipment->wear(kind, piece);
        step();
    }
    // Steps one frame like `wear`, so the layers can be read straight after either call.
    void takeOff(GearKind kind) {
        equipment->takeOff(kind);
        step();
    }

    // The path of the picture a layer shows now. Tests compare it with `path()` of the expected
    // sprite, so two sprites that share a texture count as the same picture.
    static const std::string& picture(const Ref<Image>& layer) {
        return gametest::must(layer ? &layer->node() : nullptr)
            .getComponent<Image>()
            ->sprite.texture.path;
    }
    static const std::string& path(const Sprite& sprite) { return sprite.texture.path; }
    // For checks on the layer itself, such as its colour or whether it is enabled. An unset layer
    // ends the test with a message instead of a null dereference.
    static Image& layer(const Ref<Image>& ref) {
        if (Image* image = ref.get()) {
            return *image;
        }
        throw std::runtime_error("the portrait lacks a layer");
    }
    // The layer's turn about z in degrees. `glm::roll` gives radians between -pi and pi, so a
    // clockwise tilt reads as -45, not 315. The call to `layer` is qualified because the parameter
    // of the same name hides it.
    float tilt(const Ref<Image>& layer) const {
        const quat q = PortraitRoom::layer(layer).node().localRotation();
        return glm::degrees(glm::roll(q));
    }
};

TEST(PlayerLooksTest, TheShippedPortraitHasAPictureForEveryWeaponAndShieldAndEveryLook) {
    PortraitRoom room;
    const PlayerLooks& l = *room.looks;
    // These stop the test on a wrong size, because fixed positions up to `shields[7]`, the last of
    // eight, are read below.
    ASSERT_EQ(l.weapons.size(), 30u);
    ASSERT_EQ(l.shields.size(), 8u);
    for (const Sprite& picture : l.weapons) {
        EXPECT_TRUE(std::filesystem::exists(kContent / picture.texture.path))
            << picture.texture.path;
    }
    for (const Sprite& picture : l.shields) {
        EXPECT_TRUE(std::filesystem::exists(kContent / picture.texture.path))
            << picture.texture.path;
    }
    // The lists are indexed by the weapon or shield number, so their order matters as much as
    // their size. These two look for a known picture at a known position: `SwordSilver` is weapon
    // 1 elsewhere in these tests too.
    EXPECT_NE(l.weapons[1].texture.path.find("SwordSilver"), std::string::npos);
    EXPECT_NE(l.shields[7].texture.path.find("MiscTorch"), std::string::npos);
    for (const Ref<Image>* layer :
         {&l.baseSr, &l.hairSr, &l.beardSr, &l.armorSr, &l.helmSr, &l.weaponSr, &l.shieldSr}) {
        EXPECT_TRUE(*layer);
    }
}

// Every weapon and shield the game ships names its model after a weapon or shield the portrait
// has a picture for (a weapon's may carry "Ghost" before it).
TEST(PlayerLooksTest, EveryShippedWeaponAndShieldModelIsAPortraitPicture) {
    PortraitRoom room;
    ContentLoader loader(*room.engine);
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "prefabs/items")) {
        std::vector<ContentError> errors;
        const Node* made = loader.loadTemplate(entry.path(), errors);
        const Item* item = made ? made->getComponent<Item>() : nullptr;
        // The folder holds every kind of item; whatever is not a weapon or shield, or gives no
        // `Item` at all, is passed over.
        if (!item || (item->type != ItemType::Weapon && item->type != ItemType::Shield)) {
            continue;
        }
        std::string model = item->itemGOName;
        // Only weapons lose the prefix: "GhostSwordSilver" is looked up as "SwordSilver", while a
        // shield's model must match an `NPCShield` name as it stands.
        if (item->type == ItemType::Weapon && model.starts_with(paths::kGhostWord)) {
            model.erase(0, paths::kGhostWord.size());
        }
        const bool named = item->type == ItemType::Weapon
                               ? engine::enumByName<NPCWeapon>(model).has_value()
                               : engine::enumByName<NPCShield>(model).has_value();
        EXPECT_TRUE(named) << entry.path().filename() << ": " << item->itemGOName;
        ++checked;
    }
    // Without this the test would pass on a folder where the loop found nothing to check.
    EXPECT_GT(checked, 0);
}

TEST(PlayerLooksTest, HeadGearHidesTheHairAndTakingItOffShowsItInTheSameFrame) {
    PortraitRoom room;
    PlayerLooks& l = *room.looks;
    // The starting state: hair shown and an empty helmet layer, which taking the helmet off must
    // bring back.
    EXPECT_TRUE(PortraitRoom::layer(l.hairSr).enabled());
    EXPECT_EQ(PortraitRoom::picture(l.helmSr), PortraitRoom::path(l.emptySprite));

    room.wear(GearKind::Head, room.item(ItemType::Helmet, "Iron Helmet"));
    EXPECT_EQ(PortraitRoom::picture(l.helmSr), PortraitRoom::path(l.ironHelm));
    EXPECT_FALSE(PortraitRoom::layer(l.hairSr).enabled());

    room.takeOff(GearKind::Head);
    EXPECT_EQ(PortraitRoom::picture(l.helmSr), PortraitRoom::path(l.emptySprite));
    EXPECT_TRUE(PortraitRoom::layer(l.hairSr).enabled());

    // Any head gear, a cap as well as a helmet, hides it; the first word found wins.
    room.wear(GearKind::Head, room.item(ItemType::Helmet, "Old Green Cap"));
    EXPECT_EQ(PortraitRoom::picture(l.helmSr), PortraitRoom::path(l.greenHat));
    EXPECT_FALSE(PortraitRoom::layer(l.hairSr).enabled());
    // Worn straight over the cap, so the new picture has to replace the old one without a
    // `takeOff` between. The name also contains "steel", yet it must give the darksteel picture
    // and not the steel one.
    room.wear(GearKind::Head, room.item(ItemType::Helmet, "Darksteel Helmet"));
    EXPECT_EQ(PortraitRoom::picture(l.helmSr), PortraitRoom::path(l.darksteelHelm));
}

// Each helmet and chest piece of the catalogue names itself so that the portrait shows it, and
// no two show the same picture; a new piece must be added here with the picture it is drawn by.
TEST(PlayerLooksTest, EveryShippedHelmetAndChestPieceShowsItsOwnPicture) {
    struct Case {
        std::string prefab;
        GearKind kind;
        ArmorType armour;
        // A pointer to a member lets the table name a `PlayerLooks` field before a room exists;
        // `l.*c.picture` later reads that field from the room's own portrait.
        engine::Sprite PlayerLooks::*picture;
    };
    const Case cases[] = {
        {"CapGreen", GearKind::Head, ArmorType::LightArmor, &PlayerLooks::greenHat},
        {"HelmetIron", GearKind::Head, ArmorType::HeavyArmor, &PlayerLooks::ironHelm},
        {"HelmetSteel", GearKind::Head, ArmorType::HeavyArmor, &PlayerLooks::steelHelm},
        {"HelmetSilver", GearKind::Head, ArmorType::HeavyArmor, &PlayerLooks::silverHelm},
        {"ClothesGreen", GearKind::Chest, ArmorType::LightArmor, &PlayerLooks::greenOutfit},
        {"ClothesRed", GearKind::Chest, ArmorType::LightArmor, &PlayerLooks::redOutfit},
        {"ArmorIron", GearKind::Chest, ArmorType::HeavyArmor, &PlayerLooks::ironArmor},
        {"ArmorSteel", GearKind::Chest, ArmorType::HeavyArmor, &PlayerLooks::steelArmor},
        {"ArmorSilver", GearKind::Chest, ArmorType::HeavyArmor, &PlayerLooks::silverArmor},
    };
    PortraitRoom room;
    PlayerLooks& l = *room.looks;

    // First pass, from the folder to the table: each shipped helmet or chest piece must have a
    // row, matched by file name without extension, so "HelmetIron.json" needs the row
    // "HelmetIron".
    std::set<std::string> listed;
    for (const Case& c : cases) {
        listed.insert(c.prefab);
    }
    ContentLoader loader(*room.engine);
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "prefabs/items")) {
        std::vector<ContentError> errors;
        const Node* made = loader.loadTemplate(entry.path(), errors);
        const Item* item = made ? made->getComponent<Item>() : nullptr;
        if (item && (item->type == ItemType::Helmet || item->type == ItemType::Chest)) {
            EXPECT_TRUE(listed.contains(entry.path().stem().string()))
                << entry.path().filename() << " is worn but not in the table";
        }
    }

    // Second pass, from the table to the portrait: each row is worn in turn, and `shown` gathers
    // the pictures seen so that a repeat is caught.
    std::set<std::string> shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        Node& piece = room.shipped(c.prefab);
        const Item& record = *piece.getComponent<Item>();
        EXPECT_EQ(gearKindOf(record.type), c.kind);
        EXPECT_EQ(record.armorType, c.armour);
        EXPECT_GT(record.powerScore, 0);
        EXPECT_TRUE(std::filesystem::exists(kContent / record.itemIcon.texture.path))
            << record.itemIcon.texture.path;

        room.wear(c.kind, piece);
        const Ref<Image>& layer = c.kind == GearKind::Head ? l.helmSr : l.armorSr;
        const std::string& picture = PortraitRoom::picture(layer);
        EXPECT_EQ(picture, PortraitRoom::path(l.*c.picture));
        // The check above compares with a field of the portrait and would hold even if that field
        // were left at the empty picture; this one rules that out.
        EXPECT_NE(picture, PortraitRoom::path(l.emptySprite));
        EXPECT_TRUE(std::filesystem::exists(kContent / picture)) << picture;
        // `insert` reports false in `second` when the path is already in the set, which means an
        // earlier piece showed the same picture.
        EXPECT_TRUE(shown.insert(picture).second) << picture << " is shown for two pieces";
        // Off again, so that a piece whose name the portrait does not read shows nothing
        // rather than the last one's picture.
        room.takeOff(c.kind);
    }
}

// A helmet clicked in its inventory slot is worn as a player wears it: the portrait shows it in
// place of the hair and the character sheet's armour figure rises by its protection; a second
// click takes it off and brings both back.
TEST(PlayerLooksTest, AHelmetPutOnFromItsSlotHidesTheHairAndRaisesTheArmour) {
    PortraitRoom room;
    PlayerLooks& l = *room.looks;
    auto* bag = gametest::must(room.scene().find("_UICanvasGame/InventoryScreen"))
                    .getComponent<WeightedInventory>();
    auto* armour =
        gametest::must(room.scene().find("_UICanvasGame/Attributes/BlockTxt")).getComponent<Text>();
    auto* skills =
        gametest::must(room.scene().find("[Player]")).getComponent<PlayerSkillsAndAttributes>();
    // `getComponent` can come back null, and all three are dereferenced below, so the test stops
    // here if one is absent.
    ASSERT_TRUE(bag && armour && skills);

    Node& helmet = room.shipped("HelmetIron");
    bag->AddItemToInventory(&helmet);
    room.step();
    Slot* slot = nullptr;
    // The bag chooses the slot, so it is found by the `Item` it holds. This comes after a frame
    // has passed since the helmet was added.
    for (const Ref<Slot>& shown : bag->itemSlots) {
        if (shown && shown->itemInSlot.get() == helmet.getComponent<Item>()) {
            slot = shown.get();
        }
    }
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(armour->text, "0");
    EXPECT_TRUE(PortraitRoom::layer(l.hairSr).enabled());

    // The click replaces `wear()` here, so the frames are stepped by hand before the portrait and
    // the text are read.
    slot->node().dispatchPointerClick({});
    room.step(2);
    EXPECT_TRUE(room.equipment->isWorn(GearKind::Head));
    EXPECT_EQ(PortraitRoom::picture(l.helmSr), PortraitRoom::path(l.ironHelm));
    EXPECT_FALSE(PortraitRoom::layer(l.hairSr).enabled());
    // The figure is the player's own `blockMOD` plus the helmet's `powerScore`, written as a whole
    // number; it must fall back to "0" once the helmet is off.
    EXPECT_EQ(armour->text,
              std::to_string(skills->blockMOD + helmet.getComponent<Item>()->powerScore));

    // The same slot is clicked again, so this relies on the helmet keeping its slot while it is
    // worn.
    slot->node().dispatchPointerClick({});
    room.step(2);
    EXPECT_FALSE(room.equipment->isWorn(GearKind::Head));
    EXPECT_EQ(PortraitRoom::picture(l.helmSr), PortraitRoom::path(l.emptySprite));
    EXPECT_TRUE(PortraitRoom::layer(l.hairSr).enabled());
    EXPECT_EQ(armour->text, "0");
}

TEST(PlayerLooksTest, WeaponsArePlacedByTheirModelNameAndAGhostModelShowsItsWeapon) {
    // `shown` is both the expected enum value and the index into `weapons`; `place` is the layer's
    // anchored position and `tilt` its turn in degrees.
    struct Case {
        std::string model;
        int shown;
        vec2 place;
        float tilt;
    };
    // Bows sit at (80, 72) turned by -15 degrees, the swords and the axe at (99, 60) turned by
    // -45. "GhostBowArden" thus gives number 23, the picture `weapons[23]` and the bow's place,
    // just as a model without the prefix would.
    const Case cases[] = {
        {"GhostSwordSilver", 1, {99, 60}, -45}, {"SwordSilver", 1, {99, 60}, -45},
        {"BowWooden", 18, {80, 72}, -15},       {"GhostBowArden", 23, {80, 72}, -15},
        {"AxeNorgarnian", 29, {99, 60}, -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // A fresh room for each row, so that place and tilt cannot be left over from the weapon
        // before.
        PortraitRoom room;
        PlayerLooks& l = *room.looks;
        room.wear(GearKind::Weapon, room.item(ItemType::Weapon, "A weapon", c.model));
        EXPECT_EQ(l.weaponInt, c.shown);
        // `weaponInt` and `weaponEquiped` hold the same choice as a number and as an enum, and
        // must change together, here and when the weapon comes off.
        EXPECT_EQ(static_cast<int>(l.weaponEquiped), c.shown);
        EXPECT_EQ(PortraitRoom::picture(l.weaponSr), PortraitRoom::path(l.weapons[c.shown]));
        const vec2 at = gametest::must(&PortraitRoom::layer(l.weaponSr).node())
                            .getComponent<RectTransform>()
                            ->anchoredPosition();
        EXPECT_NEAR(at.x, c.place.x, 1e-4);
        EXPECT_NEAR(at.y, c.place.y, 1e-4);
        EXPECT_NEAR(room.tilt(l.weaponSr), c.tilt, 1e-3);

        room.takeOff(GearKind::Weapon);
        // With nothing in hand the choice goes back to `None`, number 0, and the layer to the
        // empty picture.
        EXPECT_EQ(l.weaponEquiped, NPCWeapon::None);
        EXPECT_EQ(l.weaponInt, 0);
        EXPECT_EQ(PortraitRoom::picture(l.weaponSr), PortraitRoom::path(l.emptySprite));
    }
}

// Follows real item files from loading to picture, where the test above makes its weapons by hand.
// The slot to wear each piece in comes from the record's own type, through `gearKindOf`.
TEST(PlayerLooksTest, TheShippedSilverSwordAndShieldShowTheirPictures) {
    PortraitRoom room;
    PlayerLooks& l = *room.looks;
    std::vector<ContentError> errors;
    ContentLoader loader(*room.engine);
    for (const char* prefab :
         {"prefabs/items/SwordSilver.json", "prefabs/items/ShieldSteel.json"}) {
        Node* made = loader.loadTemplate(kContent / prefab, errors);
        ASSERT_NE(made, nullptr) << prefab;
        Node& copy = room.scene().instantiate(*made);
        const Item& record = *copy.getComponent<Item>();
        room.wear(*gearKindOf(record.type), copy);
    }
    EXPECT_EQ(l.weaponEquiped, NPCWeapon::SwordSilver);
    EXPECT_EQ(PortraitRoom::picture(l.weaponSr), PortraitRoom::path(l.weapons[1]));
    EXPECT_EQ(l.shieldEquiped, NPCShield::ShieldSteel);
    // `ShieldSteel` is number 2, so its picture is `shields[2]`; shields use the same numbering
    // scheme as weapons.
    EXPECT_EQ(l.shieldInt, 2);
    EXPECT_EQ(PortraitRoom::picture(l.shieldSr), PortraitRoom::path(l.shields[2]));
    room.takeOff(GearKind::Shield);
    EXPECT_EQ(l.shieldEquiped, NPCShield::None);
    EXPECT_EQ(l.shieldInt, 0);
    EXPECT_EQ(PortraitRoom::picture(l.shieldSr), PortraitRoom::path(l.emptySprite));
}

TEST(PlayerLooksTest, NamesTheTablesDoNotKnowLeaveTheLayersAsTheyWere) {
    PortraitRoom room;
    PlayerLooks& l = *room.looks;
    // Known pieces go on first in all four places, so that there is a picture for the unknown ones
    // to leave alone.
    room.wear(GearKind::Head, room.item(ItemType::Helmet, "Steel Helmet"));
    room.wear(GearKind::Chest, room.item(ItemType::Chest, "Elven Armor"));
    room.wear(GearKind::Weapon, room.item(ItemType::Weapon, "Mace", "MaceIron"));
    room.wear(GearKind::Shield, room.item(ItemType::Shield, "Shield", "ShieldElven"));

    // Each of these replaces a known piece without a `takeOff`, since taking it off would clear
    // the layer. "steel armor" fails on its lower case alone: the layer keeps the elven armour.
    room.wear(GearKind::Head, room.item(ItemType::Helmet, "Straw Hat"));
    room.wear(GearKind::Chest, room.item(ItemType::Chest, "steel armor"));
    room.wear(GearKind::Weapon, room.item(ItemType::Weapon, "Broom", "Broom"));
    room.wear(GearKind::Shield, room.item(ItemType::Shield, "Lid", "PotLid"));
    EXPECT_EQ(PortraitRoom::picture(l.helmSr), PortraitRoom::path(l.steelHelm));
    // The hair follows whether head gear is worn, not whether its name is known, so it stays
    // hidden under the straw hat.
    EXPECT_FALSE(PortraitRoom::layer(l.hairSr).enabled());
    EXPECT_EQ(PortraitRoom::picture(l.armorSr), PortraitRoom::path(l.elvenArmor));
    // `MaceIron` is weapon 6 and `ShieldElven` shield 4; the enum values stay with the pictures,
    // though other pieces are now worn.
    EXPECT_EQ(PortraitRoom::picture(l.weaponSr), PortraitRoom::path(l.weapons[6]));
    EXPECT_EQ(l.weaponEquiped, NPCWeapon::MaceIron);
    EXPECT_EQ(PortraitRoom::picture(l.shieldSr), PortraitRoom::path(l.shields[4]));
    EXPECT_EQ(l.shieldEquiped, NPCShield::ShieldElven);

    // Taking a piece off clears its layer even when the portrait did not know its name.
    room.takeOff(GearKind::Chest);
    EXPECT_EQ(PortraitRoom::picture(l.armorSr), PortraitRoom::path(l.emptySprite));
}

TEST(PlayerLooksTest, ClothesAreReadByTheFirstWordFoundInTheirName) {
    PortraitRoom room;
    PlayerLooks& l = *room.looks;
    // The second name holds "Clothes" as well as "Coat", and the coat's picture is the one to
    // show. "Darksteel Armor" likewise must not be read as steel.
    const std::pair<std::string, engine::Sprite PlayerLooks::*> cases[] = {
        {"Green Clothes", &PlayerLooks::greenOutfit},
        {"Red Coat of the Red Clothes guild", &PlayerLooks::coatDark},
        {"Black Robe", &PlayerLooks::robeBlack},
        {"Monk Robe", &PlayerLooks::lungumRobe},
        {"Darksteel Armor", &PlayerLooks::darksteelArmor},
        {"Iron Armor", &PlayerLooks::ironArmor},
    };
    for (const auto& [name, picture] : cases) {
        // Pieces are worn one over another; a name that was not read would leave the picture of
        // the row before and so fail the check, as long as the two pictures differ.
        room.wear(GearKind::Chest, room.item(ItemType::Chest, name));
        EXPECT_EQ(PortraitRoom::picture(l.armorSr), PortraitRoom::path(l.*picture)) << name;
    }
}

TEST(PlayerLooksTest, TheBodyFollowsRaceAndGenderAndOtherRacesLeaveIt) {
    PortraitRoom room;
    PlayerLooks& l = *room.looks;
    struct Case {
        CharacterRace race;
        CharacterGender gender;
        engine::Sprite PlayerLooks::*body;
    };
    // The order of the last row matters: it leaves the female Koronian body in place for the check
    // after the loop.
    const Case cases[] = {
        {CharacterRace::Elinian, CharacterGender::Male, &PlayerLooks::elinianBase},
        {CharacterRace::Elinian, CharacterGender::Female, &PlayerLooks::elinianFBase},
        {CharacterRace::Ariyan, CharacterGender::Female, &PlayerLooks::arianFBase},
        {CharacterRace::Sintarian, CharacterGender::Male, &PlayerLooks::sintarianBase},
        {CharacterRace::Elevirian, CharacterGender::Female, &PlayerLooks::elevirianFBase},
        {CharacterRace::Koronian, CharacterGender::Male, &PlayerLooks::koronianBase},
        {CharacterRace::Koronian, CharacterGender::Female, &PlayerLooks::koronianFBase},
    };
    for (const Case& c : cases) {
        room.stats->playerRace = c.race;
        room.stats->playerGender = c.gender;
        room.step();
        EXPECT_EQ(PortraitRoom::picture(l.baseSr), PortraitRoom::path(l.*c.body))
            << static_cast<int>(c.race) << " " << static_cast<int>(c.gender);
    }
    // The gender changes along with the race, so a portrait that followed gender alone would
    // switch to `koronianBase`. The body staying at `koronianFBase` shows that a race without a
    // picture changes nothing.
    room.stats->playerRace = CharacterRace::Skeleton;
    room.stats->playerGender = CharacterGender::Male;
    room.step();
    EXPECT_EQ(PortraitRoom::picture(l.baseSr), PortraitRoom::path(l.koronianFBase));
}

TEST(PlayerLooksTest, HairAndBeardFollowTheirStylesInTheHairColour) {
    PortraitRoom room;
    PlayerLooks& l = *room.looks;
    room.stats->playerHair = NPCHair::PonytailHair;
    room.stats->playerBeard = NPCFacialHair::MoustacheNSideburns;
    room.stats->playerHairColor = Color(0.6f, 0.3f, 0.1f, 1);
    room.step();
    EXPECT_EQ(PortraitRoom::picture(l.hairSr), PortraitRoom::path(l.ponytailHair));
    EXPECT_EQ(PortraitRoom::picture(l.beardSr), PortraitRoom::path(l.moustacheSideburns));
    // One colour from the stats tints both layers, as there is no separate beard colour here.
    EXPECT_EQ(PortraitRoom::layer(l.hairSr).color, Color(0.6f, 0.3f, 0.1f, 1));
    EXPECT_EQ(PortraitRoom::layer(l.beardSr).color, Color(0.6f, 0.3f, 0.1f, 1));

    // No style leaves the hair as it was and takes the beard off.
    room.stats->playerHair = NPCHair::None;
    room.stats->playerBeard = NPCFacialHair::None;
    room.stats->playerHairColor = Color(0.1f, 0.1f, 0.1f, 1);
    room.step();
    EXPECT_EQ(PortraitRoom::picture(l.hairSr), PortraitRoom::path(l.ponytailHair));
    EXPECT_EQ(PortraitRoom::picture(l.beardSr), PortraitRoom::path(l.emptySprite));
    // The hair layer takes the new colour even though its style, and so its picture, stayed as it
    // was.
    EXPECT_EQ(PortraitRoom::layer(l.hairSr).color, Color(0.1f, 0.1f, 0.1f, 1));
}

TEST(PlayerLooksTest, ThePortraitIsDrawnAgainOnlyWhenSomethingItShowsChanged) {
    PortraitRoom room;
    PlayerLooks& l = *room.looks;
    // The room's constructor has already stepped a frame, so the first drawing is part of this
    // count and the checks below measure only what comes after.
    const int first = l.refreshes();
    room.step(30);
    // Thirty frames with nothing changed must add no drawing.
    EXPECT_EQ(l.refreshes(), first);

    Node& helmet = room.item(ItemType::Helmet, "Iron Helmet");
    room.wear(GearKind::Head, helmet);
    // Making the helmet and wearing it adds one drawing in all, not one for the helmet's picture
    // and another for the hidden hair.
    EXPECT_EQ(l.refreshes(), first + 1);
    // A renamed piece reads anew.
    helmet.getComponent<Item>()->itemName = "Elven Helmet";
    room.step();
    EXPECT_EQ(PortraitRoom::picture(l.helmSr), PortraitRoom::path(l.elvenHelm));
    room.stats->playerHairColor = Color(1, 0, 0, 1);
    room.step(10);
    // One drawing each for the helmet, its new name and the hair colour makes three. Ten frames
    // pass after the colour change, so a portrait that kept redrawing would overshoot this count.
    EXPECT_EQ(l.refreshes(), first + 3);
    EXPECT_EQ(PortraitRoom::layer(l.hairSr).color, Color(1, 0, 0, 1));
}

} // namespace
} // namespace playertest
