#include "PhysicsFixture.h"

#include <functional>
#include <ostream>

namespace physicstest {
namespace {

using Events = std::vector<std::string>;

struct TriggerTest : PhysicsFixture {
    Node& volume = trigger("volume", {0, 0, 0}, {2, 2, 2});
    TouchLog& volumeLog = volume.addComponent<TouchLog>();

    // A kinematic ball moved by hand, the way game code moves a body.
    Node& visitor = ball("visitor", {-3, 0, 0}, 0.25f, true);
    // Kept here: the visitor may be destroyed.
    Events visitorEvents;
    TriggerTest() { visitor.addComponent<TouchLog>().journal = &visitorEvents; }

    void walkTo(float x) {
        while (std::abs(visitor.position().x - x) > 1e-4f) {
            const float dx = std::clamp(x - visitor.position().x, -0.1f, 0.1f);
            visitor.setPosition(visitor.position() + vec3(dx, 0, 0));
            simulate(kStep);
        }
    }
};

TEST_F(TriggerTest, EnterAndLeaveOnceEachOnBothNodes) {
    walkTo(0);
    simulate(0.5f);
    EXPECT_EQ(volumeLog.events, Events{"enter visitor"});
    EXPECT_EQ(visitorEvents, Events{"enter volume"});
    walkTo(3);
    simulate(0.5f);
    EXPECT_EQ(volumeLog.events, (Events{"enter visitor", "exit visitor"}));
    EXPECT_EQ(visitorEvents, (Events{"enter volume", "exit volume"}));
    EXPECT_EQ(world.touchingPairCount(), 0u);
}

TEST_F(TriggerTest, DynamicBodiesAndControllersSetItOffToo) {
    Node& falling = ball("falling", {5, 3, 0});
    falling.setPosition({0, 3, 0});
    Node& walker = scene().createNode("walker");
    walker.setPosition({0, -0.5f, -4});
    walker.addComponent<CharacterController>().height = 1.5f;
    simulate(1.2f);
    for (int i = 0; i < 30; ++i) {
        walker.getComponent<CharacterController>()->move({0, 0, 0.1f});
        simulate(kStep);
    }
    EXPECT_EQ(volumeLog.count("enter falling"), 1);
    EXPECT_EQ(volumeLog.count("exit falling"), 1);
    EXPECT_EQ(volumeLog.count("enter walker"), 1);
    EXPECT_EQ(volumeLog.count("exit walker"), 0) << "still inside";
}

struct Leaving {
    const char* name;
    std::function<void(TriggerTest&)> leave;
    bool visitorHearsIt; // the leaving side is told too while its node stays in play

    friend void PrintTo(const Leaving& c, std::ostream* out) { *out << c.name; }
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(TriggerLeaveTest, LeavingFromInsideIsALeaveAndThenNothing) {
    walkTo(0);
    GetParam().leave(*this);
    step(1, kStep); // destruction is carried out at the end of a frame
    simulate(0.5f);
    EXPECT_EQ(volumeLog.events, (Events{"enter visitor", "exit visitor"}));
    const Events heard =
        GetParam().visitorHearsIt ? Events{"enter volume", "exit volume"} : Events{"enter volume"};
    EXPECT_EQ(visitorEvents, heard);
    EXPECT_EQ(world.touchingPairCount(), 0u) << "the pair tables forget it";
}

void destroyNode(TriggerTest& t) {
    t.visitor.destroy();
}
void deactivateNode(TriggerTest& t) {
    t.visitor.setActive(false);
}
void disableCollider(TriggerTest& t) {
    t.visitor.getComponent<SphereCollider>()->setEnabled(false);
}
void removeBody(TriggerTest& t) {
    t.scene().destroy(*t.visitor.getComponent<RigidBody>());
    t.scene().destroy(*t.visitor.getComponent<SphereCollider>());
}
void disableVolume(TriggerTest& t) {
    t.volume.getComponent<BoxCollider>()->setEnabled(false);
}
std::string leavingName(const ::testing::TestParamInfo<Leaving>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest,
                         ::testing::Values(Leaving{"NodeDestroyed", destroyNode, false},
                                           Leaving{"NodeDeactivated", deactivateNode, false},
                                           Leaving{"ColliderDisabled", disableCollider, true},
                                           Leaving{"BodyRemoved", removeBody, true},
                                           Leaving{"VolumeDisabled", disableVolume, true}),
                         leavingName);

TEST_F(TriggerTest, ABodyBackInTheWorldEntersAfresh) {
    walkTo(0);
    auto& collider = *visitor.getComponent<SphereCollider>();
    collider.setEnabled(false);
    simulate(0.2f);
    collider.setEnabled(true);
    simulate(0.2f);
    EXPECT_EQ(volumeLog.events, (Events{"enter visitor", "exit visitor", "enter visitor"}));
}

// A handler that takes the other side out of play while it is being told.
struct Expeller : Component {
    void onTriggerEnter(Node& other) override { other.setActive(false); }
};

TEST_F(TriggerTest, AHandlerMayTakeTheOtherOutOfTheWorld) {
    volume.addComponent<Expeller>();
    walkTo(0);
    simulate(0.2f);
    EXPECT_EQ(volumeLog.events, (Events{"enter visitor", "exit visitor"}));
    // Out of play, the visitor hears no more (whichever side was told of the enter first).
    EXPECT_EQ(std::count(visitorEvents.begin(), visitorEvents.end(), "exit volume"), 0);
}

TEST_F(TriggerTest, ATriggerOnAMovingBodyMeetsStaticColliders) {
    Node& wall = box("wall", {0, 0, 10}, {4, 4, 1});
    auto& wallLog = wall.addComponent<TouchLog>();
    Node& scout = scene().createNode("scout");
    scout.setPosition({0, 0, 7});
    auto& sensor = scout.addComponent<SphereCollider>();
    sensor.isTrigger = true;
    sensor.radius = 1;
    scout.addComponent<RigidBody>().isKinematic = true;
    simulate(0.1f);
    EXPECT_EQ(wallLog.events, Events{});
    scout.setPosition({0, 0, 9});
    simulate(0.1f);
    EXPECT_EQ(wallLog.events, Events{"enter scout"});
    // A static volume overlapping static geometry reports nothing.
    EXPECT_EQ(volumeLog.count("enter wall"), 0);
}

// Trigger volumes are tested for overlap alone, without the depth of it: a volume deep around
// a body, a body wholly inside a volume and the floor under a sensor all count, and a gap of a
// few centimetres does not.
// A body that covers a row of hundreds of volumes at once (their ids past what one byte holds)
// is heard by each of them once as it comes, not again while it stays, and once as it goes;
// it hears them in the order they were made.
TEST_F(TriggerTest, HundredsOfVolumesMetAtOnceEnterAndLeaveOnceEach) {
    constexpr int kVolumes = 300;
    std::vector<TouchLog*> logs;
    for (int i = 0; i < kVolumes; ++i) {
        Node& v = trigger("v" + std::to_string(i),
                          {static_cast<float>(i % 20), 0, 20.0f + static_cast<float>(i / 20)},
                          {0.3f, 1, 1});
        logs.push_back(&v.addComponent<TouchLog>());
    }
    Node& cloud = ball("cloud", {10, 0, -40}, 15, true);
    Events heard;
    cloud.addComponent<TouchLog>().journal = &heard;
    simulate(kStep);
    cloud.setPosition({10, 0, 27});
    simulate(5 * kStep);
    cloud.setPosition({10, 0, -40});
    simulate(kStep);
    Events entered;
    Events left;
    for (int i = 0; i < kVolumes; ++i) {
        const std::string name = "v" + std::to_string(i);
        entered.push_back("enter " + name);
        left.push_back("exit " + name);
        EXPECT_EQ(logs[static_cast<std::size_t>(i)]->events, (Events{"enter cloud", "exit cloud"}))
            << name;
    }
    Events expected = entered;
    expected.insert(expected.end(), left.begin(), left.end());
    EXPECT_EQ(heard, expected);
}

struct TriggerReach {
    const char* name;
    float sensorRadius;
    vec3 bodyAt; // an NPC-like body of a capsule and a box, from the sensor's centre
    bool touches;
};

void PrintTo(const TriggerReach& c, std::ostream* os) {
    *os << c.name;
}

struct TriggerReachTest : PhysicsFixture, ::testing::WithParamInterface<TriggerReach> {};

TEST_P(TriggerReachTest, AVolumeMeetsWhatItOverlapsHoweverDeeply) {
    const TriggerReach& c = GetParam();
    Node& floor = box("floor", {0, -20.5f, 0}, {100, 1, 100});
    auto& floorLog = floor.addComponent<TouchLog>();
    Node& sensor = inactive("sensor", {0, 0, 0});
    auto& sphere = sensor.addComponent<SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = c.sensorRadius;
    sensor.setActive(true);
    auto& sensorLog = sensor.addComponent<TouchLog>();
    Node& body = inactive("body", c.bodyAt);
    auto& capsule = body.addComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    body.addComponent<BoxCollider>().size = {0.6f, 1.6f, 0.3f};
    body.addComponent<RigidBody>().isKinematic = true;
    body.setActive(true);
    simulate(0.1f);
    EXPECT_EQ(sensorLog.count("enter body"), c.touches ? 1 : 0);
    EXPECT_EQ(floorLog.events, Events{});
    // The same sensor on a moving body, sunk into the floor or just above it.
    sensor.addComponent<RigidBody>().isKinematic = true;
    sensor.setPosition({0, -20 + c.sensorRadius - (c.touches ? 2.0f : -0.03f), 0});
    body.setPosition({30, 0, 0});
    simulate(0.1f);
    EXPECT_EQ(floorLog.events, c.touches ? Events{"enter sensor"} : Events{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerReachTest,
    ::testing::Values(TriggerReach{"AroundTheBody", 8, {0, 0, 0}, true},
                      TriggerReach{"BodyWhollyInsideOffCentre", 8, {6, 0, 0}, true},
                      TriggerReach{"CapsuleGrazingTheEdge", 8, {8.35f, 0, 0}, true},
                      TriggerReach{"JustApart", 8, {8.45f, 0, 0}, false},
                      TriggerReach{"SmallSensorJustApart", 1, {0, 0, 1.45f}, false},
                      TriggerReach{"SmallSensorOnTheBox", 1, {0, 0, 1.1f}, true}),
    [](const ::testing::TestParamInfo<TriggerReach>& param) { return param.param.name; });

} // namespace
} // namespace physicstest
