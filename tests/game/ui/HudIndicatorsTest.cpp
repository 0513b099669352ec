#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameEngine.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/items/Interact.h"
#include "game/items/UIAttributesDisplay.h"
#include "game/player/TP_PlayerScript.h"
#include "game/ui/HealthTextDisable.h"
#include "game/ui/ScaleUIdistance.h"
#include "game/ui/ShowMessage.h"
#include "game/ui/UICrosshairChanger.h"
#include "game/ui/UIManager.h"
#include "tests/game/support/LevelBuilding.h"
#include "tests/game/ui/ChapterOne.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace engine;
using game::CrosshairState;
using game::HudPart;
using gametest::must;

using uitest::kFrame;
using uitest::need;

// Chapter I's game canvas: the message line and the crosshair as the player sees them.
struct ChapterCanvas : uitest::ChapterOne {
    Node& canvas = must(level.canvas());
};

struct MessageLine : ChapterCanvas {
    game::ShowMessage& line = need(canvas.getComponentInChildren<game::ShowMessage>(true));
    const Text& text = need(line.getComponent<Text>());
};

TEST_F(MessageLine, ALineStaysFiveSecondsOfGameTimeThenTheLineIsEmpty) {
    line.SendTheMessage("I do not have any arrows left.");
    play(4.9f);
    EXPECT_EQ(text.text, "I do not have any arrows left.");
    play(0.2f);
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(line.message(), "");
}

TEST_F(MessageLine, DuringThePauseTheLineStaysOnScreen) {
    line.SendTheMessage("You feel stronger!");
    play(1);
    engine->time().setTimeScale(game::UIManager::kPausedTimeScale);
    play(60);
    EXPECT_EQ(text.text, "You feel stronger!");
    engine->time().setTimeScale(1);
    play(4.1f);
    EXPECT_EQ(text.text, "");
}

// A new line takes the old one's place and its time: it lives only for what was left.
TEST_F(MessageLine, AReplacingLineLivesOnlyForWhatWasLeftOfTheFiveSeconds) {
    line.SendTheMessage("Inventory is full, I can not carry any more.");
    play(3);
    line.SendTheMessage("Courier hands you the Iron Sword.");
    play(1.9f);
    EXPECT_EQ(text.text, "Courier hands you the Iron Sword.");
    play(0.2f);
    EXPECT_EQ(text.text, "");
    // The next line counts a whole five seconds again.
    line.SendTheMessage("You feel stronger!");
    play(4.9f);
    EXPECT_EQ(text.text, "You feel stronger!");
}

TEST_F(ChapterCanvas, AMessageLineWithoutItsTextSaysSoAndShowsNothing) {
    Node& bare = engine->scene().createNode("BareLine", &canvas);
    auto& line = bare.addComponent<game::ShowMessage>();
    play(kFrame);
    EXPECT_TRUE(
        engine->log().hasLine("You forgot to set Text variable for in game message system."));
    line.SendTheMessage("I do not have any arrows left.");
    play(kFrame);
    EXPECT_EQ(line.message(), "I do not have any arrows left.");
}

struct Crosshair : ChapterCanvas {
    game::UICrosshairChanger& changer =
        need(must(level.hud(HudPart::Crosshair)).getComponent<game::UICrosshairChanger>());
    const Image& image = need(changer.getComponent<Image>());

    const std::string& picture() const { return image.sprite.texture.path; }
};

TEST_F(Crosshair, EachStateShowsItsPictureAndACrimeTurnsItPureRed) {
    struct Case {
        CrosshairState state;
        std::string picture;
    };
    const Case cases[] = {
        {CrosshairState::Normal, "sprites/crosshair_normal.png"},
        {CrosshairState::Talk, "sprites/crosshair_talk.png"},
        {CrosshairState::Open, "sprites/crosshair_open.png"},
        {CrosshairState::Loot, "sprites/crosshair_loot.png"},
        {CrosshairState::Mount, "sprites/crosshair_mount.png"},
        {CrosshairState::Read, "sprites/crosshair_read.png"},
        {CrosshairState::Info, "sprites/crosshair_info.png"},
    };
    for (const Case& c : cases) {
        for (const bool crime : {false, true}) {
            SCOPED_TRACE(c.picture + (crime ? " during a crime" : ""));
            changer.crosshairState = c.state;
            changer.commitCrime = crime;
            play(kFrame);
            EXPECT_EQ(picture(), c.picture);
            EXPECT_EQ(image.color, crime ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1));
        }
    }
}

TEST_F(Crosshair, AStateOutsideTheEnumerationKeepsThePicture) {
    changer.crosshairState = CrosshairState::Read;
    play(kFrame);
    changer.crosshairState = static_cast<CrosshairState>(7);
    play(kFrame);
    EXPECT_EQ(picture(), "sprites/crosshair_read.png");
    EXPECT_EQ(image.color, Color(1, 1, 1, 1));
}

// The shipped damage number floats up and, at its animation's end, hides itself and clears the
// display's flag; shown again, it floats from the start.
TEST_F(ChapterCanvas, TheDamageNumberFloatsUpAndItsAnimationsEndHidesIt) {
    Node& number = must(level.hud(HudPart::NpcDamageText));
    auto& display = need(canvas.getComponentInChildren<game::UIAttributesDisplay>(true));
    ASSERT_NE(number.getComponent<game::HealthTextDisable>(), nullptr);
    // The player's reach hides the enemy display while no NPC is in sight; here none is.
    need(level.onPlayer<game::Interact>()).setEnabled(false);
    for (int shown = 0; shown < 2; ++shown) {
        number.setActive(false);
        play(kFrame);
        number.setActive(true);
        display.damageShow = true;
        play(0.45f);
        EXPECT_TRUE(number.activeSelf());
        EXPECT_GT(number.localPosition().y, 35.0f) << "it floats up";
        play(0.5f);
        EXPECT_FALSE(number.activeSelf()) << "shown " << shown;
        EXPECT_FALSE(display.damageShow);
    }
}

// A level of the label's own: the player with its first-person camera and its third-person
// view, and a label floating away from the camera.
struct FloatingLabel : ::testing::Test {
    std::unique_ptr<Engine> engine = game::makeGameEngine({.engine = {.echoLog = false}});
    Scene& scene = engine->scene();
    Node& manager = scene.createNode(std::string(game::paths::kGameManager));
    Node& player = scene.createNode(std::string(game::paths::kPlayer));
    Node& eye = gametest::childAt(scene, player, std::string(game::paths::kFpCamera));
    Camera& camera = eye.addComponent<Camera>();
    game::TP_PlayerScript& view = player.addComponent<game::TP_PlayerScript>();
    Node& label = scene.createNode("Label");
    game::ScaleUIdistance* scaler = nullptr;

    FloatingLabel() {
        manager.addComponent<game::Level>();
        // Only its view flag matters here.
        view.setEnabled(false);
        camera.fieldOfView = 60;
        eye.setPosition(vec3(1, 2, 3));
        label.setPosition(vec3(7, 2, 11)); // 10 units away
        scaler = &label.addComponent<game::ScaleUIdistance>();
        engine->step(kFrame);
    }
};

TEST_F(FloatingLabel, TenUnitsAwayWithSixtyDegreesTheDefaultSizeScalesItToSixHundredths) {
    EXPECT_NEAR(label.localScale().x, 0.06f, 1e-6f);
    EXPECT_EQ(label.localScale().x, label.localScale().y);
    EXPECT_EQ(label.localScale().x, label.localScale().z);
    // It looks the way the camera looks at it, so its front is read by the camera.
    const vec3 away = glm::normalize(label.position() - eye.position());
    EXPECT_NEAR(glm::dot(label.forward(), away), 1.0f, 1e-5f);
}

TEST_F(FloatingLabel, InTheThirdPersonViewItKeepsTheScaleAndTurnItHad) {
    const vec3 scale = label.localScale();
    const vec3 facing = label.forward();
    view.isTpMode = true;
    label.setPosition(vec3(-15, 2, 3));
    engine->step(kFrame);
    EXPECT_EQ(label.localScale(), scale);
    EXPECT_NEAR(glm::dot(label.forward(), facing), 1.0f, 1e-6f);
    // Back in first person it follows the camera again.
    view.isTpMode = false;
    engine->step(kFrame);
    EXPECT_NEAR(label.localScale().x, 16 * 0.0001f * 60, 1e-6f);
}

} // namespace
