/*
 * Loads scenes, prefabs and OBJ meshes from a scratch directory and checks what reaches the
 * physics components and the world, or which error comes back. PhysicsContentTest writes the scene
 * and runs it through ContentLoader on a real engine, so a test can look at the result, the nodes
 * and the world together. The broken cases reuse that path and expect a single error with its
 * file, pointer and wording. ObjTest leaves out the engine and feeds text straight to
 * TriangleMesh::parseObj.
 */
#include "tests/engine/content/ContentFixture.h"

#include "engine/content/ContentLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include "engine/core/Time.h"

#include <ostream>

namespace physicstest {
namespace {

using namespace engine;

// Members are built in the order they are declared, and each needs the one before: makeEngine
// reads content.root(), and world is a service added to the finished engine. Moving content below
// engine would read it before it exists.
struct PhysicsContentTest : ::testing::Test {
    contenttest::ScratchContent content;
    std::unique_ptr<Engine> engine = makeEngine();
    PhysicsWorld& world =
        engine->addService(Phase::Physics, std::make_unique<PhysicsWorld>(*engine));

    std::unique_ptr<Engine> makeEngine() const {
        auto made = std::make_unique<Engine>(
            EngineOptions{.contentRoot = content.root(), .echoLog = false});
        // The loader can only build component types the registry knows, so this has to come before
        // the first load.
        registerPhysicsComponents(made->registry());
        return made;
    }
    // Each call overwrites the same scene file, which lets sceneFile() name the file that an error
    // should point to.
    SceneLoadResult load(const std::string& scene) {
        content.write("scenes/s.json", scene);
        return ContentLoader(*engine).loadScene("scenes/s.json");
    }
    std::string sceneFile() const { return (content.root() / "scenes/s.json").string(); }
};

// A cube, one quad of it split the other way, written as the modelling tools write it.
constexpr const char* kCubeObj = R"(# cube
o Cube
v -1 -1 -1
v 1 -1 -1
v 1 1 -1
v -1 1 -1
v -1 -1 1
v 1 -1 1
v 1 1 1
v -1 1 1
vn 0 0 -1
f 1//1 2//1 3//1 4//1
f 5/1/1 8/1/1 7/1/1 6/1/1
f -8 -4 -1 -5
f 2 6 7 3
f 4 3 7 8
f 1 5 6 2
)";

// One scene sets the fields of several components at once, and the values are compared exactly
// where the number is stored as written. The settings are checked straight after loading, before
// any step has run.
TEST_F(PhysicsContentTest, EveryFieldComesFromTheSceneFile) {
    content.write("meshes/cube.obj", kCubeObj);
    const auto result = load(R"({"nodes": [
        {"name": "settings", "components": [{"type": "PhysicsSettings", "gravity": [0, -20, 0],
            "fixedRate": 100, "ignoredLayerPairs": [[8, 9]]}]},
        {"name": "rock", "position": [0, 0, 10], "components": [
            {"type": "MeshCollider", "mesh": "meshes/cube.obj"}]},
        {"name": "crate", "layer": 8, "components": [
            {"type": "BoxCollider", "size": [1, 2, 3], "center": [0, 1, 0], "isTrigger": true},
            {"type": "SphereCollider", "radius": 0.25},
            {"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": 2},
            {"type": "RigidBody", "mass": 3, "drag": 0.5, "angularDrag": 1, "useGravity": false,
             "isKinematic": true, "freezeRotation": true, "freezeRotationY": true,
             "centerOfMass": [0, 0, 0.25]}]},
        {"name": "player", "components": [{"type": "CharacterController", "radius": 0.4,
            "height": 1.8, "center": [0, 0.9, 0], "stepOffset": 0.35, "slopeLimit": 50,
            "skinWidth": 0.05}]}]})");
    ASSERT_TRUE(result.ok()) << contenttest::joined(result.errors);

    Node* crate = engine->scene().find("crate");
    Node* player = engine->scene().find("player");
    ASSERT_TRUE(crate && player);
    const auto* box = crate->getComponent<BoxCollider>();
    const auto* sphere = crate->getComponent<SphereCollider>();
    const auto* capsule = crate->getComponent<CapsuleCollider>();
    const auto* body = crate->getComponent<RigidBody>();
    const auto* controller = player->getComponent<CharacterController>();
    ASSERT_TRUE(box && sphere && capsule && body && controller);
    EXPECT_EQ(box->size, vec3(1, 2, 3));
    EXPECT_EQ(box->center, vec3(0, 1, 0));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(sphere->radius, 0.25f);
    EXPECT_EQ(capsule->direction, 2);
    EXPECT_EQ(capsule->height, 1.5f);
    EXPECT_EQ(body->mass, 3.0f);
    EXPECT_TRUE(body->isKinematic && body->freezeRotation && body->freezeRotationY &&
                !body->useGravity);
    EXPECT_EQ(body->centerOfMass, vec3(0, 0, 0.25f));
    EXPECT_EQ(body->drag, 0.5f);
    EXPECT_EQ(controller->stepOffset, 0.35f);
    EXPECT_EQ(controller->slopeLimit, 50.0f);
    EXPECT_EQ(controller->skinWidth, 0.05f);

    EXPECT_EQ(world.gravity(), vec3(0, -20, 0));
    // The file lists the pair as 8, 9 and the question is put as 9, 8: the order of the two layers
    // must not matter.
    EXPECT_FALSE(world.layersCollide(9, 8));
    // A fixedRate of 100 steps a second makes a step of 1 / 100 = 0.01 s.
    EXPECT_FLOAT_EQ(engine->time().fixedDeltaTime(), 0.01f);

    // The mesh stands where its node is, as the cube it describes.
    const auto hit = world.raycast({0, 0, 0}, {0, 0, 1});
    // The ray starts inside the crate's solid sphere, which must not count as a hit. The rock's
    // node is at z = 10 and its cube reaches 1 to each side, so the near face is met at 9.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->name(), "rock");
    EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
    // The crate's sphere and capsule share one body, while its trigger box is held as an object of
    // its own.
    EXPECT_EQ(world.objectCount(), 4u) << "rock, crate body, crate trigger, player";

    // The scene's settings go with it.
    engine->scene().find("settings")->destroy();
    // The return to the defaults is looked for after a step, not right after destroy().
    engine->step(0.01f);
    EXPECT_EQ(world.gravity(), vec3(0, -9.81f, 0));
    EXPECT_TRUE(world.layersCollide(9, 8));
}

// One component that must be refused: its JSON goes into an otherwise valid scene, and fault is a
// part of the message expected for it.
struct BrokenCase {
    const char* label;
    const char* component;
    const char* fault;

    // GoogleTest finds this by its name and prints the label in place of the raw bytes of the
    // struct.
    friend void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.label; }
};

class BrokenPhysicsContentTest : public PhysicsContentTest,
                                 public ::testing::WithParamInterface<BrokenCase> {};

// Loading must be all or nothing: besides the one error, neither the node nor a physics object may
// be left behind. The pointer names the component as a whole, not the field at fault.
TEST_P(BrokenPhysicsContentTest, IsRefusedWithFileAndPointer) {
    // Both files are written for each case, though only the mesh cases refer to them. The first
    // has a vertex of two numbers, the second a comment and no faces.
    content.write("meshes/bad.obj", "v 1 2\nf 1 2 3\n");
    content.write("meshes/empty.obj", "# nothing here\n");
    const auto result = load(std::string(R"({"nodes": [{"name": "n", "components": [)") +
                             GetParam().component + "]}]}");
    ASSERT_EQ(result.errors.size(), 1u) << contenttest::joined(result.errors);
    const ContentError& e = result.errors.front();
    EXPECT_EQ(e.file, sceneFile());
    EXPECT_EQ(e.pointer, "/nodes/0/components/0");
    EXPECT_NE(e.fault.find(GetParam().fault), std::string::npos) << e.text();
    EXPECT_EQ(engine->scene().find("n"), nullptr) << "nothing of the file stays";
    EXPECT_EQ(world.objectCount(), 0u);
}

// GoogleTest puts this into the test's name, so labels must be unique and made of letters, digits
// or underscores.
std::string brokenName(const ::testing::TestParamInfo<BrokenCase>& param) {
    return param.param.label;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenPhysicsContentTest,
    ::testing::Values(
        BrokenCase{"FlatBox", R"({"type": "BoxCollider", "size": [1, 0, 1]})",
                   "BoxCollider size (1, 0, 1) must be positive"},
        BrokenCase{"NegativeBox", R"({"type": "BoxCollider", "size": [1, 1, -2]})",
                   "must be positive along every axis"},
        BrokenCase{"NoRadius", R"({"type": "SphereCollider", "radius": -0.5})",
                   "SphereCollider radius -0.5 must be positive"},
        BrokenCase{"NoHeight", R"({"type": "CapsuleCollider", "height": 0})",
                   "CapsuleCollider height 0 must be positive"},
        BrokenCase{"NoAxis", R"({"type": "CapsuleCollider", "direction": 3})",
                   "direction 3 must be 0 (x), 1 (y) or 2 (z)"},
        BrokenCase{"BadMesh", R"({"type": "MeshCollider", "mesh": "meshes/bad.obj"})",
                   "mesh meshes/bad.obj: line 1: a vertex needs three numbers"},
        BrokenCase{"EmptyMesh", R"({"type": "MeshCollider", "mesh": "meshes/empty.obj"})",
                   "the mesh has no faces"},
        BrokenCase{"NoMesh", R"({"type": "MeshCollider"})", "MeshCollider has no mesh"},
        BrokenCase{"Weightless", R"({"type": "RigidBody", "mass": 0})",
                   "RigidBody mass 0 must be positive"},
        BrokenCase{"ThinWalker", R"({"type": "CharacterController", "radius": 0})",
                   "CharacterController radius 0 must be positive"},
        BrokenCase{"NoSuchLayer", R"({"type": "PhysicsSettings", "ignoredLayerPairs": [[1, 40]]})",
                   "element 0 must be two layers from 0 to 31"}),
    brokenName);

// The prefab alone is valid, and the negative size comes from the scene that uses it. The error
// must therefore name the scene file and the place of the override, which is where an author has
// to make the change.
TEST_F(PhysicsContentTest, AFaultFromAnOverrideIsTheOverrides) {
    content.write("prefabs/crate.json",
                  R"({"root": {"name": "crate", "components": [{"type": "BoxCollider"}]}})");
    const auto result = load(R"({"nodes": [{"prefab": "prefabs/crate.json",
        "overrides": {"": {"components": {"BoxCollider": {"size": [1, -1, 1]}}}}}]})");
    ASSERT_EQ(result.errors.size(), 1u) << contenttest::joined(result.errors);
    EXPECT_EQ(result.errors.front().file, sceneFile());
    EXPECT_EQ(result.errors.front().pointer, "/nodes/0/overrides//components/BoxCollider");
}

// A mesh that can't be found is reported at the mesh field itself, unlike one that fails to parse,
// which is reported at its component. The count of one makes sure that the collider left without a
// mesh doesn't add a second error.
TEST_F(PhysicsContentTest, AMissingMeshIsReportedOnce) {
    const auto result = load(
        R"({"nodes": [{"name": "n", "components": [{"type": "MeshCollider", "mesh": "meshes/no.obj"}]}]})");
    ASSERT_EQ(result.errors.size(), 1u) << contenttest::joined(result.errors);
    EXPECT_EQ(result.errors.front().pointer, "/nodes/0/components/0/mesh");
}

// A text for the OBJ parser with either the number of triangles it makes or, when that is 0, the
// whole fault message; fault isn't looked at for a text that parses.
struct ObjCase {
    const char* label;
    const char* text;
    std::size_t triangles; // 0: refused
    const char* fault;

    friend void PrintTo(const ObjCase& c, std::ostream* out) { *out << c.label; }
};

class ObjTest : public ::testing::TestWithParam<ObjCase> {};

TEST_P(ObjTest, ReadsVerticesAndFaces) {
    std::string fault;
    const auto mesh = TriangleMesh::parseObj(GetParam().text, fault);
    // A refused text gives no mesh, and the reason comes back through the fault argument. It is
    // compared in full here, not searched for a part as in the scene cases.
    if (GetParam().triangles == 0) {
        EXPECT_FALSE(mesh);
        EXPECT_EQ(fault, GetParam().fault);
        return;
    }
    ASSERT_TRUE(mesh) << fault;
    EXPECT_EQ(mesh->triangleCount(), GetParam().triangles);
    for (const int i : mesh->indices) {
        // The cast turns a negative index into a huge number, so this one comparison catches both
        // ends of the range.
        EXPECT_LT(static_cast<std::size_t>(i), mesh->vertices.size());
    }
}

std::string objName(const ::testing::TestParamInfo<ObjCase>& param) {
    return param.param.label;
}

// A face of n corners becomes n - 2 triangles: the cube's six quads give 6 * 2 = 12 and the
// pentagon 5 - 2 = 3. Corners count from 1, and negative ones count back from the last vertex
// read, so with the cube's eight vertices -8 is the first and -1 the eighth. With a single vertex
// read, -2 reaches past the beginning and is refused, as 0 is.
INSTANTIATE_TEST_SUITE_P(
    Files, ObjTest,
    ::testing::Values(
        ObjCase{"Cube", kCubeObj, 12, ""},
        ObjCase{"CrlfAndTabs", "v 0 0 0\r\nv\t1 0 0\r\nv 0 1 0\r\nf 1 2 3\r\n", 1, ""},
        ObjCase{"Pentagon", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 2 0\nv -1 1 0\nf 1 2 3 4 5\n", 3, ""},
        ObjCase{"ShortVertex", "v 0 0\n", 0, "line 1: a vertex needs three numbers"},
        ObjCase{"NotANumber", "v 0 0 0\nv 0 x 0\n", 0, "line 2: a vertex needs three numbers"},
        ObjCase{"FaceTooFar", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", 0,
                "line 4: face corner \"4\" names no vertex read so far"},
        ObjCase{"FaceZero", "v 0 0 0\nf 0 1 1\n", 0,
                "line 2: face corner \"0\" names no vertex read so far"},
        ObjCase{"FaceTooFarBack", "v 0 0 0\nf -2 1 1\n", 0,
                "line 2: face corner \"-2\" names no vertex read so far"},
        ObjCase{"Segment", "v 0 0 0\nv 1 0 0\nf 1 2\n", 0,
                "line 3: a face needs at least three corners"},
        ObjCase{"NoFaces", "v 0 0 0\n", 0, "the mesh has no faces"}),
    objName);

} // namespace
} // namespace physicstest
