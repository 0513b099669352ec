/*
 * Checks which renderers a DrawList gathers from a scene, and the place, sprite frame and alpha it
 * gives for them, without opening a window. The test writes its content into a scratch folder,
 * loads the scene and steps one frame so that the animator acts before the first collect(). It
 * then destroys a node, disables a renderer and collects again into the same list.
 */
#include "engine/render/DrawList.h"
#include "engine/EngineComponents.h"
#include "engine/animation/Animation.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/reflect/ComponentRegistry.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A figure whose animator flickers its glow layer's frames and fades the whole figure, beside
// a mesh that is hidden, on an inactive node, or destroyed.
constexpr const char* kController = R"({
  "entry": "Flicker",
  "states": {"Flicker": {"length": 1, "loop": true, "tracks": [
    {"target": "Glow", "property": "spriteFrame", "keys": [{"time": 0, "value": 3}]},
    {"property": "alpha", "keys": [{"time": 0, "value": 0.25}]}
  ]}}
})";
// Rock and Away carry the same mesh and differ in being active, so the mesh count shows whether
// inactive nodes are left out.
constexpr const char* kScene = R"({"nodes": [
  {"name": "Figure", "position": [1, 2, 3], "components": [
     {"type": "Animator", "controller": "animations/flicker.json"},
     {"type": "SpriteRenderer", "sprite": "sprites/body.png"}],
   "children": [{"name": "Glow", "position": [0, 1, 0], "components": [
     {"type": "SpriteRenderer", "sprite": "sprites/body.png"}]}]},
  {"name": "Rock", "components": [{"type": "MeshRenderer", "primitive": 1}]},
  {"name": "Away", "active": false, "components": [{"type": "MeshRenderer", "primitive": 1}]}
]})";

TEST(DrawList, WhatIsDrawnWhereAndAsTheAnimatorsSay) {
    testsupport::ScratchDir dir;
    // The parent folders are made first, since opening a file for writing does not create them.
    const auto put = [&](const std::string& path, const char* text) {
        std::filesystem::create_directories((dir.path() / path).parent_path());
        std::ofstream(dir.path() / path) << text;
    };
    put("animations/flicker.json", kController);
    put("scenes/figure.json", kScene);
    put("sprites/body.png", "not needed to be a picture here");
    engine::Engine e(engine::EngineOptions{.contentRoot = dir.path(), .echoLog = false});
    // The scene names its components by type, so the types must be registered before it is loaded.
    engine::registerEngineComponents(e.registry());
    e.addService(std::make_unique<engine::Animation>(e));
    const auto loaded = engine::ContentLoader(e).loadScene("scenes/figure.json");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front().text();
    // Each track has a single key at time 0, so its value does not depend on how far this frame
    // moves the animation.
    e.step(1.0f / 60);

    engine::DrawList list;
    list.collect(e.scene());
    ASSERT_EQ(list.sprites.size(), 2u);
    ASSERT_EQ(list.meshes.size(), 1u) << "the inactive node's mesh is not drawn";
    // Figure, Glow and Rock; Away is inactive.
    EXPECT_EQ(list.activeNodes, 3u);
    // World places follow the hierarchy.
    EXPECT_EQ(list.sprites[1].position(), engine::vec3(1, 3, 3));
    const engine::Node& figure = *e.scene().find("Figure");
    const engine::Node& glow = *e.scene().find("Figure/Glow");
    EXPECT_EQ(list.frameOf(glow), 3);
    // The frame track targets Glow alone, so the figure has no frame set.
    EXPECT_FALSE(list.frameOf(figure));
    // The alpha track names no target and so acts on the animator's own node. Glow still gives 1:
    // alphaOf() does not multiply in the parent's 0.25.
    EXPECT_FLOAT_EQ(list.alphaOf(figure), 0.25f);
    EXPECT_FLOAT_EQ(list.alphaOf(glow), 1);

    // A node asked to be destroyed is gone from the frame it was asked in; a disabled
    // renderer is not drawn.
    e.scene().find("Rock")->destroy();
    figure.getComponent<engine::SpriteRenderer>()->setEnabled(false);
    // No frame runs in between, so collect() itself must see both changes, and it must replace the
    // earlier contents or Rock's mesh would remain.
    list.collect(e.scene());
    EXPECT_TRUE(list.meshes.empty());
    ASSERT_EQ(list.sprites.size(), 1u);
    // Disabling the figure's renderer hides that component only, and its child is still drawn.
    EXPECT_EQ(&list.sprites[0].component->node(), &glow);
}

} // namespace
