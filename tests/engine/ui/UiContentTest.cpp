/*
 * Writes scene text into a scratch folder, loads it through ContentLoader and checks what the
 * engine makes of it: the operations a button calls, the faults a bad file reports and the JSON a
 * field reads and writes. The text goes to scenes/menu.json, comes back as a SceneLoadResult, and
 * the tests then look into the engine's scene. The two refusal tests also check that nothing of
 * the file stays in the scene. The copying test loads no file: it builds its nodes in code on
 * UiFixture and copies them with instantiate.
 */
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/ui/UiFixture.h"

#include "engine/content/ContentLoader.h"
#include "engine/reflect/ComponentType.h"
#include "engine/reflect/FieldJson.h"

#include <algorithm>

namespace uitest {
namespace {

using contenttest::joined;
using contenttest::ScratchContent;

// A scratch content folder and an engine over it with the widget types and a 1920 x 1080
// screen.
struct UiContent {
    // Declared before the engine, which is built over its root, so the folder is destroyed after
    // the engine.
    ScratchContent content;
    std::unique_ptr<Engine> engine;
    UiSystem* ui = nullptr;

    UiContent() {
        engine = std::make_unique<Engine>(
            EngineOptions{.contentRoot = content.root(), .echoLog = false});
        engine->log().startCapture();
        registerUiComponents(engine->registry());
        registerGraphicsComponents(engine->registry());
        engine->registry().add<Receiver>();
        engine->addService(Phase::Ui, std::make_unique<Screen>(1920, 1080));
        ui = &engine->addService(Phase::Ui, std::make_unique<UiSystem>(*engine));
        // The bytes are just the text "png", not a picture; the button test compares only the
        // sprite's path.
        content.write("sprites/button.png", "png");
    }

    SceneLoadResult load(const std::string& text) {
        // A second load in the same world overwrites the first file.
        content.write("scenes/menu.json", text);
        return ContentLoader(*engine).loadScene("scenes/menu.json");
    }
};

// A game manager with operations, and a canvas with one button whose onClick is `bindings`.
std::string menuScene(const std::string& bindings) {
    // The bindings are pasted in as raw JSON, so they must be a complete value with their own
    // square brackets. The order of the nodes and components matters: the button is the third
    // component of the first child of the second root, which AMisboundOperationRefusesTheFile
    // spells out as /nodes/1/children/0/components/2/onClick.
    return R"({"nodes": [
  {"name": "[GameManager]", "components": [{"type": "Receiver"}]},
  {"name": "_UICanvasGame", "components": [{"type": "Canvas"}], "children": [
    {"name": "BtnSpeed", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [100, 100], "sizeDelta": [200, 80]},
      {"type": "Image", "sprite": "sprites/button.png", "color": [1, 1, 1, 0.5]},
      {"type": "Button", "onClick": )" +
           bindings + R"(}]}]}]})";
}

TEST(UiContent, AButtonFromASceneFileCallsItsOperationsWithTheirArguments) {
    UiContent world;
    // Only the first binding names its component; the others leave it to be found among the node's
    // components. TakeValue is bound twice, once with a fraction and once with a whole number, to
    // show that both arrive as floats and in the order written.
    const SceneLoadResult result = world.load(menuScene(R"([
        {"target": "[GameManager]", "component": "Receiver", "operation": "TakeValue",
         "argument": 2.5},
        {"target": "[GameManager]", "operation": "TakeText", "argument": "fast"},
        {"target": "[GameManager]", "operation": "TakeValue", "argument": 3},
        {"target": "[GameManager]", "operation": "Pressed"}])"));
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    Scene& scene = world.engine->scene();
    auto& receiver = must(must(scene.find("[GameManager]")).getComponent<Receiver>());
    Node& button = must(scene.find("_UICanvasGame/BtnSpeed"));
    EXPECT_EQ(must(button.getComponent<Image>()).sprite.texture.path, "sprites/button.png");
    // The canvas scale is 1 on this screen, and anchors and pivot are at the lower-left corner, so
    // the button covers x 100..300 and y 100..180. The click at (150, 120) lands inside it.
    EXPECT_EQ(must(button.getComponent<RectTransform>()).screenRect(), (Rect{100, 100, 200, 80}));

    world.ui->click({150, 120});
    EXPECT_EQ(receiver.values, (std::vector<float>{2.5f, 3.0f}));
    EXPECT_EQ(receiver.texts, (std::vector<std::string>{"fast"}));
    EXPECT_EQ(receiver.presses, 1);

    // The probe's view of the field reads back as it was written.
    const Button& b = must(button.getComponent<Button>());
    const Json written = fieldJson(must(b.type().field("onClick")), b);
    EXPECT_EQ(written[0]["target"], "[GameManager]");
    EXPECT_EQ(written[0]["argument"], 2.5);
    // The second binding was written without a component, and the one found for it must not leak
    // into the output.
    EXPECT_EQ(written[1].count("component"), 0u);
}

TEST(UiContent, AMisboundOperationRefusesTheFile) {
    struct Case {
        const char* label;
        std::string binding;
        std::string fault;
    };
    // Each binding breaks one thing, and its fault is a fragment to be found within the reported
    // message, not the full text.
    const Case cases[] = {
        {"no such operation",
         R"({"target": "[GameManager]", "component": "Receiver", "operation": "Nope"})",
         "Receiver has no operation \"Nope\""},
        {"no component has it", R"({"target": "[GameManager]", "operation": "Nope"})",
         "no component of [GameManager] has an operation \"Nope\""},
        {"no such component",
         R"({"target": "[GameManager]", "component": "Slider", "operation": "SetValue"})",
         "node [GameManager] has no Slider"},
        {"an argument of another kind",
         R"({"target": "[GameManager]", "operation": "TakeValue", "argument": "fast"})",
         "takes float, not the string bound to it"},
        {"an argument no operation takes",
         R"({"target": "[GameManager]", "operation": "TakeValue", "argument": true})",
         "expected an argument"},
        {"no target", R"({"target": "[Nobody]", "operation": "Pressed"})", "unresolved reference"},
        {"no operation", R"({"target": "[GameManager]"})", "needs a \"target\" and an"},
        {"a stray key", R"({"target": "[GameManager]", "operation": "Pressed", "args": 1})",
         "unknown key \"args\""},
        {"not an object", R"("[GameManager]/Pressed")", "expected a bound operation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new world for each case, so the count of nodes at the end speaks of this load alone.
        UiContent world;
        const SceneLoadResult result = world.load(menuScene("[" + c.binding + "]"));
        EXPECT_FALSE(result.ok());
        // Other errors may stand beside the wanted one, but a single error must match in file,
        // pointer and fault together. The file is compared by its ending, so whatever folder
        // precedes it does not matter.
        const bool found = std::any_of(result.errors.begin(), result.errors.end(), [&](auto& e) {
            return e.file.ends_with("scenes/menu.json") &&
                   e.pointer == "/nodes/1/children/0/components/2/onClick" &&
                   e.fault.find(c.fault) != std::string::npos;
        });
        EXPECT_TRUE(found) << "wanted: " << c.fault << "\ngot:\n" << joined(result.errors);
        // The refusal is of the whole file: even [GameManager], which has no fault of its own, is
        // not left behind.
        EXPECT_EQ(world.engine->scene().nodeCount(), 0u);
    }
}

TEST_F(UiFixture, ACopiedWidgetCallsIntoItsCopyAndKeepsOutsideTargets) {
    Node& row = scene().createNode("row");
    auto& own = row.addComponent<Receiver>();
    auto& outside = scene().createNode("outside").addComponent<Receiver>();
    auto& button = row.addComponent<Button>();
    button.onClick.push_back(BoundOperation::to(own, "Pressed"));
    button.onClick.push_back(BoundOperation::to(outside, "Pressed"));
    // Pressed takes no argument. The node is attached to show that a reference held as an argument
    // is redirected on copying just as a target is, and the call still goes through.
    button.onClick.back().setArgument(&row);

    Node& copy = scene().instantiate(row);
    Button& copied = must(copy.getComponent<Button>());
    const auto& calls = copied.onClick;
    ASSERT_EQ(calls.size(), 2u);
    // The row is the node being copied, so references to it now mean the copy; the outside node
    // was not copied, so the reference to it stays.
    EXPECT_EQ(calls[0].target.get(), &copy);
    EXPECT_EQ(calls[1].target.get(), &outside.node());
    EXPECT_EQ(calls[1].nodeArgument.get(), &copy);

    copied.press();
    EXPECT_EQ(must(copy.getComponent<Receiver>()).presses, 1);
    // The original's receiver stays at zero, which would not hold if the copied button still
    // called into the row it came from.
    EXPECT_EQ(own.presses, 0);
    EXPECT_EQ(outside.presses, 1);
}

TEST(UiContent, AScrollViewWhoseContentIsNotItsChildIsRefused) {
    UiContent world;
    // Row exists and its path resolves, but it is a sibling of View, not a child. The error
    // therefore points at the ScrollRect, the second component of the second child, and not at a
    // missing reference.
    const SceneLoadResult result = world.load(R"({"nodes": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Row", "components": [{"type": "RectTransform"}]},
    {"name": "View", "components": [
      {"type": "RectTransform"}, {"type": "ScrollRect", "content": "Canvas/Row"}]}]}]})");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].text().find(
                  "scenes/menu.json: /nodes/0/children/1/components/1: the content Canvas/Row "
                  "is not a child of the scroll view's node Canvas/View"),
              std::string::npos)
        << result.errors[0].text();
    EXPECT_EQ(world.engine->scene().componentCount(), 0u);
}

// Every field of every widget and rendering type takes from content what it writes out, so a
// probe's dump of a scene can be read back and no field is out of content's reach.
TEST(UiContent, EveryRegisteredFieldReadsBackWhatItWrites) {
    UiContent world;
    UiWorld scratch;
    // This registry only supplies the names of the widget and rendering types, which keeps test
    // types such as Receiver out of the round trip.
    ComponentRegistry registry;
    registerUiComponents(registry);
    registerGraphicsComponents(registry);
    Json components = Json::array();
    for (const std::string& name : registry.names()) {
        // The type is taken from the scratch engine's own registry, because the component is
        // created in that engine's scene.
        const ComponentType* type = scratch.engine->registry().find(name);
        ASSERT_NE(type, nullptr) << name;
        // The component keeps its default values, so it is the defaults that must be accepted when
        // read back.
        Component& made = scratch.scene().createNode(name).addComponent(*type);
        Json entry{{"type", name}};
        for (const auto& field : type->fields()) {
            // Runtime state is the component's own; content is refused it.
            if (!field->runtime()) {
                entry[field->name()] = fieldJson(*field, made);
            }
        }
        components.push_back(entry);
    }
    // One node per type, so that types that look each other up (a canvas above its widgets)
    // do not meet.
    Json nodes = Json::array();
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The array is spelled out so that a single component is still written as a list.
        nodes.push_back(
            {{"name", "n" + std::to_string(i)}, {"components", Json::array({components[i]})}});
    }
    const SceneLoadResult result = world.load(Json{{"nodes", nodes}}.dump());
    EXPECT_TRUE(result.ok()) << joined(result.errors);
    // One component per type arrives, none dropped and none added.
    EXPECT_EQ(world.engine->scene().componentCount(), components.size());
}

} // namespace
} // namespace uitest
