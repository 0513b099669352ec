#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/SpriteRenderer.h"
#include "game/app/GameEngine.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCOutfiter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using game::NPC;
using game::NPCOutfiter;

struct ShippedScene {
    const char* name;
    bool holdsNpcs;
};

// What one layer should show: nothing for a look that wears nothing, else the shared sheet of
// the record's look (a picture set on one NPC's outfiter would not be the record's look).
void expectShows(const engine::SpriteRenderer* layer, bool wearsNothing,
                 const engine::Sprite* sheet, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(layer) << "the outfiter has no layer for it";
    const bool shown = layer->visible && layer->node().activeInHierarchy();
    EXPECT_EQ(shown, !wearsNothing);
    if (wearsNothing) {
        return;
    }
    ASSERT_TRUE(sheet) << "the record's look has no picture";
    EXPECT_EQ(layer->sprite.texture.path, sheet->texture.path);
}

class ShippedNpcLooks : public ::testing::TestWithParam<ShippedScene> {};

// Every NPC of a shipped scene, once it has been drawn, shows on each layer the look its
// record states: its outfiter draws its own record, and no override of a layer's picture or of
// a layer's node disagrees with it.
TEST_P(ShippedNpcLooks, EveryNpcShowsItsRecord) {
    const std::filesystem::path content = std::filesystem::path(NC_SOURCE_DIR) / "content";
    game::GameEngineOptions options{.engine = {.contentRoot = content, .echoLog = false},
                                    .navigation = false};
    const std::unique_ptr<engine::Engine> made = game::makeGameEngine(options);
    engine::Engine& engine = *made;
    ASSERT_TRUE(engine.scenes().loadBuildList());
    ASSERT_TRUE(engine.scenes().loadNow(GetParam().name).empty());
    for (int frame = 0; frame < 3; ++frame) {
        engine.step(1.0f / 60);
    }

    const NPCOutfiter sheets; // the shared sheet of every look
    const std::vector<NPC*> npcs = engine.scene().findComponents<NPC>();
    EXPECT_EQ(!npcs.empty(), GetParam().holdsNpcs);
    for (const NPC* npc : npcs) {
        const std::string name = npc->node().name();
        SCOPED_TRACE(name);
        const auto* outfiter = npc->getComponent<NPCOutfiter>();
        ASSERT_TRUE(outfiter) << "no outfiter draws it";
        EXPECT_EQ(outfiter->npc.get(), npc) << "its outfiter draws another record";
        expectShows(outfiter->baseSr.get(), false, sheets.bodyFor(npc->race, npc->gender), "body");
        expectShows(outfiter->hairSr.get(), npc->hair == game::NPCHair::None,
                    sheets.hairFor(npc->hair), "hair");
        expectShows(outfiter->facialHairSr.get(), npc->facialHair == game::NPCFacialHair::None,
                    sheets.facialHairFor(npc->facialHair), "facial hair");
        expectShows(outfiter->helmetSr.get(), npc->helmetHat == game::NPCHelmet::None,
                    sheets.headwearFor(npc->helmetHat), "headwear");
        expectShows(outfiter->outfirSr.get(), npc->outfit == game::NPCOutfit::None,
                    sheets.outfitFor(npc->outfit), "outfit");
        expectShows(outfiter->weaponSr.get(), npc->weapon == game::NPCWeapon::None,
                    sheets.weaponFor(npc->weapon), "weapon");
        expectShows(outfiter->shieldSr.get(), npc->shield == game::NPCShield::None,
                    sheets.shieldFor(npc->shield), "shield");
        for (const engine::SpriteRenderer* tinted :
             {outfiter->hairSr.get(), outfiter->facialHairSr.get()}) {
            if (tinted) {
                EXPECT_EQ(tinted->color, npc->hairColor) << "hair not tinted with the record's";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, ShippedNpcLooks,
                         ::testing::Values(ShippedScene{"arena", true}, ShippedScene{"crowd", true},
                                           ShippedScene{"figures", false},
                                           ShippedScene{"chapter1", true},
                                           ShippedScene{"chapter2", true},
                                           ShippedScene{"sandbox", false},
                                           ShippedScene{"widgets", false}),
                         [](const auto& scene) { return std::string(scene.param.name); });

} // namespace
