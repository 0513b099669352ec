/*
 * Loads small scenes whose one sprite renderer takes its sprite from JSON, then checks the sprite
 * that was read or the error that was reported. The helper world owns a scratch content folder and
 * an engine rooted in it; a test calls its load first and reads the sprite afterwards. Cases build
 * a world of their own, so nodes from an earlier load cannot answer for a later one.
 */
#include "tests/engine/content/ContentFixture.h"

#include "engine/content/ContentLoader.h"
#include "engine/graphics/GraphicsComponents.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/reflect/FieldJson.h"

#include <algorithm>
#include <stdexcept>

namespace graphicstest {
namespace {

using namespace engine;
using contenttest::joined;
using contenttest::ScratchContent;

struct SpriteScene {
    // Declared before the engine, so that the folder exists when the engine is given its root and
    // outlives the engine on destruction.
    ScratchContent content;
    std::unique_ptr<Engine> engine;

    SpriteScene() {
        engine = std::make_unique<Engine>(
            EngineOptions{.contentRoot = content.root(), .echoLog = false});
        // The loader has to know the SpriteRenderer type before a scene names it.
        registerGraphicsComponents(engine->registry());
        // These bytes are not a real picture, and scenes using the file still load: loading a
        // sprite does not decode its image.
        content.write("sprites/npc.png", "png");
    }
    // A node with a sprite renderer whose sprite is `sprite` (JSON).
    SceneLoadResult load(const std::string& sprite) {
        // The sprite text is spliced in as it stands, so a path must bring its own JSON quotes.
        content.write("scenes/s.json",
                      R"({"nodes": [{"name": "npc", "components": [{"type": "SpriteRenderer",
                      "sprite": )" +
                          sprite + "}]}]}");
        return ContentLoader(*engine).loadScene("scenes/s.json");
    }
    const Sprite& sprite() const {
        Node* npc = engine->scene().find("npc");
        SpriteRenderer* renderer = npc ? npc->getComponent<SpriteRenderer>() : nullptr;
        if (!renderer) {
            // Throwing fails the test with a clear message, where a null renderer would crash it.
            throw std::runtime_error("the scene has no npc with a sprite renderer");
        }
        return renderer->sprite;
    }
};

TEST(SpriteField, ReadsAPathOrATextureRegion) {
    {
        SpriteScene world;
        const SceneLoadResult result = world.load(R"("sprites/npc.png")");
        ASSERT_TRUE(result.ok()) << joined(result.errors);
        EXPECT_EQ(world.sprite().texture.path, "sprites/npc.png");
        // A bare path leaves the rest at the defaults: an empty rect and a pivot in the middle.
        EXPECT_EQ(world.sprite().rect, Rect{});
        EXPECT_EQ(world.sprite().pivot, vec2(0.5f));
    }
    {
        SpriteScene world;
        const SceneLoadResult result = world.load(
            R"({"texture": "sprites/npc.png", "rect": [64, 0, 32, 48], "pivot": [0.5, 0],
                "pixelsPerUnit": 32})");
        ASSERT_TRUE(result.ok()) << joined(result.errors);
        EXPECT_EQ(world.sprite().rect, (Rect{64, 0, 32, 48}));
        EXPECT_EQ(world.sprite().pivot, vec2(0.5f, 0));
        EXPECT_EQ(world.sprite().pixelsPerUnit, 32.0f);
        // Written out for a probe, it reads back the same.
        const Json written = fieldJson(world.sprite());
        SpriteScene again;
        ASSERT_TRUE(again.load(written.dump()).ok());
        EXPECT_EQ(again.sprite(), world.sprite());
    }
    {
        SpriteScene world;
        ASSERT_TRUE(world.load("null").ok());
        EXPECT_TRUE(world.sprite().empty());
        // An empty sprite is written as null, the same form it was read from.
        EXPECT_EQ(fieldJson(world.sprite()), nullptr);
    }
}

TEST(SpriteField, ABrokenSpriteRefusesTheFile) {
    const std::pair<std::string, std::string> cases[] = {
        {R"("sprites/missing.png")", "missing.png"},
        {R"({"rect": [0, 0, 8, 8]})", "a sprite needs a \"texture\""},
        {R"({"texture": "sprites/npc.png", "size": 3})", "unknown sprite key \"size\""},
        {R"({"texture": "sprites/npc.png", "rect": [-1, 0, 8, 8]})", "negative pixel"},
        {R"({"texture": "sprites/npc.png", "rect": [0, 0, -8, 8]})", "cannot be negative"},
        {R"({"texture": "sprites/npc.png", "rect": [0, 0, 8]})", "list of 4 numbers"},
        {R"({"texture": "sprites/npc.png", "pixelsPerUnit": 0})", "positive number"},
        {"12", "expected a sprite"},
    };
    for (const auto& [sprite, wanted] : cases) {
        SCOPED_TRACE(sprite);
        const std::string& fault = wanted; // a lambda cannot capture a structured binding
        SpriteScene world;
        const SceneLoadResult result = world.load(sprite);
        EXPECT_FALSE(result.ok());
        // One matching error is enough, but it must both point at the sprite field of the first
        // component and contain the wanted words, so an unrelated failure does not pass the case.
        const bool found = std::any_of(result.errors.begin(), result.errors.end(), [&](auto& e) {
            return e.pointer == "/nodes/0/components/0/sprite" &&
                   e.fault.find(fault) != std::string::npos;
        });
        EXPECT_TRUE(found) << "wanted: " << fault << "\ngot:\n" << joined(result.errors);
    }
}

} // namespace
} // namespace graphicstest
