/*
 * Checks what the armoury leaves outside its own screen: the weapon put in the hand, the pieces
 * that write coins and unlocks to the store, the spinning model, and the refusal of broken
 * content. ArmouryLevel owns an engine and loads the level scene into it; a test stores the values
 * it needs first, then calls load(), which also runs a frame so that the behaviours have acted
 * before anything is read. Tests that loop over cases build a new engine for each, so no stored
 * value or node passes from one case to the next.
 */
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/settings/Settings.h"
#include "game/app/GameEngine.h"
#include "game/armoury/LoadItem.h"
#include "game/armoury/ViewItem.h"
#include "game/core/StoredKeys.h"
#include "game/items/PickupItem.h"
#include "tests/game/support/LevelBuilding.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace game;

const std::filesystem::path kContent = std::filesystem::path(NC_SOURCE_DIR) / "content";

// A level holding what the armoury leaves in levels: the chosen weapon placed in the hand, a
// coin, a key that adds coins and a shrine that opens an entry.
struct ArmouryLevel {
    std::unique_ptr<Engine> engine = makeGameEngine(
        {.engine = {.contentRoot = kContent, .echoLog = false}, .navigation = false});
    // Bound from engine, so it must stay declared after it: members are initialised in the order
    // they are declared.
    Settings& store = engine->settings();

    // A failed ASSERT leaves load() but not the calling test. Values that count at the first frame
    // must be stored before this call, because that frame runs here.
    void load() {
        const SceneLoadResult loaded =
            ContentLoader(*engine).loadScene(gametest::fixture("armoury-level"));
        ASSERT_TRUE(loaded.ok()) << loaded.errors.front().text();
        step();
    }
    void step() { engine->step(0.02f); }
    Node& node(const char* path) { return gametest::must(engine->scene().find(path)); }
};

// Joins the test base with the level, so a test can use store, load() and node() directly.
// GoogleTest builds a new one for each test.
struct ArmouryLevelTest : ::testing::Test, ArmouryLevel {};

// A stored 1 gives the steel sword and 0 the iron one, while 7 lies past the end of the list and
// gives the silver one instead of failing.
TEST_F(ArmouryLevelTest, TheChosenWeaponIsPlacedInTheHandAndAChoiceOutOfRangeIsHeldToTheList) {
    for (const auto& [stored, expected] :
         {std::pair{1, "SwordSteel(Clone)"}, std::pair{7, "SwordSilver(Clone)"},
          std::pair{0, "SwordIron(Clone)"}}) {
        ArmouryLevel level;
        // Stored before load(), whose frame does the placing; a later change would not be what the
        // placed weapon was chosen by.
        level.store.setInt(keys::selectedItem(0), stored);
        level.load();
        auto* placing = level.node("Hand").getComponent<LoadItem>();
        ASSERT_TRUE(placing);
        Node& placed = gametest::must(placing->placed());
        EXPECT_EQ(placed.name(), expected) << stored;
        EXPECT_EQ(placed.parent(), &level.node("Hand"));
        // Place and turn are compared within a tolerance, since they are floats that may have
        // passed through the parent's transform.
        EXPECT_LT(glm::distance(placed.position(), vec3(1, 2, 3)), 1e-5f);
        EXPECT_LT(glm::distance(placed.eulerAngles(), vec3(0, 90, 0)), 1e-3f);
    }
}

// The coin is worth 2 and is entered twice, yet 1.5 becomes 3.5 and not 5.5. The checks on the
// store come before the next frame, so the gain must be written at the trigger itself; the nodes
// are looked for after it, when they must be gone.
TEST_F(ArmouryLevelTest, CoinsAndUnlocksAreTakenOnceAndGo) {
    store.setFloat(keys::kCoins, 1.5f);
    load();
    Node& coin = node("Coin");
    Node& shrine = node("Shrine");
    Node& player = engine->scene().createNode("Player");
    coin.dispatchTriggerEnter(player);
    coin.dispatchTriggerEnter(player); // a second collider in the same frame
    shrine.dispatchTriggerEnter(player);
    EXPECT_FLOAT_EQ(store.getFloat(keys::kCoins), 3.5f);
    EXPECT_EQ(store.getInt("relic1"), 1);
    step();
    EXPECT_EQ(engine->scene().find("Coin"), nullptr);
    EXPECT_EQ(engine->scene().find("Shrine"), nullptr);

    // The key is down for one frame and up for the next, and the balance rises by 10 once, from
    // 3.5 to 13.5.
    Input& input = *engine->service<Input>();
    input.pressKey(Key::F5);
    step();
    input.releaseKey(Key::F5);
    step();
    EXPECT_FLOAT_EQ(store.getFloat(keys::kCoins), 13.5f);
}

// The shown model spins on its own by its sensitivity each frame, and follows a drag instead while
// the pointer is held.
TEST_F(ArmouryLevelTest, TheShownModelSpinsAloneAndFollowsADrag) {
    for (const bool counterclockwise : {false, true}) {
        ArmouryLevel level;
        Node& model = level.engine->scene().createNode("Model");
        auto& view = model.addComponent<ViewItem>();
        // The spin is counted per frame, not per second: two frames at 2 degrees make 4, or -4
        // when counterclockwise.
        view.sensitivity = 2;
        view.counterclockwise = counterclockwise;
        level.step();
        level.step();
        // The turn about the forward axis, from -180 to 180 degrees.
        const auto turned = [&model] { return std::remainder(model.localEulerAngles().z, 360.0f); };
        const float spun = turned();
        EXPECT_NEAR(spun, counterclockwise ? -4 : 4, 1e-3f) << counterclockwise;

        Input& input = *level.engine->service<Input>();
        // This frame holds the button with the pointer still, which gives the drag a starting
        // point. It must add no turn of its own, or the sum below would be off.
        input.movePointer({100, 100});
        input.pointerButton(MouseButton::Left, true);
        level.step();
        input.movePointer({103, 101}); // 3 + 1 px at 2 degrees a pixel, against the turn
        level.step();
        // The drag takes 4 pixels times 2 degrees from the angle whichever way the model spun: 4
        // becomes -4, and -4 becomes -12. A spin still running under the drag would show as a
        // further 2 degrees a frame.
        EXPECT_NEAR(turned(), spun - 8, 1e-3f) << counterclockwise;
        input.pointerButton(MouseButton::Left, false);
    }
}

// A model made for the armoury is a whole item anywhere else: only the armoury's scene turns its
// body and its pickup off.
TEST_F(ArmouryLevelTest, AShownModelIsAGameObjectOutsideTheArmoury) {
    for (const char* sceneName : {"chapter1", "mainmenu"}) {
        ArmouryLevel level;
        // The scene gets its name before the copy is made and stepped, because the name decides
        // whether the body and the pickup stay on.
        level.engine->scene().setIdentity(sceneName, 1);
        std::vector<ContentError> errors;
        Node* model = ContentLoader(*level.engine)
                          .loadTemplate(kContent / "prefabs/armoury/SwordSteel.json", errors);
        ASSERT_TRUE(model) << errors.front().text();
        Node& copy = level.engine->scene().instantiate(*model);
        level.step();
        const auto* body = copy.getComponent<RigidBody>();
        const auto* pickup = copy.getComponent<PickupItem>();
        ASSERT_TRUE(body && pickup);
        const bool inArmoury = std::string(sceneName) == "mainmenu";
        EXPECT_EQ(body->enabled(), !inArmoury) << sceneName;
        EXPECT_EQ(pickup->enabled(), !inArmoury) << sceneName;
    }
}

// Content that names what is not there is refused with the place and the fault.
TEST(ArmouryContentTest, BrokenEntriesAndBehavioursAreRefusedByName) {
    struct Case {
        std::string component;
        std::string fault;
    };
    for (const Case& c : {
             Case{R"({"type": "ItemManager", "items": [{"itemName": "a"}, {"itemPrise": 3}]})",
                  "element 1: unknown field \"itemPrise\": Item1 has itemTemplate"},
             Case{R"({"type": "ItemManager", "items": [{"itemPrice": "cheap"}]})",
                  "element 0: itemPrice: expected a number, got a string"},
             Case{R"({"type": "ItemManager", "items": [3]})", "element 0: expected Item1 {"},
             Case{R"({"type": "ItemManager", "items": [{"itemName": "a"}, {"itemName": "a"}]})",
                  "items element 1: \"a\" is already element 0"},
             Case{R"({"type": "ItemManager", "items": [{"itemPrice": 2}]})",
                  "items element 0: an entry needs an itemName"},
             Case{R"({"type": "ItemManager", "items": [{"itemName": "a", "itemPrice": -1}]})",
                  "items element 0: the price of a must be 0 or more, got -1"},
             Case{R"({"type": "DisableScriptsInItemScene", "scripts": [{"node": "Model",
                      "component": "RigidBody"}]})",
                  "scripts element 0: node Model has no RigidBody"},
             Case{R"({"type": "AddCoins", "KeyBoard": true, "keyboardKey": "Kay"})",
                  "keyboardKey \"Kay\" is no key's name"},
         }) {
        testsupport::ScratchDir dir;
        const std::filesystem::path file = dir.path() / "broken.json";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the loader reads it. The component is set inside a scene of one node, "Model".
        std::ofstream(file) << R"({"nodes": [{"name": "Model", "components": [)" << c.component
                            << "]}]}";
        auto made = makeGameEngine(
            {.engine = {.contentRoot = kContent, .echoLog = false}, .navigation = false});
        const SceneLoadResult loaded = ContentLoader(*made).loadScene(file);
        ASSERT_FALSE(loaded.ok()) << c.component;
        // The fault may stand anywhere in the first error, which leaves room for the place that
        // comes with it.
        EXPECT_NE(loaded.errors.front().text().find(c.fault), std::string::npos)
            << loaded.errors.front().text();
        // A refused scene must leave nothing half built behind, so even the node around the bad
        // component is absent.
        EXPECT_EQ(made->scene().find("Model"), nullptr);
    }
}

} // namespace
