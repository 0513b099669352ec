/*
 * Tests a component whose state is reached through getters and setters listed in its describe
 * function. JSON scenes are written into a test world and loaded, then compared with the
 * component's values or with the exact text of the refusal. Loading, checking a file and copying a
 * node respect the same marks: a property with a setter can come from content, one without is
 * read-only, and one marked as runtime is refused in content and starts afresh in a copy. The
 * component type is registered when the world is constructed, before a scene names it.
 */
#include "tests/engine/content/ContentFixture.h"

#include "engine/check/ContentCheck.h"
#include "engine/content/ContentLoader.h"
#include "engine/reflect/FieldJson.h"

#include <algorithm>

namespace contenttest {
namespace {

// Keeps its state to itself: content and probes reach it through properties, and what it works
// out while it burns is runtime state.
class Lantern final : public Component {
public:
    float brightness() const { return brightness_; }
    // Content goes through the rule: a brightness is clamped to 0..1.
    void setBrightness(float value) { brightness_ = std::clamp(value, 0.0f, 1.0f); }
    const Ref<Node>& hook() const { return hook_; }
    void setHook(const Ref<Node>& hook) { hook_ = hook; }
    // Derived from burnt_ on each call, so burnt_ = 30 gives 70. With no setter to register,
    // content cannot set it.
    int fuelLeft() const { return 100 - burnt_; }
    bool lit() const { return lit_; }
    void setLit(bool lit) { lit_ = lit; }

    // Public so that a test can set it directly, without going through a property.
    int burnt_ = 0;

    static void describe(Schema<Lantern>& s) {
        // The order of this chain matters: runtime() marks the entry declared just before it. The
        // first call marks "lit" and the second "burnt", which leaves the other three unmarked.
        s.property("brightness", &Lantern::brightness, &Lantern::setBrightness)
            .property("hook", &Lantern::hook, &Lantern::setHook)
            .property("fuelLeft", &Lantern::fuelLeft)
            .property("lit", &Lantern::lit, &Lantern::setLit)
            .runtime()
            .field("burnt", &Lantern::burnt_)
            .runtime();
    }

private:
    float brightness_ = 0.5f;
    Ref<Node> hook_;
    bool lit_ = false;
};

// The given text lands straight after the type's value inside the component object, so it must be
// empty or start with a comma, as in ', "lit": true'. The child named hook gives a reference
// something to point at.
std::string lanternScene(const std::string& fields) {
    return R"({"nodes": [{"name": "post", "children": [{"name": "hook"}], "components": [
        {"type": "Lantern")" +
           fields + "}]}]}";
}

// Kept free of the test base class so that a test can also build worlds of its own as plain
// locals.
struct Lanterns : ContentWorld {
    Lanterns() { engine->registry().add<Lantern>(); }
};

struct LanternWorld : Lanterns, ::testing::Test {};

TEST_F(LanternWorld, ContentSetsPropertiesThroughTheSettersAndProbesReadEveryField) {
    // 3 lies outside the range, so reading back 1 shows that the value went through the setter's
    // clamp rather than straight into the member.
    write("scenes/s.json", lanternScene(R"(, "brightness": 3, "hook": "post/hook")"));
    const SceneLoadResult result = ContentLoader(*engine).loadScene("scenes/s.json");
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    Node* post = scene().find("post");
    ASSERT_NE(post, nullptr);
    ASSERT_NE(post->getComponent<Lantern>(), nullptr);
    Lantern& lantern = *post->getComponent<Lantern>();
    EXPECT_FLOAT_EQ(lantern.brightness(), 1.0f) << "the setter's rule applied";
    EXPECT_EQ(lantern.hook().get(), scene().find("post/hook"));

    // Neither value can come from content, so both are set in code before the fields are read as
    // JSON. Burning 30 must also show up as 70 in "fuelLeft".
    lantern.burnt_ = 30;
    lantern.setLit(true);
    const ComponentType& type = lantern.type();
    EXPECT_EQ(fieldJson(*type.field("brightness"), lantern), Json(1.0f));
    EXPECT_EQ(fieldJson(*type.field("hook"), lantern), Json("post/hook"));
    EXPECT_EQ(fieldJson(*type.field("fuelLeft"), lantern), Json(70));
    EXPECT_EQ(fieldJson(*type.field("lit"), lantern), Json(true));
    EXPECT_EQ(fieldJson(*type.field("burnt"), lantern), Json(30));
    EXPECT_EQ(type.field("brightness")->typeName(), "float");
}

TEST_F(LanternWorld, RuntimeStateAndReadOnlyValuesAreRefusedWhereverContentSetsThem) {
    struct Case {
        const char* label;
        std::string scene;
        const char* prefab; // "" for none
        const char* file;
        const char* pointer;
        const char* fault;
    };
    // The expected file and pointer name the place where the value is written: a prefab's own
    // component is reported in the prefab file, but an override of that prefab in the scene file.
    const Case cases[] = {
        {"runtime field", lanternScene(R"(, "burnt": 5)"), "", "scenes/s.json",
         "/nodes/0/components/0/burnt", "field \"burnt\" of Lantern is runtime state"},
        {"runtime property", lanternScene(R"(, "lit": true)"), "", "scenes/s.json",
         "/nodes/0/components/0/lit", "field \"lit\" of Lantern is runtime state"},
        {"read-only property", lanternScene(R"(, "fuelLeft": 1)"), "", "scenes/s.json",
         "/nodes/0/components/0/fuelLeft", "field \"fuelLeft\" of Lantern is read-only"},
        {"runtime field in a prefab", R"({"nodes": [{"prefab": "prefabs/p.json"}]})",
         R"({"root": {"name": "p", "components": [{"type": "Lantern", "burnt": 1}]}})",
         "prefabs/p.json", "/root/components/0/burnt",
         "field \"burnt\" of Lantern is runtime state"},
        {"runtime property in an override",
         R"({"nodes": [{"prefab": "prefabs/p.json",
                        "overrides": {".": {"components": {"Lantern": {"lit": true}}}}}]})",
         R"({"root": {"name": "p", "components": [{"type": "Lantern"}]}})", "scenes/s.json",
         "/nodes/0/overrides/./components/Lantern/lit",
         "field \"lit\" of Lantern is runtime state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new world for each case keeps nodes and errors of one case out of the next.
        Lanterns world;
        world.write("scenes/s.json", c.scene);
        // An empty string has its terminator first, so cases without a prefab skip the write.
        if (*c.prefab) {
            world.write("prefabs/p.json", c.prefab);
        }
        const SceneLoadResult result = ContentLoader(*world.engine).loadScene("scenes/s.json");
        const std::string wanted = world.fileName(c.file) + ": " + c.pointer + ": " + c.fault;
        // Asserted rather than expected, because the next line indexes the first error. A single
        // refused field also leaves no nodes in the scene.
        ASSERT_EQ(result.errors.size(), 1u) << joined(result.errors);
        EXPECT_EQ(result.errors[0].text(), wanted);
        EXPECT_EQ(world.scene().nodeCount(), 0u);

        // The content check says the same of the file.
        const auto checked = checkContentFile(*world.engine, world.content.root() / c.file);
        ASSERT_EQ(checked.size(), 1u) << joined(checked);
        EXPECT_EQ(checked[0].text(), wanted);
    }
}

TEST_F(LanternWorld, ACopyCarriesPropertiesButStartsItsRuntimeStateAfresh) {
    Node& post = scene().createNode("post");
    Node& hook = scene().createNode("hook", &post);
    auto& lantern = post.addComponent<Lantern>();
    lantern.setBrightness(0.25f);
    // The target lies inside the subtree being copied, so the copy's reference has to move to its
    // own hook and not stay on this one.
    lantern.setHook(&hook);
    lantern.setLit(true);
    lantern.burnt_ = 40;

    Node& copy = scene().instantiate(post);
    ASSERT_NE(copy.getComponent<Lantern>(), nullptr);
    const Lantern& copied = *copy.getComponent<Lantern>();
    EXPECT_FLOAT_EQ(copied.brightness(), 0.25f);
    EXPECT_EQ(copied.hook().get(), copy.findChild("hook")) << "a reference into the copy";
    EXPECT_FALSE(copied.lit());
    EXPECT_EQ(copied.burnt_, 0);
    EXPECT_EQ(copied.fuelLeft(), 100);
}

struct Unmarked : Component {
    int n = 0;
    void reset() {}
};

TEST(SchemaRuntimeMark, FollowsAFieldOrAProperty) {
    // Built by hand instead of through a registry, so that runtime() can be called at each stage
    // of the description.
    ComponentType type("Unmarked", typeid(Unmarked), nullptr);
    Schema<Unmarked> s(type);
    // Nothing has been declared yet, so there is no field for the mark to apply to.
    EXPECT_THROW(s.runtime(), std::logic_error);
    s.field("n", &Unmarked::n).op("reset", &Unmarked::reset);
    EXPECT_THROW(s.runtime(), std::logic_error) << "an operation is not a field";
    // The refused call must not reach back past the operation and mark the field before it.
    EXPECT_FALSE(type.field("n")->runtime());
}

} // namespace
} // namespace contenttest
