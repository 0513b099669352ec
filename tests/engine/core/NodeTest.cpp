/*
 * Checks what nodes promise to game code: their axes and transforms, look-ups by name, path, tag
 * and component, sibling order, copying from templates, references that empty themselves, and
 * survival across unloading. Tests build a small scene in the fixture's engine and mostly ask it
 * questions without running a frame, because moves, renames and activation take effect at once. A
 * step appears where destroyed nodes have to be really gone. Holder, Marker and Other are small
 * components to search for or copy, and Holder's schema decides which of its fields a copy
 * receives. The last tests change a scene between repeated questions, so that an answer kept from
 * before would be caught.
 */
#include "Fixture.h"

#include "engine/reflect/Schema.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

using namespace engine;

namespace {

// Compares each axis on its own within an absolute tolerance, as rotations leave small rounding
// errors where the expected value is a plain 0 or 1.
void expectNear(const vec3& a, const vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct NodeTest : enginetest::EngineFixture, ::testing::Test {};

// Forward is +z with no rotation, and positive yaw turns it towards +x. The same quarter turn
// carries right from +x to -z.
TEST_F(NodeTest, AxesFollowTheGameConventions) {
    Node& n = scene().createNode("n");
    expectNear(n.forward(), {0, 0, 1});
    n.setEulerAngles({0, 90, 0}); // a yaw to the right
    expectNear(n.forward(), {1, 0, 0});
    expectNear(n.right(), {0, 0, -1});
    n.setEulerAngles({90, 0, 0}); // a pitch downwards
    expectNear(n.forward(), {0, -1, 0});
    n.setEulerAngles({0, -90, 0});
    // Angles read back are not the ones that were set: a yaw of -90 comes back as 270.
    expectNear(n.eulerAngles(), {0, 270, 0});
}

TEST_F(NodeTest, EulerAnglesRoundTrip) {
    Node& n = scene().createNode("n");
    for (const vec3& e : {vec3(10, 20, 30), vec3(-45, 170, 5), vec3(80, 300, 90)}) {
        n.setEulerAngles(e);
        const quat back = quatFromEuler(n.eulerAngles());
        // Compares rotations and not angles, because different angle triples can describe one
        // rotation. A quaternion and its negative are also the same rotation, so the dot product
        // may be 1 or -1, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(back, n.rotation())), 1.0f, 1e-5f);
    }
}

// The parent sits at x = 10, faces +x and has scale 2, so a local z of 1 becomes 2 units along
// world x: 10 + 2 = 12.
TEST_F(NodeTest, WorldAndLocalSpaces) {
    Node& parent = scene().createNode("parent");
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale(vec3(2));
    Node& child = scene().createNode("child", &parent);
    child.setLocalPosition({0, 0, 1});

    // One unit forward of a parent that faces +x and is twice as big.
    expectNear(child.position(), {12, 0, 0});
    expectNear(parent.transformPoint({0, 0, 1}), {12, 0, 0});
    expectNear(parent.inverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // Directions are turned but not scaled, so the length stays 1 under a parent of scale 2.
    expectNear(parent.transformDirection({0, 0, 1}), {1, 0, 0});
    expectNear(parent.inverseTransformDirection({1, 0, 0}), {0, 0, 1});
    expectNear(child.forward(), {1, 0, 0});

    child.setPosition({10, 0, -4});
    // The child is 4 units from the parent along -z, which is the parent's right; divided by the
    // scale of 2 this gives a local x of 2.
    expectNear(child.localPosition(), {2, 0, 0});

    // Re-parenting keeps the world pose unless told otherwise.
    child.setParent(nullptr);
    expectNear(child.position(), {10, 0, -4});
    expectNear(child.forward(), {1, 0, 0});
    // The parent's scale is taken over by the child on leaving, so its size in the world does not
    // change.
    expectNear(child.lossyScale(), {2, 2, 2});
    child.setParent(&parent, false);
    // With false the local numbers are kept as they are, so the former world position is now read
    // as an offset from the parent and the node jumps in the world.
    expectNear(child.localPosition(), {10, 0, -4});
}

TEST_F(NodeTest, LookAtAndTranslate) {
    Node& n = scene().createNode("n");
    n.setPosition({1, 0, 1});
    n.lookAt({1, 0, 5});
    expectNear(n.forward(), {0, 0, 1});
    n.lookAt({-3, 0, 1});
    // The target is level with the node and 4 units towards -x, so forward is exactly -x.
    expectNear(n.forward(), {-1, 0, 0});
    n.translate({0, 0, 2}); // along its own forward
    // Two units along its own forward, -x, take x from 1 to -1.
    expectNear(n.position(), {-1, 0, 1});
    n.translate({0, 0, 2}, Space::World);
    expectNear(n.position(), {-1, 0, 3});
}

TEST_F(NodeTest, LookUpsByNamePathAndTag) {
    Node& player = scene().createNode("[Player]");
    Node& go = scene().createNode("FPCameraGO", &player);
    Node& cam = scene().createNode("FPCamera", &go);
    Node& npc = scene().createNode("Npc1");
    npc.setTag("Npc");
    Node& npc2 = scene().createNode("Npc2");
    npc2.setTag("Npc");
    // Switches off the middle of the path, so the look-ups below must pass through an inactive
    // node.
    go.setActive(false);

    EXPECT_EQ(scene().find("[Player]"), &player);
    EXPECT_EQ(scene().find("[Player]/FPCameraGO/FPCamera"), &cam);
    // A leading slash is accepted and changes nothing for a path that starts at a root.
    EXPECT_EQ(scene().find("/[Player]/FPCameraGO"), &go);
    EXPECT_EQ(scene().find("FPCamera"), &cam) << "inactive nodes are found by name";
    EXPECT_EQ(player.findChild("FPCameraGO/FPCamera"), &cam);
    EXPECT_EQ(player.findChild("FPCamera"), nullptr) << "a path goes child by child";
    EXPECT_EQ(scene().find("[Player]/Missing"), nullptr);
    EXPECT_EQ(cam.path(), "[Player]/FPCameraGO/FPCamera");

    EXPECT_EQ(scene().findWithTag("Npc"), &npc);
    EXPECT_EQ(scene().findAllWithTag("Npc").size(), 2u);
    npc.setActive(false);
    // Both nodes still carry the tag; the first is skipped because it is off.
    EXPECT_EQ(scene().findWithTag("Npc"), &npc2) << "tag look-ups see active nodes only";
}

struct Marker : Component {
    int value = 0;
};
struct Other : Component {};

TEST_F(NodeTest, ComponentLookUps) {
    Node& root = scene().createNode("root");
    Node& mid = scene().createNode("mid", &root);
    Node& leaf = scene().createNode("leaf", &mid);
    // The deeper node gets its Marker first, so creation order and tree order disagree and the
    // look-ups below show which one they follow.
    auto& a = leaf.addComponent<Marker>();
    auto& b = mid.addComponent<Marker>();
    root.addComponent<Other>();

    // Looks at the node itself and not below it.
    EXPECT_EQ(root.getComponent<Marker>(), nullptr);
    // Goes down from the root, so mid's Marker is met before leaf's although it was created later.
    EXPECT_EQ(root.getComponentInChildren<Marker>(), &b);
    EXPECT_EQ(root.getComponentsInChildren<Marker>().size(), 2u);
    EXPECT_NE(leaf.getComponentInParent<Other>(), nullptr);
    EXPECT_EQ(scene().findComponents<Marker>().size(), 2u);

    // Turning mid off hides leaf's Marker as well, so both need the flag that includes inactive
    // nodes.
    mid.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Marker>(true), &b);
    EXPECT_EQ(scene().findComponent<Marker>(), nullptr);
    // Scene-wide look-ups go in creation order.
    EXPECT_EQ(scene().findComponent<Marker>(true), &a);
}

TEST_F(NodeTest, SiblingOrder) {
    Node& root = scene().createNode("root");
    Node& a = scene().createNode("a", &root);
    Node& b = scene().createNode("b", &root);
    Node& c = scene().createNode("c", &root);
    c.setSiblingIndex(0);
    EXPECT_EQ(root.child(0), &c);
    EXPECT_EQ(root.child(1), &a);
    // Moving c to the front gives c, a, b, which pushes b from index 1 to 2.
    EXPECT_EQ(b.siblingIndex(), 2);
    // A node cannot go under its own descendant; the attempt throws and would otherwise close the
    // tree into a loop.
    EXPECT_THROW(root.setParent(&a), std::logic_error);
}

// Has one field for each case of copying: a plain value, a string, a node reference into the
// subtree and one out of it, a component reference, a list of references, and a field left out of
// the schema.
struct Holder : Component {
    int count = 0;
    Ref<Node> inside;
    Ref<Node> outside;
    Ref<Marker> marker;
    std::vector<Ref<Node>> list;
    std::string note;
    int notCopied = 0; // not in the schema: a copy starts from the default
    // Stays at -1 until awake runs, so it tells both whether the component woke and what count
    // held at that moment.
    int awokeWithCount = -1;
    void awake() override { awokeWithCount = count; }
    // The fields named here are the ones a copy takes over; a new field that is not added keeps
    // its default in copies.
    static void describe(Schema<Holder>& s) {
        s.field("count", &Holder::count)
            .field("inside", &Holder::inside)
            .field("outside", &Holder::outside)
            .field("marker", &Holder::marker)
            .field("list", &Holder::list)
            .field("note", &Holder::note);
    }
};

// References to something inside the template must point at its counterpart in the copy, while
// references to the rest of the scene stay as they are. Otherwise a copy would act on the
// template's nodes.
TEST_F(NodeTest, CopyRemapsReferencesIntoTheCopiedSubtree) {
    engine->registry().add<Holder>();
    engine->registry().add<Marker>();
    Node& world = scene().createNode("world");
    Node& tmpl = scene().createTemplate("Item");
    Node& part = scene().createNode("part", &tmpl);
    auto& marker = part.addComponent<Marker>();
    auto& holder = tmpl.addComponent<Holder>();
    holder.count = 7;
    holder.inside = part;
    holder.outside = world;
    holder.marker = marker;
    // Mixes the three kinds of target in one list: a child of the template, a node outside it and
    // the template's root.
    holder.list = {part, world, tmpl};
    holder.note = "sharp";
    holder.notCopied = 99;
    tmpl.setTag("Item");

    EXPECT_EQ(scene().find("Item"), nullptr) << "templates are not part of the scene";
    EXPECT_FALSE(tmpl.activeInHierarchy());
    EXPECT_EQ(holder.awokeWithCount, -1) << "a template never wakes";

    Node& copy = scene().instantiate(tmpl, vec3(1, 2, 3), quatFromEuler({0, 90, 0}));
    EXPECT_EQ(copy.name(), "Item(Clone)");
    EXPECT_EQ(copy.tag(), "Item");
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.position(), vec3(1, 2, 3));
    auto* h = copy.getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 7);
    EXPECT_EQ(h->awokeWithCount, 7) << "fields are copied before the copy wakes";
    EXPECT_EQ(h->note, "sharp");
    EXPECT_EQ(h->notCopied, 0);
    Node* copiedPart = copy.findChild("part");
    ASSERT_NE(copiedPart, nullptr);
    EXPECT_EQ(h->inside.get(), copiedPart);
    EXPECT_EQ(h->outside.get(), &world);
    EXPECT_EQ(h->marker.get(), copiedPart->getComponent<Marker>());
    ASSERT_EQ(h->list.size(), 3u);
    EXPECT_EQ(h->list[0].get(), copiedPart);
    EXPECT_EQ(h->list[1].get(), &world);
    // The template's root is remapped too, to the root of the copy.
    EXPECT_EQ(h->list[2].get(), &copy);
    EXPECT_EQ(scene().find("Item(Clone)/part"), copiedPart);
}

TEST_F(NodeTest, RefsReadEmptyOnceTheTargetIsGone) {
    Ref<Node> kept;
    Ref<Marker> component;
    {
        Node& n = scene().createNode("n");
        kept = n;
        component = n.addComponent<Marker>();
        Ref<Node> copy = kept;
        EXPECT_EQ(copy, kept);
        n.destroy();
    }
    // Taken after destroy() but before the step, while the node still exists; it must turn empty
    // together with the older ones.
    Ref<Node> another = kept;
    step(1);
    // The component's reference empties as well, though only its node was destroyed.
    EXPECT_FALSE(kept);
    EXPECT_FALSE(another);
    EXPECT_FALSE(component);
    EXPECT_TRUE(kept == nullptr);
}

TEST_F(NodeTest, KeptNodesSurviveUnloading) {
    Node& kept = scene().createNode("Achievements");
    Node& inner = scene().createNode("inner");
    // Put under the kept node before that is marked, so it survives through its parent without a
    // mark of its own.
    inner.setParent(&kept);
    kept.keepAcrossLoads();
    Node& gone = scene().createNode("level");
    Ref<Node> goneRef = gone;
    Node& child = scene().createNode("child", &gone);
    child.keepAcrossLoads(); // moved to the root, and kept
    scene().unloadAllButKept();
    EXPECT_EQ(scene().find("Achievements/inner"), &inner);
    EXPECT_EQ(scene().find("child"), &child);
    // No step is needed here: unloading removes the nodes right away, unlike destroy().
    EXPECT_FALSE(goneRef);
}

// Whatever can change what a look-up by name, path or tag answers moves the structure stamp;
// moving a node about or changing its layer does not. Turning a node on or off moves the
// activity stamp, which the tag look-ups see.
TEST_F(NodeTest, LookUpChangesMoveTheStructureStamp) {
    // The local takes the name of the fixture's function, so the function has to be reached
    // through this.
    Scene& scene = this->scene();
    Node& a = scene.createNode("a");
    Node& b = scene.createNode("b");
    scene.createNode("c", &a);
    // The rows build on one another and must stay in this order: re-parent puts b beside c, so
    // that reorder really moves it from index 1 to 0, and activate needs the deactivate before it.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool structure;
        bool activity;
    } cases[] = {
        {"add", [&] { scene.createNode("d"); }, true, false},
        {"rename", [&] { b.setName("b2"); }, true, false},
        {"re-tag", [&] { b.setTag("Npc"); }, true, false},
        {"re-parent", [&] { b.setParent(&a); }, true, false},
        {"reorder", [&] { b.setSiblingIndex(0); }, true, false},
        {"copy", [&] { scene.instantiate(a); }, true, false},
        {"destroy", [&] { b.destroy(); }, true, false},
        {"deactivate", [&] { a.setActive(false); }, false, true},
        {"activate", [&] { a.setActive(true); }, false, true},
        {"move", [&] { a.setPosition(vec3(1, 2, 3)); }, false, false},
        {"layer", [&] { a.setLayer(4); }, false, false},
    };
    for (const auto& c : cases) {
        // Read afresh for each row, so that just this row's change counts. The test asks whether a
        // stamp moved, not by how much.
        const std::uint64_t structure = scene.structureStamp();
        const std::uint64_t activity = scene.activityStamp();
        c.apply();
        EXPECT_EQ(scene.structureStamp() != structure, c.structure) << c.change;
        EXPECT_EQ(scene.activityStamp() != activity, c.activity) << c.change;
    }
}

// A look-up by name answers from the nodes as they are now: two of a name stay found while
// either lives, a name given up or destroyed is found no more, and a template's name never
// makes a scene node of it.
TEST_F(NodeTest, FindByNameFollowsRenamesAndRemovals) {
    Node& first = scene().createNode("guard");
    Node& holder = scene().createNode("post");
    Node& second = scene().createNode("guard", &holder);
    scene().createTemplate("banner");
    EXPECT_EQ(scene().find("guard"), &first);
    EXPECT_EQ(scene().find("banner"), nullptr);
    first.setName("captain");
    // The renamed node gives the name up at once, and the second guard, one level down, is now the
    // first match.
    EXPECT_EQ(scene().find("guard"), &second);
    EXPECT_EQ(scene().find("post/guard"), &second);
    EXPECT_EQ(scene().find("captain"), &first);
    second.destroy();
    step();
    EXPECT_EQ(scene().find("guard"), nullptr);
    EXPECT_EQ(scene().find("post/guard"), nullptr);
    // A new node under the same parent takes the path that has just been found empty, so an
    // earlier miss must not be remembered.
    scene().createNode("guard", &holder);
    EXPECT_NE(scene().find("post/guard"), nullptr);
    // A trailing slash is ignored and the path names the node before it.
    EXPECT_EQ(scene().find("post/"), &holder);
}

// The tag look-ups answer from the nodes as they are now, in the order of a walk of the scene,
// however often they are asked between changes: a node re-tagged, turned off, added before
// another or destroyed.
TEST_F(NodeTest, TagLookUpsFollowTheSceneBetweenAsks) {
    Node& camp = scene().createNode("camp");
    Node& first = scene().createNode("first", &camp);
    Node& second = scene().createNode("second");
    first.setTag("Npc");
    second.setTag("Npc");
    const auto all = [&] { return scene().findAllWithTag("Npc"); };
    EXPECT_EQ(all(), (std::vector<Node*>{&first, &second}));
    // Asked twice with nothing changed in between, so a repeated answer has to match the first.
    EXPECT_EQ(all(), (std::vector<Node*>{&first, &second}));
    // The first node's own flag stays on; it drops out because its parent is off.
    camp.setActive(false);
    EXPECT_EQ(all(), (std::vector<Node*>{&second}));
    EXPECT_EQ(scene().findWithTag("Npc"), &second);
    camp.setActive(true);
    Node& third = scene().createNode("third", &camp);
    third.setTag("Npc");
    // The third node was created last but comes before the second, because the walk finishes
    // camp's children before it reaches the next root.
    EXPECT_EQ(all(), (std::vector<Node*>{&first, &third, &second}));
    first.setTag("Untagged");
    second.destroy();
    // The destroyed node drops out at once, before any step has removed it.
    EXPECT_EQ(all(), (std::vector<Node*>{&third}));
    step();
    EXPECT_EQ(scene().findWithTag("Npc"), &third);
    EXPECT_EQ(scene().findWithTag("Player"), nullptr);
}

} // namespace
