#include "game/items/Usable.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/Level.h"
#include "game/player/FirstPersonCameraLook.h"
#include "game/ui/UICrosshairChanger.h"
#include "tests/game/ui/ChapterOne.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::vec3;
using game::CrosshairState;
using uitest::need;

// Chapter I as shipped, the player set down where the test wants and turned to look level at a
// node.
struct Reach : uitest::ChapterOne {
    Node& player = need(level.player());
    game::UICrosshairChanger& crosshair =
        need(need(level.hud(game::HudPart::Crosshair)).getComponent<game::UICrosshairChanger>());

    void standAndFace(const vec3& at, const vec3& towards) {
        player.setPosition(at);
        vec3 ahead = towards - at;
        ahead.y = 0;
        player.setRotation(engine::lookRotation(glm::normalize(ahead)));
        need(player.getComponent<game::FirstPersonCameraLook>()).followBody();
        play(0.1f);
    }
};

// What the crosshair shows follows what the view meets: the house door's leaf in reach shows
// "Open"; a thing too far, or nothing, the plain cross; a usable thing of another kind, its own.
TEST_F(Reach, TheCrosshairShowsWhatIsAimedAtWithinItsReach) {
    Node& leaf = need(engine->scene().find("House/Shell/OutsideDoor/Hinge/Leaf"));
    const vec3 door = leaf.position();
    const vec3 outside = door + vec3(1.6f, 0, 0) - vec3(0, door.y - 0.05f, 0);
    standAndFace(outside, door);
    EXPECT_EQ(crosshair.crosshairState, CrosshairState::Open);

    standAndFace(outside, outside + vec3(1, 0, 0));
    EXPECT_EQ(crosshair.crosshairState, CrosshairState::Normal) << "looking away";

    standAndFace(door + vec3(4.5f, 0, 0) - vec3(0, door.y - 0.05f, 0), door);
    EXPECT_EQ(crosshair.crosshairState, CrosshairState::Normal) << "beyond the door's reach";

    // A crate made a usable chest: its own picture while in reach.
    Node& crate = need(engine->scene().find("World/Crates/Crate (2)"));
    auto& chest = crate.addComponent<game::Usable>();
    chest.crosshair = CrosshairState::Loot;
    standAndFace(crate.position() + vec3(0, 0, -1.6f) - vec3(0, crate.position().y - 0.05f, 0),
                 crate.position());
    EXPECT_EQ(crosshair.crosshairState, CrosshairState::Loot);
    chest.setEnabled(false);
    play(0.1f);
    EXPECT_EQ(crosshair.crosshairState, CrosshairState::Normal) << "a switched-off usable";
}

} // namespace
