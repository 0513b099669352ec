#include "engine/physics/CharacterMotor.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTiny = 1e-5f;
constexpr int kSlides = 4;
constexpr int kMaxPieces = 128;
// A surface facing down more than this is a ceiling.
constexpr float kCeilingY = -0.3f;
// How far beside and above a contact the ground under it is looked for.
constexpr float kProbeAside = 0.01f;
constexpr float kProbeAbove = 0.05f;
constexpr float kContactSlack = 0.03f;
// A contact facing up less than this is on the capsule's side, never under it.
constexpr float kEdgeY = 0.1f;

vec3 horizontalOf(const vec3& v) {
    return {v.x, 0, v.z};
}

} // namespace

CharacterMotor::CharacterMotor(BulletWorld& world, const PhysicsObject& capsule,
                               const CharacterController& controller)
    : world_(world), capsule_(capsule), radius_(std::max(controller.radius, 0.01f)),
      skin_(std::clamp(controller.skinWidth, 0.001f, radius_ * 0.5f)),
      stepOffset_(std::max(controller.stepOffset, 0.0f)),
      halfHeight_(std::max(controller.height, 2 * radius_) / 2),
      minGroundY_(std::cos(std::clamp(controller.slopeLimit, 0.0f, 90.0f) *
                           std::numbers::pi_v<float> / 180)) {}

bool CharacterMotor::walkable(const vec3& normal) const {
    return normal.y >= minGroundY_ - 1e-4f;
}

// The sweep's normal at an edge or a corner is the capsule's, not the surface's; a short ray
// just beside the contact finds the surface itself (the top of a step, not its edge).
bool CharacterMotor::standsOn(const vec3& center, const SweepHit& hit) const {
    if (walkable(hit.normal)) {
        return true;
    }
    if (hit.normal.y < kEdgeY) {
        return false;
    }
    vec3 aside = horizontalOf(hit.point - center);
    const float length = glm::length(aside);
    aside = length > kTiny ? aside / length * kProbeAside : vec3(0);
    const vec3 from = hit.point + aside + vec3(0, kProbeAbove, 0);
    const auto ground = world_.raycast(from, from - vec3(0, 2 * kProbeAbove, 0),
                                       world_.layerCollisionMask(capsule_.layer), false, &capsule_);
    // The surface found must be the one the contact lies on, not one above it (the top of a
    // wall whose face the capsule brushed just below the edge); sweeps place contacts at an
    // edge a little low.
    return ground && walkable(ground->normal) && ground->point.y <= hit.point.y + kContactSlack;
}

std::optional<SweepHit> CharacterMotor::advance(vec3& position, const vec3& motion,
                                                Skin skin) const {
    const float length = glm::length(motion);
    if (length < kTiny) {
        return std::nullopt;
    }
    const vec3 direction = motion / length;
    auto hit = world_.sweep(capsule_, position, position + direction * (length + skin_));
    if (!hit) {
        position += motion;
        return std::nullopt;
    }
    if (skin == Skin::AlongMotion) {
        // Short of the contact by the skin: up and down, so that an edge under the capsule
        // does not push it back off the step it is climbing.
        const float moved = std::clamp(hit->distance - skin_, 0.0f, length);
        position += direction * moved;
        hit->distance = moved;
        return hit;
    }
    // At the contact, then the skin off the surface along its normal: that keeps the next
    // sweep, along the surface, from starting in contact. Off a steep slope or the edge of a
    // ledge only sideways, or brushing it would lift the capsule up it.
    vec3 away = hit->normal;
    if (!walkable(away) && away.y > 0) {
        away = glm::normalize(horizontalOf(away));
    }
    const float facing = std::max(glm::dot(away, hit->normal), 0.5f);
    if (hit->distance <= length) {
        position += direction * hit->distance + away * (skin_ / facing);
    } else {
        const float gap =
            (hit->distance - length) * std::max(-glm::dot(direction, hit->normal), 0.0f);
        position += motion + away * (std::max(skin_ - gap, 0.0f) / facing);
    }
    hit->distance = std::min(hit->distance, length);
    return hit;
}

void CharacterMotor::slide(vec3& position, vec3 motion, CollisionFlags& flags) const {
    const vec3 wanted = motion;
    for (int i = 0; i < kSlides; ++i) {
        const float length = glm::length(motion);
        if (length < kTiny) {
            return;
        }
        const auto hit = advance(position, motion, Skin::AlongNormal);
        if (!hit) {
            return;
        }
        vec3 rest = motion * (1 - hit->distance / length);
        const vec3& n = hit->normal;
        if (walkable(n)) {
            // Ground it can walk on: follow it, uphill too.
            flags |= CollisionFlags::Below;
            rest -= n * glm::dot(rest, n);
        } else {
            flags |= n.y < kCeilingY ? CollisionFlags::Above : CollisionFlags::Sides;
            // A wall, or a slope too steep: slide along it sideways only, never up it.
            vec3 across = horizontalOf(n);
            const float acrossLength = glm::length(across);
            if (acrossLength < kTiny) {
                return;
            }
            across /= acrossLength;
            rest -= across * glm::dot(rest, across);
            rest.y = std::min(rest.y, 0.0f);
        }
        // Never turn back against the move asked for (a corner would bounce it to and fro).
        if (glm::dot(rest, wanted) <= 0) {
            return;
        }
        motion = rest;
    }
}

void CharacterMotor::descend(vec3& position, float amount, Pass& pass) const {
    vec3 motion(0, -amount, 0);
    for (int i = 0; i < kSlides; ++i) {
        const float length = glm::length(motion);
        if (length < kTiny) {
            return;
        }
        const vec3 before = position;
        const auto hit = advance(position, motion, Skin::AlongMotion);
        if (!hit) {
            return;
        }
        const vec3& n = hit->normal;
        if (n.y <= 0) {
            pass.flags |= CollisionFlags::Sides;
        } else {
            pass.flags |= CollisionFlags::Below;
            if (standsOn(before, *hit)) {
                pass.ground = true;
                pass.groundHeight = hit->point.y;
                return;
            }
        }
        // Too steep to stand on: the fall goes on down along it.
        vec3 rest = motion * (1 - hit->distance / length);
        rest -= n * glm::dot(rest, n);
        rest.y = std::min(rest.y, 0.0f);
        motion = rest;
    }
}

CharacterMotor::Pass CharacterMotor::piece(const vec3& start, const vec3& horizontal, float up,
                                           float down, float step) const {
    Pass pass;
    vec3 p = start;
    float raised = 0;
    if (up + step > kTiny) {
        const auto hit = advance(p, vec3(0, up + step, 0), Skin::AlongMotion);
        raised = p.y - start.y;
        if (hit && up > 0 && hit->distance <= up) {
            pass.flags |= CollisionFlags::Above;
        }
    }
    slide(p, horizontal, pass.flags);
    const float stepRaised = std::clamp(raised - up, 0.0f, step);
    descend(p, stepRaised + down, pass);
    pass.position = p;
    return pass;
}

CharacterMotor::Result CharacterMotor::move(const vec3& center, const vec3& delta,
                                            bool wasGrounded) const {
    Result result;
    // A sweep that starts in contact may miss what it touches: start clear of everything.
    vec3 p = center + world_.penetration(capsule_, center, skin_);
    const float across = glm::length(horizontalOf(delta));
    const int pieces = std::clamp(static_cast<int>(std::ceil(across / radius_)), 1, kMaxPieces);
    const vec3 each = delta / static_cast<float>(pieces);
    const vec3 horizontal = horizontalOf(each);
    const float up = std::max(each.y, 0.0f);
    const float down = std::max(-each.y, 0.0f);
    const float wanted = glm::length(horizontal);
    const vec3 heading = wanted > kTiny ? horizontal / wanted : vec3(0);
    bool grounded = wasGrounded;
    CollisionFlags last = CollisionFlags::None;
    for (int i = 0; i < pieces; ++i) {
        Pass pass = piece(p, horizontal, up, down, 0);
        // Held up by something while walking: try again lifted by the step height, and keep
        // that if it gets further and ends on ground to stand on.
        if (grounded && wanted > kTiny && stepOffset_ > 0 &&
            hasFlag(pass.flags, CollisionFlags::Sides)) {
            // What it lands on may be no higher above the ground than the step height: a ledge
            // whose edge the rounded bottom reaches over is not a step.
            const Pass stepped = piece(p, horizontal, up, down, stepOffset_);
            const float ground = p.y - halfHeight_ - skin_;
            if (stepped.ground && stepped.groundHeight <= ground + stepOffset_ + kContactSlack &&
                glm::dot(stepped.position - pass.position, heading) > kTiny) {
                pass = stepped;
            }
        }
        // Walking down a slope or off a low step: stay on the ground rather than float off.
        if (grounded && each.y <= 0 && stepOffset_ > 0 &&
            !hasFlag(pass.flags, CollisionFlags::Below)) {
            Pass snap;
            vec3 q = pass.position;
            descend(q, stepOffset_, snap);
            if (snap.ground) {
                pass.position = q;
                pass.flags |= CollisionFlags::Below;
                pass.ground = true;
            }
        }
        p = pass.position;
        last = pass.flags;
        result.flags |= pass.flags & (CollisionFlags::Sides | CollisionFlags::Above);
        grounded = hasFlag(pass.flags, CollisionFlags::Below);
    }
    result.flags |= last & CollisionFlags::Below;
    result.center = p;
    return result;
}

} // namespace engine
