#include "PhysicsFixture.h"

namespace physicstest {
namespace {

// Static colliders are handed to the simulation when they come into play and again only when
// something moved them: their own node, or a node above it.
struct ColliderSyncTest : PhysicsFixture {
    Node& holder = scene().createNode("holder");
    Node& still = box("still", {-5, 0, 0}, {1, 1, 1});
    Node& held = heldBox();

    Node& heldBox() {
        Node& n = scene().createNode("held", &holder);
        n.setActive(false);
        n.setLocalPosition({5, 0, 0});
        n.addComponent<BoxCollider>().size = {1, 1, 1};
        n.setActive(true);
        return n;
    }

    // Physics steps, one a frame.
    void tick(int steps = 1) { step(steps, kStep); }

    // What a ray straight down at (x, z) meets first.
    std::string below(float x, float z) {
        const auto hit = world.raycast({x, 10, z}, {0, -1, 0});
        return hit ? hit->node->name() : "nothing";
    }
};

TEST_F(ColliderSyncTest, OnlyWhatMovedIsReadAgain) {
    tick();
    const std::size_t settled = world.colliderPosesRead();
    tick(5);
    EXPECT_EQ(world.colliderPosesRead(), settled) << "nothing moved, nothing is read";

    // Content code moves the parent after start: the child's collider follows.
    holder.setLocalPosition({0, 0, 3});
    tick();
    EXPECT_EQ(world.colliderPosesRead(), settled + 1);
    EXPECT_EQ(below(5, 3), "held");
    EXPECT_EQ(below(5, 0), "nothing");
    EXPECT_EQ(below(-5, 0), "still");

    // Set to where it already is: read again, and found where it was.
    still.setPosition({-5, 0, 0});
    tick();
    EXPECT_EQ(world.colliderPosesRead(), settled + 2);
    EXPECT_EQ(below(-5, 0), "still");
    tick(3);
    EXPECT_EQ(world.colliderPosesRead(), settled + 2);
}

TEST_F(ColliderSyncTest, ChangedFieldsAreTakenUpWithoutAMove) {
    tick();
    still.getComponent<BoxCollider>()->size = {5, 1, 5};
    tick();
    EXPECT_EQ(below(-3, 2), "still");
    held.setLayer(3);
    tick();
    EXPECT_FALSE(world.raycast({5, 10, 0}, {0, -1, 0}, 20, layerBit(0)).has_value());
    EXPECT_EQ(below(5, 0), "held");
}

} // namespace
} // namespace physicstest
