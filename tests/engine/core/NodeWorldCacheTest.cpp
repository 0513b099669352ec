/*
 * Changes nodes in a three-level chain and checks that world-space values read afterwards equal
 * those multiplied out again from local values. The fixture builds the chain and a separate tree,
 * the static helpers recompute matrix, rotation and scale by recursion, and expectFresh compares
 * them with what the node reports. One test runs a table of changes in sequence, reading before
 * each so that stale values would show. The other watches the stamp that tells whether a node's
 * world pose may have changed.
 */
#include "Fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace enginetest {
namespace {

using namespace engine;

// World values are kept between changes: whatever is set above a node, the node must read
// exactly what working it out from the root again gives.
struct NodeWorldCacheTest : ::testing::Test, EngineFixture {
    // Each node takes the address of the one declared before it as its parent, so these members
    // must stay in this order. The fixture base is built before them, which is what makes scene()
    // usable here.
    Node& root = scene().createNode("root");
    Node& middle = scene().createNode("middle", &root);
    Node& leaf = scene().createNode("leaf", &middle);
    Node& elsewhere = scene().createNode("elsewhere");

    NodeWorldCacheTest() {
        root.setLocalPosition({1, 2, 3});
        root.setLocalEulerAngles({0, 30, 0});
        middle.setLocalPosition({0, 1, 4});
        middle.setLocalScale({2, 2, 2});
        leaf.setLocalPosition({0.5f, 0, -1});
        leaf.setLocalEulerAngles({10, 0, 5});
        elsewhere.setLocalPosition({-4, 0, 0});
        elsewhere.setLocalEulerAngles({0, -90, 0});
    }

    // The chain of local values, multiplied out from the root on the spot.
    static glm::mat4 matrixFromRoot(const Node& n) {
        // The recursion stops at a node without a parent. The parent's product stands on the left,
        // so a point goes through the local matrix first and the root's last.
        return n.parent() ? matrixFromRoot(*n.parent()) * n.localMatrix() : n.localMatrix();
    }
    // Normalised at each level below the top. The comparison in expectFresh is exact, so the order
    // of the products and the places where they are normalised count down to the last bit.
    static quat rotationFromRoot(const Node& n) {
        return n.parent() ? glm::normalize(rotationFromRoot(*n.parent()) * n.localRotation())
                          : n.localRotation();
    }
    // Multiplied component by component, without regard to rotation: (1, 3, 0.5) over (2, 2, 2)
    // gives (2, 6, 1).
    static vec3 scaleFromRoot(const Node& n) {
        return n.parent() ? scaleFromRoot(*n.parent()) * n.localScale() : n.localScale();
    }

    void expectFresh(const Node& n, const std::string& after) {
        const glm::mat4 m = matrixFromRoot(n);
        EXPECT_EQ(n.localToWorldMatrix(), m) << after;
        // The w of 1 lets the parent's translation take part.
        EXPECT_EQ(n.position(), n.parent()
                                    ? vec3(matrixFromRoot(*n.parent()) * vec4(n.localPosition(), 1))
                                    : n.localPosition())
            << after;
        EXPECT_EQ(n.rotation(), rotationFromRoot(n)) << after;
        EXPECT_EQ(n.lossyScale(), scaleFromRoot(n)) << after;
        EXPECT_EQ(n.worldToLocalMatrix(), glm::inverse(m)) << after;
    }
};

TEST_F(NodeWorldCacheTest, ChangesAboveReachTheCachedWorldPose) {
    // The changes add up: each starts from the pose and parent the one before it left, so moving
    // the middle back needs the entry above it. The order is part of the test.
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"moving the root",
         [&] {
             root.setLocalPosition({7, -1, 2});
         }},
        {"turning the root",
         [&] {
             root.rotate({0, 45, 0});
         }},
        {"scaling the middle",
         [&] {
             middle.setLocalScale({1, 3, 0.5f});
         }},
        {"turning the middle by euler angles",
         [&] {
             middle.setLocalEulerAngles({20, 0, 0});
         }},
        {"placing the middle in world space",
         [&] {
             middle.setPosition({0, 0, 9});
         }},
        {"turning the middle in world space",
         [&] {
             middle.setRotation(quatFromEuler({0, 0, 40}));
         }},
        {"moving the leaf itself",
         [&] {
             leaf.translate({1, 0, 0});
         }},
        {"moving the middle under another parent", [&] { middle.setParent(&elsewhere, false); }},
        {"moving it back, keeping its place", [&] { middle.setParent(&root, true); }},
        {"the leaf to the scene root", [&] { leaf.setParent(nullptr, false); }},
    };
    expectFresh(leaf, "at first");
    for (const auto& [what, change] : changes) {
        // Read first, so that the values are cached when the change comes.
        (void)leaf.position();
        (void)leaf.rotation();
        change();
        expectFresh(leaf, what);
        expectFresh(middle, what);
    }
}

TEST_F(NodeWorldCacheTest, TheWorldStampMovesOnlyWhenSomethingAboveWasSet) {
    const auto before = leaf.worldStamp();
    (void)leaf.position();
    // This node is not an ancestor of the leaf, so setting it must leave the stamp alone.
    elsewhere.setLocalPosition({0, 5, 0});
    EXPECT_EQ(leaf.worldStamp(), before);
    root.setLocalPosition({0, 0, 1});
    const auto moved = leaf.worldStamp();
    EXPECT_NE(moved, before);
    // Asking for the stamp a second time must not move it.
    EXPECT_EQ(leaf.worldStamp(), moved);
}

} // namespace
} // namespace enginetest
