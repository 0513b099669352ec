/*
 * Compares two ways of sweeping a character's capsule, SweepMethod::Direct and
 * SweepMethod::General, over a table of cases. Each case places one obstacle, either a box or
 * another walker, and sweeps the same capsule from one centre to another by both methods. The
 * general cast serves as the reference: it must first agree with the hit or miss the table
 * expects, and only then is the direct sweep held against it in distance, normal and, where it is
 * well defined, contact point.
 */
#include "PhysicsFixture.h"
#include "engine/physics/ControllerSweep.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace physicstest {
namespace {

// The controller's sweeps meet upright boxes by their own sums: they must agree with Bullet's
// general convex cast, which sees the box's edges rounded by its margin and stops within a
// millimetre of the contact.
struct SweepCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits only.
    std::string name;
    vec3 boxCenter;
    // Not read when `walker` is set; those cases leave it empty.
    vec3 boxSize;
    float yawDegrees;
    float tiltDegrees; // about x: a box that is not upright goes the general way
    vec3 from;         // the capsule's centre
    vec3 to;
    // The expected outcome, demanded of both methods.
    bool hits;
    bool pointDefined;   // false where the contact is a line (a side along a face)
    bool walker = false; // another walker's capsule (of the same size) stands there instead
};

// GoogleTest finds this by its name and the argument's type. Without it a failing case would be
// printed as raw bytes.
void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.name;
}

std::string text(const vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// The fixture brings the scene and the physics world, the second base the parameter.
struct CapsuleSweepTest : PhysicsFixture, ::testing::WithParamInterface<SweepCase> {};

TEST_P(CapsuleSweepTest, AgreesWithTheGeneralConvexCast) {
    const SweepCase& c = GetParam();
    // The obstacle stays inactive until its rotation, component and size are set, so it never
    // takes part half made.
    Node& b = inactive("obstacle", c.boxCenter);
    // The angles go in as x, y, z in degrees, so the tilt comes first and the yaw second.
    b.setRotation(quatFromEuler({c.tiltDegrees, c.yawDegrees, 0}));
    if (c.walker) {
        auto& other = b.addComponent<CharacterController>();
        other.radius = 0.4f;
        other.height = 1.8f;
    } else {
        b.addComponent<BoxCollider>().size = c.boxSize;
    }
    b.setActive(true);
    // Parked far below all the cases, because the sweeps take their start and end from the table
    // and not from this node. Its own capsule thus doesn't stand among the obstacles.
    Node& walker = inactive("walker", {0, -50, 0});
    auto& controller = walker.addComponent<CharacterController>();
    controller.radius = 0.4f;
    controller.height = 1.8f;
    walker.setActive(true);
    step();

    const auto fast = sweepController(world, controller, c.from, c.to, SweepMethod::Direct);
    const auto general = sweepController(world, controller, c.from, c.to, SweepMethod::General);
    // Asked first, so that a wrong expectation in the table isn't blamed on the direct sweep.
    ASSERT_EQ(general.has_value(), c.hits) << "the case itself is wrong";
    ASSERT_EQ(fast.has_value(), c.hits);
    // Both results are empty after an agreed miss and must not be dereferenced below.
    if (!c.hits) {
        return;
    }
    // Two millimetres: room for the general cast stopping up to a millimetre away from the
    // contact, and a little more.
    EXPECT_NEAR(fast->distance, general->distance, 2e-3f);
    // For unit normals a dot product of 0.995 means an angle of about 5.7 degrees, which leaves
    // room for the rounded edges of the general cast.
    EXPECT_GT(glm::dot(fast->normal, general->normal), 0.995f)
        << text(fast->normal) << " against " << text(general->normal);
    // Where a side lies along a face, each method may pick another point of the same line, and
    // both are right. Distance and normal still have to agree.
    if (c.pointDefined) {
        EXPECT_LT(glm::distance(fast->point, general->point), 5e-3f)
            << text(fast->point) << " against " << text(general->point);
    }
}

// A 2 x 3 x 2 pillar standing on y = 0 (top at 3, faces at x, z = +-1), and the player's
// capsule (radius 0.4, 1.8 end to end: its centre 0.9 above its feet).
const vec3 kPillar{0, 1.5f, 0};
// With the top at 3 and half the capsule's height 0.9, a fall onto the top ends with the centre at
// 3.9: from 4.5 that is 0.6 down. Against the face at x = -1 the centre stops at -1.4, so
// StopsShort, which ends at -1.5, keeps 0.1 of clearance.
const vec3 kPillarSize{2, 3, 2};
// The share of a diagonal unit step on each axis, about 0.707. PastARoundedCorner uses it to put
// the capsule's axis 0.395 from the upright edge, about 0.279 on x and on z. That is 0.005 less
// than the radius, so a sharp corner would touch and the rounded one doesn't.
const float kDiagonal = 1 / std::numbers::sqrt2_v<float>;

INSTANTIATE_TEST_SUITE_P(
    Cases, CapsuleSweepTest,
    ::testing::Values(
        SweepCase{"FromAboveOntoTheTop",
                  kPillar,
                  kPillarSize,
                  0,
                  0,
                  {0.3f, 4.5f, -0.2f},
                  {0.3f, 3.5f, -0.2f},
                  true,
                  true},
        SweepCase{"FromAboveOntoAFloor",
                  {0, -0.5f, 0},
                  {100, 1, 100},
                  0,
                  0,
                  {3, 1.0f, 7},
                  {3, 0.8f, 7},
                  true,
                  true},
        SweepCase{"UpUnderALintel",
                  {0, 3.5f, 0},
                  {4, 1, 1},
                  15,
                  0,
                  {0.5f, 1.5f, 0.6f},
                  {0.5f, 2.5f, 0.6f},
                  true,
                  true},
        SweepCase{"IntoASide",
                  kPillar,
                  kPillarSize,
                  0,
                  0,
                  {-2, 1.2f, 0.3f},
                  {-1, 1.2f, 0.3f},
                  true,
                  false},
        SweepCase{"IntoAYawedSide",
                  kPillar,
                  kPillarSize,
                  30,
                  0,
                  {-2.2f, 1.2f, 0},
                  {0, 1.2f, 0},
                  true,
                  false},
        SweepCase{"IntoAnUprightEdge",
                  kPillar,
                  kPillarSize,
                  0,
                  0,
                  {-2, 1.2f, -2},
                  {-0.6f, 1.2f, -0.6f},
                  true,
                  false},
        SweepCase{"DownOntoATopEdge",
                  kPillar,
                  kPillarSize,
                  0,
                  0,
                  {1.2f, 4.5f, 0.2f},
                  {1.2f, 3.3f, 0.2f},
                  true,
                  true},
        SweepCase{"DownOntoACorner",
                  kPillar,
                  kPillarSize,
                  0,
                  0,
                  {1.2f, 4.5f, 1.2f},
                  {1.2f, 3.3f, 1.2f},
                  true,
                  true},
        SweepCase{"SlantingOntoACorner",
                  kPillar,
                  kPillarSize,
                  0,
                  0,
                  {2.4f, 4.6f, 2.4f},
                  {0.8f, 3.2f, 0.8f},
                  true,
                  true},
        // The box's margin rounds its corner: a capsule the sharp corner would just catch passes.
        SweepCase{"PastARoundedCorner",
                  kPillar,
                  kPillarSize,
                  0,
                  0,
                  {1 + 0.395f * kDiagonal, 4.5f, 1 + 0.395f * kDiagonal},
                  {1 + 0.395f * kDiagonal, 3.0f, 1 + 0.395f * kDiagonal},
                  false,
                  true},
        SweepCase{"MissesBeside",
                  kPillar,
                  kPillarSize,
                  0,
                  0,
                  {-2, 1.2f, 1.5f},
                  {2, 1.2f, 1.5f},
                  false,
                  true},
        SweepCase{
            "StopsShort", kPillar, kPillarSize, 0, 0, {-3, 1.2f, 0}, {-1.5f, 1.2f, 0}, false, true},
        SweepCase{"InContactMovingIn",
                  {0, -0.5f, 0},
                  {100, 1, 100},
                  0,
                  0,
                  {0, 0.8995f, 0},
                  {0, 0.7f, 0},
                  true,
                  true},
        SweepCase{"InContactMovingAway",
                  {0, -0.5f, 0},
                  {100, 1, 100},
                  0,
                  0,
                  {0, 0.8995f, 0},
                  {0.5f, 1.1f, 0},
                  false,
                  true},
        SweepCase{"AlongAFloorJustClear",
                  {0, -0.5f, 0},
                  {100, 1, 100},
                  0,
                  0,
                  {0, 0.98f, 0},
                  {2, 0.98f, 0},
                  false,
                  true},
        SweepCase{"IntoAnotherWalker",
                  {0, 0.9f, 0},
                  {},
                  0,
                  0,
                  {-2, 1.2f, 0.3f},
                  {0, 1.2f, 0.3f},
                  true,
                  false,
                  true},
        SweepCase{"DownOntoAnotherWalker",
                  {0, 0.9f, 0},
                  {},
                  0,
                  0,
                  {0.3f, 3.5f, 0.2f},
                  {0.3f, 2.0f, 0.2f},
                  true,
                  true,
                  true},
        SweepCase{"PastAnotherWalker",
                  {0, 0.9f, 0},
                  {},
                  0,
                  0,
                  {-2, 1.2f, 0.85f},
                  {2, 1.2f, 0.85f},
                  false,
                  true,
                  true},
        SweepCase{"OntoATiltedBox",
                  kPillar,
                  kPillarSize,
                  0,
                  20,
                  {0.2f, 5.5f, 0.1f},
                  {0.2f, 2.5f, 0.1f},
                  true,
                  true}),
    [](const ::testing::TestParamInfo<SweepCase>& param) { return param.param.name; });

} // namespace
} // namespace physicstest
