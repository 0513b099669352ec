/*
 * Drives a sprite figure, which picks a pose from an animator's flags and state name and cuts the
 * matching cell out of the sprite sheets of its layers. The fixture builds a base node with the
 * animator and the figure, and hangs two sprite renderers below it. Tests set flags, step the
 * engine so that the figure can react, and then compare its pose, strip, frame and sprite rects.
 * Further tests load a figure from scene content and hold the shipped sheets and their manifest
 * against the figure's default values.
 */
#include "tests/engine/animation/AnimationFixture.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/JsonReader.h"
#include "engine/graphics/GraphicsComponents.h"
#include "engine/graphics/SpriteFigure.h"
#include "engine/graphics/SpriteRenderer.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace graphicstest {
namespace {

using namespace engine;
using animationtest::AnimationFixture;

// The body's controller as the people of the world have it: flags that the game sets, and a
// "Die" state reached by its own name for the figure to see.
constexpr const char* kBody = R"({
    "parameters": {"walk": {"type": "bool"}, "walk_back": {"type": "bool"},
                   "attack": {"type": "bool"}, "gethit": {"type": "bool"},
                   "dead": {"type": "bool"}, "fall": {"type": "trigger"}},
    "entry": "Idle",
    "states": {"Idle": {"length": 1, "loop": true,
                        "transitions": [{"to": "Dead", "conditions": [{"parameter": "fall"}]}]},
               "Dead": {"length": 1}, "WalkBack": {"length": 1, "loop": true}}})";

struct FigureFixture : AnimationFixture {
    Animator* animator = nullptr;
    SpriteFigure* figure = nullptr;
    SpriteRenderer* body = nullptr;
    SpriteRenderer* weapon = nullptr;

    FigureFixture() {
        // Registered on the fixture's own engine so that a test can also load a scene with a
        // SpriteFigure through it.
        registerGraphicsComponents(engine->registry());
        animator = &animate(kBody, "base");
        Node& base = animator->node();
        figure = &base.addComponent<SpriteFigure>();
        // Both renderers are children of the figure's node and no layers are named, which is
        // enough for the figure to move them.
        body = &scene().createNode("Body", &base).addComponent<SpriteRenderer>();
        weapon = &scene().createNode("Weapon", &base).addComponent<SpriteRenderer>();
        body->sprite.texture = {"sprites/npc/body_elinian.png"};
        weapon->sprite.texture = {"sprites/npc/weapon_SwordIron.png"};
    }

    // Sets one flag and clears the other four; an empty name clears all five, which brings the
    // figure back to idle.
    void only(const std::string& flag) {
        for (const char* name : {"walk", "walk_back", "attack", "gethit", "dead"}) {
            animator->setBool(name, flag == name);
        }
    }
    // Frames at the sheets' own pace: one figure frame each step.
    void frames(int count) { step(count, 1.0f / figure->framesPerSecond); }
};

TEST_F(FigureFixture, EachFlagPlaysItsStripAndTheStrongestWins) {
    struct Case {
        std::vector<std::string> flags;
        FigurePose pose;
        int strip;
    };
    // The flags overlap on purpose: attack beats walk, gethit beats attack, and dead beats gethit
    // and walk together. Both walking poses share strip 1.
    const Case cases[] = {
        {{}, FigurePose::Idle, 0},
        {{"walk"}, FigurePose::Walk, 1},
        {{"walk_back"}, FigurePose::WalkBack, 1},
        {{"walk", "attack"}, FigurePose::Attack, 2},
        {{"attack", "gethit"}, FigurePose::GetHit, 3},
        {{"walk", "gethit", "dead"}, FigurePose::Dead, 4},
    };
    for (const Case& c : cases) {
        only("");
        for (const std::string& flag : c.flags) {
            animator->setBool(flag, true);
        }
        // The flags only show in the figure after a step.
        step();
        EXPECT_EQ(figure->currentPose(), c.pose) << c.flags.size();
        EXPECT_EQ(figure->strip(), c.strip);
        // Strips count from the top of the sheet; sprites count rows from its bottom.
        EXPECT_EQ(body->sprite.rect, (Rect{static_cast<float>(figure->frame()) * 64,
                                           static_cast<float>(4 - c.strip) * 128, 64, 128}));
        EXPECT_EQ(weapon->sprite.rect, body->sprite.rect);
    }
}

TEST_F(FigureFixture, LoopsHoldsAndRunsBackwardsAsThePoseAsks) {
    struct Case {
        std::string flag;
        std::vector<int> frames; // after each further figure frame
    };
    // A strip has six frames, and seven steps are taken to go past its end. Walk and attack wrap
    // from 5 to 0, walk_back counts down and wraps from 0 to 5, and gethit and dead hold frame 5.
    const Case cases[] = {
        {"walk", {1, 2, 3, 4, 5, 0, 1}},      {"attack", {1, 2, 3, 4, 5, 0, 1}},
        {"walk_back", {4, 3, 2, 1, 0, 5, 4}}, {"gethit", {1, 2, 3, 4, 5, 5, 5}},
        {"dead", {1, 2, 3, 4, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        only("");
        // A step in idle makes the next flag a change of pose, so each case starts from its first
        // frame and not from where the last one ended.
        step();
        only(c.flag);
        step(); // the new pose starts at its first frame
        EXPECT_EQ(figure->frame(), c.flag == "walk_back" ? 5 : 0) << c.flag;
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            frames(1);
            seen.push_back(figure->frame());
        }
        EXPECT_EQ(seen, c.frames) << c.flag;
        // Cells are 64 wide, so a figure left on frame 5 shows the cell starting at x = 320.
        EXPECT_EQ(body->sprite.rect.x, static_cast<float>(c.frames.back()) * 64) << c.flag;
    }
}

TEST_F(FigureFixture, AStateOfAFlagsNameCountsAsTheFlag) {
    animator->setTrigger("fall"); // consumed at once by the move to "Dead"
    step(2);
    ASSERT_EQ(animator->currentStateName(), "Dead");
    // The flag itself stays false, so the pose can only have come from the name of the state.
    EXPECT_FALSE(animator->getBool("dead"));
    EXPECT_EQ(figure->currentPose(), FigurePose::Dead);

    animator->play("WalkBack"); // case and underscores aside, the name of "walk_back"
    step();
    EXPECT_EQ(figure->currentPose(), FigurePose::WalkBack);
}

// The figure reads whichever animator drives it now: another controller whose flags are only
// states, another body node, and a body whose animator was destroyed and then given anew.
TEST_F(FigureFixture, ItFollowsAnotherControllerOrAnotherBody) {
    only("walk");
    step();
    ASSERT_EQ(figure->currentPose(), FigurePose::Walk);
    // This controller has no parameters at all, so the pose has to come from its entry state.
    write("animations/states.json", R"({"entry": "Attack",
        "states": {"Attack": {"length": 1, "loop": true}}})");
    animator->setController({"animations/states.json"});
    step();
    EXPECT_EQ(figure->currentPose(), FigurePose::Attack) << "walk is no parameter there";

    Animator& other = animate(kBody, "other", "animations/other.json");
    other.setBool("gethit", true);
    Node& otherBody = other.node();
    // From here the figure reads the animator on the other node, although it still sits on the
    // first.
    figure->body = &otherBody;
    step();
    EXPECT_EQ(figure->currentPose(), FigurePose::GetHit);

    // Only the animator component is destroyed; its node stays, so the figure keeps a valid body
    // that has nothing to read and falls back to idle.
    scene().destroy(other);
    step();
    EXPECT_EQ(figure->currentPose(), FigurePose::Idle);
    Animator& again = otherBody.addComponent<Animator>();
    // The controller comes first, because the flag set next is one of its parameters.
    again.setController({"animations/other.json"});
    again.setBool("dead", true);
    step();
    EXPECT_EQ(figure->currentPose(), FigurePose::Dead);
}

TEST_F(FigureFixture, WithoutAnAnimatorItStandsIdleAndNamedLayersAloneMove) {
    Node& marker = scene().createNode("Target", &animator->node());
    SpriteRenderer& target = marker.addComponent<SpriteRenderer>();
    // A rect unlike any cell of the sheets, so that a write by the figure would show.
    target.sprite.rect = {0, 0, 16, 16};
    // Naming layers replaces the search below the node: the marker is a child of the same base but
    // is not listed, and keeps its rect.
    figure->layers = {Ref<SpriteRenderer>(*body), Ref<SpriteRenderer>(*weapon)};
    only("attack");
    frames(3);
    EXPECT_EQ(figure->currentPose(), FigurePose::Attack);
    EXPECT_EQ(target.sprite.rect, (Rect{0, 0, 16, 16}));

    // A disabled animator counts as none, even with its attack flag still set. Idle starts at
    // frame 0 of the top strip, whose bottom edge is at 4 * 128 = 512.
    animator->setEnabled(false);
    step();
    EXPECT_EQ(figure->currentPose(), FigurePose::Idle);
    EXPECT_EQ(body->sprite.rect, (Rect{0, 4 * 128, 64, 128}));
}

TEST_F(FigureFixture, LoadsFromContentWithItsDrivingNodeAndLayers) {
    // The figure names its body and layer by path although both nodes come later in the file, so
    // the references can only be resolved once the nodes exist.
    write("scenes/s.json", R"({"nodes": [{"name": "Npc", "components": [
        {"type": "SpriteFigure", "body": "Npc/base", "layers": ["Npc/Body"],
         "cellSize": [32, 64], "framesPerStrip": 4}],
        "children": [{"name": "base", "components": [
                         {"type": "Animator", "controller": "animations/body.json"}]},
                     {"name": "Body", "components": [
                         {"type": "SpriteRenderer", "sprite": "sprites/npc/body.png"}]}]}]})");
    write("animations/body.json", kBody);
    write("sprites/npc/body.png", "png");
    Engine fresh(EngineOptions{.contentRoot = content.root(), .echoLog = false});
    // The scene holds an Animator as well as graphics components, and a new engine needs both sets
    // registered before the load.
    registerAnimationComponents(fresh.registry());
    registerGraphicsComponents(fresh.registry());
    const SceneLoadResult result = ContentLoader(fresh).loadScene("scenes/s.json");
    ASSERT_TRUE(result.ok()) << contenttest::joined(result.errors);
    Node* npc = fresh.scene().find("Npc");
    ASSERT_NE(npc, nullptr);
    fresh.scene().find("Npc/base")->getComponent<Animator>()->setBool("walk_back", true);
    // A step this short leaves the pose on its first frame. With four frames to a strip, walk_back
    // starts at frame 3, so x is 3 * 32 = 96; strip 1 is row 4 - 1 = 3 from the bottom, so y is 3
    // * 64 = 192.
    fresh.step(0.01f);
    const SpriteFigure& loaded = *npc->getComponent<SpriteFigure>();
    EXPECT_EQ(loaded.currentPose(), FigurePose::WalkBack);
    EXPECT_EQ(fresh.scene().find("Npc/Body")->getComponent<SpriteRenderer>()->sprite.rect,
              (Rect{3 * 32, 3 * 64, 32, 64}));
}

// The pose is a result of the animator, so a scene that tries to give one is refused.
TEST_F(FigureFixture, ContentCannotSetItsPose) {
    write("scenes/s.json", R"({"nodes": [{"name": "Npc", "components": [
        {"type": "SpriteFigure", "pose": "Dead"}]}]})");
    const SceneLoadResult result = ContentLoader(*engine).loadScene("scenes/s.json");
    EXPECT_FALSE(result.ok());
}

} // namespace
} // namespace graphicstest

namespace graphicstest {
namespace {

// The width and height a PNG's header gives.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the length and type of its header chunk, 4 bytes
    // each; width and height follow at 16 and 20. A file that cannot be opened leaves the zeros,
    // so its size reads as 0 x 0.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto word = [&](int at) {
        // PNG numbers have their high byte first: bytes 0, 0, 1, 128 make 256 + 128 = 384. The
        // casts come before the shifts, since a byte of 128 or more shifted by 24 would overflow a
        // signed int.
        return static_cast<std::uint32_t>(header[at]) << 24 |
               static_cast<std::uint32_t>(header[at + 1]) << 16 |
               static_cast<std::uint32_t>(header[at + 2]) << 8 | header[at + 3];
    };
    return {word(16), word(20)};
}

TEST(FigureSheets, TheManifestMatchesTheFigureAndEverySheetIsThere) {
    const std::filesystem::path content = std::filesystem::path(NC_SOURCE_DIR) / "content";
    std::vector<ContentError> errors;
    const std::optional<Json> manifest =
        JsonReader::readFile(content / "sprites/npc/figures.json", errors);
    ASSERT_TRUE(manifest) << contenttest::joined(errors);
    // A figure built outside a scene is enough here, as only its default values are read.
    const SpriteFigure figure;
    EXPECT_EQ((*manifest)["cellSize"], Json::array({figure.cellSize.x, figure.cellSize.y}));
    EXPECT_EQ((*manifest)["framesPerStrip"], figure.framesPerStrip);
    EXPECT_EQ((*manifest)["framesPerSecond"], figure.framesPerSecond);
    EXPECT_EQ((*manifest)["strips"], Json::array({"idle", "walk", "attack", "gethit", "dead"}));
    ASSERT_EQ((*manifest)["strips"].size(), static_cast<std::size_t>(SpriteFigure::kStrips));
    std::size_t sheets = 0;
    for (const char* kind :
         {"body", "outfit", "hair", "facialHair", "headwear", "weapon", "shield"}) {
        // Checked before the lookup below, because the manifest is const and indexing it cannot
        // add an absent key.
        ASSERT_TRUE((*manifest)["layers"].contains(kind)) << kind;
        for (const auto& [name, path] : (*manifest)["layers"][kind].items()) {
            const std::filesystem::path file = content / path.get<std::string>();
            ASSERT_TRUE(std::filesystem::exists(file)) << file;
            // A sheet is one cell wide per frame and one cell high per strip: 6 * 64 = 384 by 5 *
            // 128 = 640 pixels.
            EXPECT_EQ(pngSize(file),
                      std::make_pair(static_cast<std::uint32_t>(figure.cellSize.x) *
                                         static_cast<std::uint32_t>(figure.framesPerStrip),
                                     static_cast<std::uint32_t>(figure.cellSize.y) *
                                         SpriteFigure::kStrips))
                << file;
            ++sheets;
        }
    }
    // Without this, a manifest with empty layer lists would pass with no sheet looked at.
    EXPECT_GT(sheets, 0u);
}

} // namespace
} // namespace graphicstest
