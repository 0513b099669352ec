/*
 * Checks the line of text over an NPC's head and the sign that turns toward the view, by placing
 * nodes, stepping frames and reading the components back. The talk tests spawn an NPC and reach
 * its text nodes through talkerOf; the billboard tests need only a bare node carrying the
 * component. Distances decide the outcomes, so each position is picked to fall on a known side of
 * a limit. The billboard loops destroy their nodes and step once more, so that no case meets the
 * signs or cameras of the one before.
 */
#include "engine/graphics/Camera.h"
#include "engine/graphics/TextMesh.h"
#include "game/effects/BilboardLookAt.h"
#include "game/npc/NPCOverheadTalker.h"
#include "tests/game/npc/NpcFixture.h"

#include <gtest/gtest.h>

namespace npctest {
namespace {

struct Talker {
    NPCOverheadTalker* talker;
    TextMesh* text;
    TextMesh* outline;
};

Talker talkerOf(const Npc& npc) {
    Node& text = gametest::must(npc.node->findChild("Overhead/Text"));
    return {text.getComponent<NPCOverheadTalker>(), text.getComponent<TextMesh>(),
            gametest::must(text.findChild("Outline")).getComponent<TextMesh>()};
}

TEST_F(NpcFixture, ALineGivenFarAwayShowsOnceThePlayerComesWithinTen) {
    Npc npc = spawnGuard("Merchant", {0, 0, 12}, NPCFaction::Merchants);
    npc.node->getComponent<SphereCollider>()->setEnabled(false);
    const Talker t = talkerOf(npc);
    step();
    // The literal holds a backslash and an n as two characters; the talker has to turn them into
    // one real line break, which the expected text below contains.
    t.talker->NpcTalk("Fresh bread!\\nCheap!");
    step();
    EXPECT_EQ(t.text->text, "Fresh bread!\nCheap!");
    EXPECT_FALSE(t.text->visible);
    EXPECT_FALSE(t.outline->visible);
    EXPECT_FALSE(t.talker->outlineTurner);

    // From z 4 to the NPC at z 12 is 8 units, inside the ten.
    player->setPosition({0, 0, 4});
    step();
    EXPECT_TRUE(t.text->visible);
    EXPECT_TRUE(t.outline->visible);
    EXPECT_TRUE(t.talker->outlineTurner);

    // Five seconds on the line is gone.
    run(5.1f);
    EXPECT_EQ(t.text->text, "");
    EXPECT_EQ(t.talker->textToShow, "");
}

TEST_F(NpcFixture, ABeastHasNoOverheadText) {
    Npc npc = spawnGuard("Beast_Wolf", {0, 0, 5}, NPCFaction::Animal);
    step();
    EXPECT_FALSE(gametest::must(npc.node->findChild("Overhead/Text")).activeSelf());
}

TEST_F(NpcFixture, TheBillboardTurnsOnlyAboutItsUpAxisAndOnlyWithinSixty) {
    struct Case {
        float distance;
        bool turns;
    };
    for (const Case c : {Case{30, true}, Case{59.5f, true}, Case{60.5f, false}}) {
        SCOPED_TRACE(testing::Message() << c.distance);
        Node& sign = scene().createNode("Sign");
        sign.setPosition({c.distance, 1.6f, 0});
        // The pitch of 10 must survive the turn, and the yaw of 0 is what a sign out of range
        // still shows.
        sign.setEulerAngles({10, 0, 0});
        sign.addComponent<BilboardLookAt>();
        step();
        const vec3 angles = sign.eulerAngles();
        EXPECT_NEAR(angles.x, 10, 1e-3f);
        // Facing the camera at the origin means looking along -x: a yaw of 270.
        EXPECT_NEAR(angles.y, c.turns ? 270.0f : 0.0f, 1e-2f);
        sign.destroy();
        step();
    }
}

// With exactly one view on, the sign turns to it: yaw 0 looks along +z to the editor camera, 270
// along -x to the player's. With both or neither on, it keeps its yaw. Starting from 90, which
// faces neither camera, makes "left alone" distinct from both turns.
TEST_F(NpcFixture, WithAnEditorCameraTheBillboardFacesWhicheverViewIsTheOnlyOneOn) {
    struct Case {
        bool playerActive;
        bool editorOn;
        float yaw; // 90: left as it was
    };
    // The editor camera stands 10 units along +z of the sign, the player's 10 along -x.
    for (const Case c : {Case{false, true, 0}, Case{true, true, 90}, Case{true, false, 270},
                         Case{false, false, 90}}) {
        SCOPED_TRACE(testing::Message() << c.playerActive << c.editorOn);
        Node& editor = scene().createNode("_EditorCamera");
        editor.setPosition({10, 1.6f, 10});
        editor.addComponent<Camera>().setEnabled(c.editorOn);
        Node& sign = scene().createNode("Sign");
        sign.setPosition({10, 1.6f, 0});
        sign.setEulerAngles({0, 90, 0});
        sign.addComponent<BilboardLookAt>();
        step();
        player->setActive(c.playerActive);
        // The step above ran with the player active and may have turned the sign. Without this
        // reset the case with both views off would read 270 from that earlier frame instead of 90.
        sign.setEulerAngles({0, 90, 0});
        step();
        EXPECT_NEAR(sign.eulerAngles().y, c.yaw, 1e-2f);
        player->setActive(true);
        sign.destroy();
        editor.destroy();
        step();
    }
}

} // namespace
} // namespace npctest
