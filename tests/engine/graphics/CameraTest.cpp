/*
 * Checks how a camera maps world points to screen pixels and back, with expected values worked out
 * by hand from the view angle and screen size. The fixture puts one camera in the engine's scene,
 * and the tests turn its node, swap the screen, or switch the projection before asking again.
 * Screen points carry pixels in x and y, counted from the bottom left, and the depth along the
 * view in z.
 */
#include "tests/engine/core/Fixture.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace graphicstest {
namespace {

using namespace engine;

void expectNear(const vec3& got, const vec3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

struct CameraTest : enginetest::EngineFixture, ::testing::Test {
    Camera& camera = scene().createNode("cam").addComponent<Camera>();
};

TEST_F(CameraTest, WorldToScreenOnTheDefaultScreen) {
    // 1280 x 720 with a 60 degree vertical view: at distance d the view is 2 d tan 30 high.
    const float halfHeightAt10 = 10 * std::tan(glm::radians(30.0f));
    const float halfWidthAt10 = halfHeightAt10 * 1280.0f / 720.0f;
    struct Case {
        const char* label;
        vec3 world;
        vec3 screen;
    };
    // At depth 10 the half width is about 10.26, so x = 5 lands near 640 + 640 * 5 / 10.26 = 952.
    // Half of the half height adds 180 to 360, giving 540.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, {640, 360, 10}},
        {"off to the right", {5, 0, 10}, {640 + 640 * 5 / halfWidthAt10, 360, 10}},
        {"on the right edge", {halfWidthAt10, 0, 10}, {1280, 360, 10}},
        {"above", {0, halfHeightAt10 / 2, 10}, {640, 540, 10}},
        {"behind", {0, 0, -4}, {640, 360, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        expectNear(camera.worldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, FollowsItsNodeAndTheScreen) {
    // Turned to look along +x from (2, 1, 0): a point to its right lies towards -z.
    camera.node().setPosition({2, 1, 0});
    camera.node().setEulerAngles({0, 90, 0});
    expectNear(camera.worldToScreenPoint({12, 1, 0}), {640, 360, 10});
    EXPECT_GT(camera.worldToScreenPoint({12, 1, -3}).x, 640);

    // Scale on the camera's node does not change what it sees.
    camera.node().setLocalScale({3, 3, 3});
    expectNear(camera.worldToScreenPoint({12, 1, 0}), {640, 360, 10});

    engine->addService(Phase::Ui, std::make_unique<Screen>(1000, 500));
    // The viewport is in fractions of the screen: 500 x 500 pixels starting at x = 500, hence an
    // aspect of 1 and a centre at (750, 250).
    camera.viewport = {0.5f, 0, 0.5f, 1}; // the right half of the screen
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
    expectNear(camera.worldToScreenPoint({12, 1, 0}), {750, 250, 10});
}

TEST_F(CameraTest, ScreenPointsGoBackIntoTheWorld) {
    camera.node().setPosition({0, 1.7f, -3});
    camera.node().setEulerAngles({20, 30, 0});
    const Ray centre = camera.screenPointToRay({640, 360});
    expectNear(centre.direction, camera.node().forward());
    // Rays start 0.3 in front of the node, not at the node itself.
    expectNear(centre.origin, camera.node().position() + camera.node().forward() * 0.3f);

    for (const vec3 world : {vec3(1, 2, 8), vec3(-4, 0, 2), vec3(0.5f, 5, 30)}) {
        const vec3 screen = camera.worldToScreenPoint(world);
        expectNear(camera.screenToWorldPoint(screen), world);
        // The ray through its screen point passes through the point.
        const Ray ray = camera.screenPointToRay({screen.x, screen.y});
        // The dot product is the distance along the ray to the spot nearest the point, which holds
        // because the direction has unit length.
        const float along = glm::dot(world - ray.origin, ray.direction);
        expectNear(ray.point(along), world);
    }

    camera.orthographic = true;
    camera.orthographicSize = 4;
    const Ray top = camera.screenPointToRay({640, 720});
    expectNear(top.direction, camera.node().forward());
    // The ray starts 0.3 ahead of the camera, so 5 further along it the depth is 5.3.
    expectNear(camera.worldToScreenPoint(top.point(5)), {640, 720, 5.3f});
}

} // namespace
} // namespace graphicstest
