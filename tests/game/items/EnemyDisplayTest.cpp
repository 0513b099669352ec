#include "engine/ui/RectTransform.h"
#include "game/items/Health_NPC_UI.h"
#include "game/items/TargetTpNpcUi.h"
#include "game/ui/ScaleUIdistance.h"
#include "tests/game/items/ItemScene.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

const engine::Camera& cameraAt(const ItemScene& level, const std::string& path) {
    if (auto* camera = level.find(path).getComponent<engine::Camera>()) {
        return *camera;
    }
    throw std::runtime_error(path + " has no camera");
}

engine::vec2 onScreen(const engine::Camera& camera, const engine::vec3& world) {
    const engine::vec3 seen = camera.worldToScreenPoint(world);
    return {seen.x, seen.y};
}

// The health panel and the third-person marker follow the NPC they are given, as the view in
// use sees the point above its head; the marker moves only in the third-person view.
TEST(EnemyDisplayTest, PanelAndMarkerArePinnedOverTheNpcByTheViewInUse) {
    struct Case {
        bool thirdPerson;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.thirdPerson ? "third person" : "first person");
        ItemScene level;
        Node& npc = level.scene().createNode("Bandit");
        npc.setPosition({0.5f, 0, 6});
        Node& panelNode = level.find("_UICanvasGame/HealthStaminaMana/Health_NPC_01");
        Node& markerNode = level.find("_UICanvasGame/HealthStaminaMana/TargetTp");
        panelNode.setActive(true);
        markerNode.setActive(true);
        auto& panel = *panelNode.getComponent<game::Health_NPC_UI>();
        auto& marker = *markerNode.getComponent<game::TargetTpNpcUi>();
        panel.objectPointedAt = &npc;
        marker.objectPointedAt = &npc;
        marker.positionOffset = 0.95f;
        const engine::vec2 markerBefore =
            markerNode.getComponent<engine::RectTransform>()->screenPosition();
        if (c.thirdPerson) {
            level.thirdPerson->TpChangeButtonOn();
        }
        level.step();

        const auto& fp = cameraAt(level, "[Player]/FPCameraGO/FPCamera");
        const auto& tp = cameraAt(level, "[Player]/FPCameraGO/TPRoot/TPCamera/TpCamItself");
        const engine::vec2 panelAt =
            panelNode.getComponent<engine::RectTransform>()->screenPosition();
        const engine::vec2 wantedPanel = onScreen(c.thirdPerson ? tp : fp, {0.5f, 2, 6});
        // The point is in the view, off the screen's corner.
        ASSERT_GT(wantedPanel.x, 0);
        ASSERT_GT(wantedPanel.y, 0);
        EXPECT_NEAR(panelAt.x, wantedPanel.x, 0.01f);
        EXPECT_NEAR(panelAt.y, wantedPanel.y, 0.01f);
        const engine::vec2 markerAt =
            markerNode.getComponent<engine::RectTransform>()->screenPosition();
        const engine::vec2 wantedMarker =
            c.thirdPerson ? onScreen(tp, {0.5f, 0.95f, 6}) : markerBefore;
        EXPECT_NEAR(markerAt.x, wantedMarker.x, 0.01f);
        EXPECT_NEAR(markerAt.y, wantedMarker.y, 0.01f);
    }
}

// A label 10 units from the first-person camera (60 degrees) is scaled to 0.06 and faces away
// from the camera; in the third-person view it keeps what it had.
TEST(EnemyDisplayTest, AFloatingLabelKeepsItsSizeOnScreen) {
    ItemScene level;
    Node& label = level.scene().createNode("Target");
    label.setPosition({0, 1.6f, 10});
    label.addComponent<game::ScaleUIdistance>();
    level.step();
    EXPECT_NEAR(label.localScale().x, 0.06f, 1e-5f);
    EXPECT_NEAR(label.localScale().y, 0.06f, 1e-5f);
    EXPECT_NEAR(label.forward().z, 1, 1e-5f);

    level.thirdPerson->TpChangeButtonOn();
    label.setPosition({0, 1.6f, 20});
    level.step();
    EXPECT_NEAR(label.localScale().x, 0.06f, 1e-5f);
}

} // namespace
} // namespace itemtest
