#include "game/quests/DoorManager.h"
#include "game/npc/NPCAiNavmesh.h"
#include "tests/game/player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace doortest {
namespace {

using namespace engine;
using namespace game;
using playertest::PlayerFixture;

// The player of tests/game/fixtures/scenes/player-on-floor.json, a level's weather, and a house
// door whose two sides stand on the same wide floor: the outside door "Out" on its frame
// "OutFrame", facing east, and the inside door "In" on "InFrame", facing north; the interior's
// parts are "Room" and "Lamp" below "Interior".
struct DoorManagerTest : PlayerFixture {
    Node* weather = nullptr;
    Node* outFrame = nullptr;
    Node* out = nullptr;
    Node* inFrame = nullptr;
    Node* in = nullptr;
    Node* interior = nullptr;

    void SetUp() override {
        build();
        weather = &scene().createNode("Weather");
        outFrame = &place("OutFrame", nullptr, {10, 0, 0}, 0);
        out = &place("Out", outFrame, {0, 0.05f, 1.2f}, 90);
        inFrame = &place("InFrame", nullptr, {40, 0, 6}, 0);
        in = &place("In", inFrame, {0, 0.05f, -1.2f}, 180);
        interior = &scene().createNode("Interior");
        scene().createNode("Room", interior);
        scene().createNode("Lamp", interior);
        step();
    }

    Node& place(const std::string& name, Node* parent, vec3 at, float yaw) {
        Node& node = scene().createNode(name, parent);
        node.setPosition(at);
        node.setRotation(quatFromEuler({0, yaw, 0}));
        return node;
    }

    // A door set up as a loaded one is: its fields are in place when it wakes.
    DoorManager& door(bool withInterior = true, bool locked = false, bool inInterior = false) {
        Node& house = scene().createNode("House");
        house.setActive(false);
        auto& made = house.addComponent<DoorManager>();
        made.doorOutside = out;
        made.doorInside = in;
        made.interiorGameobject = withInterior ? interior : nullptr;
        made.locked = locked;
        made.inInterior = inInterior;
        house.setActive(true);
        return made;
    }

    bool interiorShown() const {
        return interior->child(0)->activeSelf() && interior->child(1)->activeSelf();
    }
    bool interiorHidden() const {
        return !interior->child(0)->activeSelf() && !interior->child(1)->activeSelf();
    }
    void expectAt(const Node& arrival, bool raised) const {
        const vec3 expected = arrival.position() + (raised ? kUp : vec3{0});
        EXPECT_NEAR(glm::distance(player->position(), expected), 0, 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(player->rotation(), arrival.rotation())), 1, 1e-5f);
    }
};

TEST_F(DoorManagerTest, ADoorWithAnInteriorHidesItsPartsAtSetUpWithoutAWord) {
    door();
    EXPECT_TRUE(interiorHidden());
    EXPECT_TRUE(interior->activeSelf()) << "only the parts hide, not their parent";
    EXPECT_TRUE(weather->activeSelf());
}

// Either side's door node puts the player a unit above the other side's door, its parent puts
// them on it; going in shows the interior and hides the weather, coming out the opposite.
TEST_F(DoorManagerTest, EachSideTakesThePlayerToTheOtherAndSwitchesTheInteriorAndTheWeather) {
    struct Case {
        const char* name;
        bool fromInside;
        bool doorNodeItself;
    };
    for (const Case c :
         {Case{"the outside door", false, true}, Case{"the outside door's parent", false, false},
          Case{"the inside door", true, true}, Case{"the inside door's parent", true, false}}) {
        SCOPED_TRACE(c.name);
        log().startCapture();
        DoorManager& house = door();
        if (c.fromInside) {
            house.UseTheDoor(outFrame);
        }
        Node* used =
            c.fromInside ? (c.doorNodeItself ? in : inFrame) : (c.doorNodeItself ? out : outFrame);
        house.UseTheDoor(used);
        expectAt(c.fromInside ? *out : *in, c.doorNodeItself);
        EXPECT_EQ(interiorShown(), !c.fromInside);
        EXPECT_EQ(interiorHidden(), c.fromInside);
        EXPECT_EQ(weather->activeSelf(), c.fromInside);
        const int uses = c.fromInside ? 2 : 1;
        EXPECT_EQ(log().countLines("Door used."), uses);
        EXPECT_EQ(log().countLines("Outside doors used."), uses);
        house.node().destroy();
        step();
    }
}

// The capsule and the look go with the player: raised above the arrival, the player drops onto
// the floor there and keeps facing the way the door faces.
TEST_F(DoorManagerTest, ThePlayerLandsWhereTheDoorLeadsAndKeepsItsFacing) {
    door().UseTheDoor(out);
    run(1.0f);
    const vec3 at = player->position();
    EXPECT_NEAR(at.x, in->position().x, 0.02f);
    EXPECT_NEAR(at.z, in->position().z, 0.02f);
    EXPECT_NEAR(at.y, 0, 0.1f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(glm::dot(player->forward(), in->forward()), 1, 1e-4f);
}

TEST_F(DoorManagerTest, ADoorWithinAnInteriorOnlyMovesThePlayer) {
    DoorManager& inner = door(true, false, true);
    inner.UseTheDoor(outFrame);
    expectAt(*in, false);
    EXPECT_TRUE(interiorHidden());
    EXPECT_TRUE(weather->activeSelf());
    inner.UseTheDoor(in);
    expectAt(*out, true);
    EXPECT_TRUE(interiorHidden());
    EXPECT_TRUE(weather->activeSelf());
}

TEST_F(DoorManagerTest, AnyOtherNodeIsOnlyNoted) {
    DoorManager& house = door();
    const vec3 before = player->position();
    house.UseTheDoor(&scene().createNode("Elsewhere"));
    house.UseTheDoor(interior);
    house.UseTheDoor(nullptr);
    EXPECT_EQ(player->position(), before);
    EXPECT_TRUE(interiorHidden());
    EXPECT_TRUE(weather->activeSelf());
    EXPECT_EQ(log().countLines("Door used."), 3);
    EXPECT_FALSE(log().hasLine("Outside doors used."));
}

// A house door without an interior is told of at set-up unless it is locked or inside an
// interior; used, it still takes the player through and switches the weather.
TEST_F(DoorManagerTest, ADoorWithoutAnInteriorIsToldOfAndStillTakesThePlayerThrough) {
    const std::string warning = "'House' DOOR has no interiorGameobject assigned too";
    struct Case {
        bool locked;
        bool inInterior;
        bool warned;
    };
    for (const Case c :
         {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "locked " << c.locked << ", within " << c.inInterior);
        log().startCapture();
        DoorManager& bare = door(false, c.locked, c.inInterior);
        EXPECT_EQ(log().hasLine(warning), c.warned);
        bare.UseTheDoor(out);
        expectAt(*in, true);
        EXPECT_EQ(weather->activeSelf(), c.inInterior);
        bare.UseTheDoor(inFrame);
        expectAt(*out, false);
        EXPECT_TRUE(weather->activeSelf());
        bare.node().destroy();
        step();
    }
    log().startCapture(); // the warnings were meant
}

TEST_F(DoorManagerTest, OnlyTheTwoLockTextsChangeTheLock) {
    DoorManager& house = door();
    for (const bool start : {false, true}) {
        for (const char* text : {"Locked", "UNLOCKED", "lock", "", " locked"}) {
            house.locked = start;
            house.LockTheDoor(text);
            EXPECT_EQ(house.locked, start) << '"' << text << '"';
        }
        house.locked = start;
        house.LockTheDoor("locked");
        EXPECT_TRUE(house.locked);
        house.LockTheDoor("unlocked");
        EXPECT_FALSE(house.locked);
    }
}

// The residents without a home take this door as theirs; one who has a home keeps it, and a
// node without a brain is passed over.
TEST_F(DoorManagerTest, TheResidentsWithoutAHomeMoveIn) {
    const auto resident = [this](const std::string& name) -> NPCAiNavmesh& {
        Node& node = scene().createNode(name);
        node.setActive(false);
        auto& brain = node.addComponent<NPCAiNavmesh>();
        brain.setEnabled(false);
        node.setActive(true);
        return brain;
    };
    NPCAiNavmesh& newcomer = resident("Newcomer");
    NPCAiNavmesh& neighbour = resident("Neighbour");
    auto& otherHouse = scene().createNode("OtherHouse").addComponent<DoorManager>();
    neighbour.npcsHome = &otherHouse;

    Node& house = scene().createNode("House");
    house.setActive(false);
    auto& home = house.addComponent<DoorManager>();
    home.interiorGameobject = interior;
    home.owner = {&newcomer.node(), &neighbour.node(), &scene().createNode("Cat"), nullptr};
    house.setActive(true);

    EXPECT_EQ(newcomer.npcsHome.get(), &home);
    EXPECT_EQ(neighbour.npcsHome.get(), &otherHouse);
    log().startCapture(); // the other house has no interior, which it says
}

} // namespace
} // namespace doortest
