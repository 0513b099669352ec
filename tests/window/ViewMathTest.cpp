#include "engine/render/ViewMath.h"
#include "engine/graphics/Camera.h"
#include "engine/render/LightChoice.h"
#include "tests/engine/core/Fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::quat;
using engine::quatFromEuler;
using engine::vec3;
using engine::vec4;
using engine::ViewMath;

// Where a world point lands in OpenGL's normalised device coordinates (-1..1, y up).
vec3 onScreen(const engine::Camera& camera, const vec3& world) {
    const engine::Node& n = camera.node();
    const vec4 clip = ViewMath::projection(camera, 16.0f / 9.0f) *
                      ViewMath::view(n.position(), n.rotation()) * vec4(world, 1);
    return vec3(clip) / clip.w;
}

TEST(ViewMath, TheLeftHandedWorldIsSeenUnmirrored) {
    enginetest::EngineFixture f;
    auto& node = f.scene().createNode("camera");
    auto& camera = node.addComponent<engine::Camera>();
    node.setPosition({1, 2, 3});
    struct Turn {
        vec3 euler;
        vec3 right, up, forward;
    };
    // Straight ahead, turned right (yaw 90: forward is +x, right is -z), tilted down.
    for (const Turn& t : {Turn{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                          Turn{{0, 90, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
                          Turn{{90, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}) {
        node.setRotation(quatFromEuler(t.euler));
        const vec3 ahead = node.position() + t.forward * 5.0f;
        const vec3 centre = onScreen(camera, ahead);
        EXPECT_NEAR(centre.x, 0, 1e-4f);
        EXPECT_NEAR(centre.y, 0, 1e-4f);
        EXPECT_GT(centre.z, -1);
        EXPECT_LT(centre.z, 1);
        EXPECT_GT(onScreen(camera, ahead + t.right).x, 0.1f) << "right is drawn on the right";
        EXPECT_GT(onScreen(camera, ahead + t.up).y, 0.1f) << "up is drawn at the top";
        // What is behind the camera is not in front of it.
        const vec4 behind = ViewMath::projection(camera, 1) *
                            ViewMath::view(node.position(), node.rotation()) *
                            vec4(node.position() - t.forward * 5.0f, 1);
        EXPECT_LT(behind.w, 0);
    }
}

TEST(ViewMath, TheScreenAgreesWithTheCameraComponent) {
    // The game's own worldToScreenPoint (Camera) and the renderer's matrices place a point alike.
    enginetest::EngineFixture f;
    auto& node = f.scene().createNode("camera");
    auto& camera = node.addComponent<engine::Camera>();
    camera.fieldOfView = 50;
    node.setPosition({-2, 1, 4});
    node.setRotation(quatFromEuler({15, -40, 0}));
    const vec3 world{-5, 0.5f, 8};
    const vec3 ndc = onScreen(camera, world);
    const engine::Rect r = camera.pixelRect();
    // onScreen uses a 16:9 screen; so does the default Screen size (1280 x 720).
    const vec3 pixels = camera.worldToScreenPoint(world);
    EXPECT_NEAR((ndc.x + 1) * 0.5f * r.width, pixels.x, 0.05f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * r.height, pixels.y, 0.05f);
}

TEST(ViewMath, SpritesTurnTheirFrontToTheEyeAboutTheUpAxis) {
    const vec3 sprite{3, 0, 5};
    for (const vec3 eye : {vec3(0, 1.7f, 0), vec3(10, 5, 5), vec3(3, 2, 12), vec3(-4, 0, -9)}) {
        const quat q = ViewMath::faceCamera(sprite, eye);
        // The front is -z; turned, it points at the eye along the ground, and stays upright.
        const vec3 front = q * vec3(0, 0, -1);
        const vec3 toEye = glm::normalize(vec3(eye.x - sprite.x, 0, eye.z - sprite.z));
        EXPECT_NEAR(glm::dot(front, toEye), 1, 1e-5f);
        EXPECT_NEAR((q * vec3(0, 1, 0)).y, 1, 1e-5f);
    }
    // Straight above: no way to face it better than as it stands.
    const quat q = ViewMath::faceCamera(sprite, sprite + vec3(0, 10, 0));
    EXPECT_NEAR(std::abs(q.w), 1, 1e-6f);
}

TEST(LightChoice, DirectionalLightsAndThenTheNearest) {
    using C = engine::LightChoice::Candidate;
    std::vector<C> lights;
    for (int i = 0; i < 10; ++i) {
        lights.push_back({vec3(static_cast<float>(10 - i), 0, 0), false}); // 10, 9, ... 1 away
    }
    lights.push_back({vec3(500, 0, 0), true});
    lights.push_back({vec3(1, 0, 0), false}); // as near as index 9: scene order breaks the tie
    const auto chosen = engine::LightChoice::nearest(lights, vec3(0), 8);
    const std::vector<std::size_t> want{10, 9, 11, 8, 7, 6, 5, 4};
    EXPECT_EQ(chosen, want);
    EXPECT_EQ(engine::LightChoice::nearest(lights, vec3(0), 20).size(), lights.size());
    EXPECT_TRUE(engine::LightChoice::nearest({}, vec3(0), 8).empty());
}

} // namespace
