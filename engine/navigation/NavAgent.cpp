#include "engine/navigation/NavAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/navigation/NavWorld.h"
#include "engine/navigation/Navigation.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace engine {

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t));

namespace {

// An agent off the mesh is put on it if the mesh is this near.
constexpr float kPlacementReach = 5.0f;
// A destination is taken to the nearest mesh point the agent can reach within this box.
constexpr float kDestinationReachAcross = 2.0f;
constexpr float kDestinationReachUp = 2.0f;
// An agent this close to where it stops has arrived.
constexpr float kArrivalTolerance = 0.15f;
// A destination moved no farther than this from the last searched one (a target that walks)
// slides the end of the path along the mesh instead of searching a new one.
constexpr float kRetargetDistance = 1.0f;
// Braking never goes slower than this before the agent arrives.
constexpr float kCreepSpeed = 0.5f;

bool finite(const vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float nonNegative(float v, float fallback) {
    return std::isfinite(v) && v >= 0 ? v : fallback;
}

vec3 toVec(const float* p) {
    return {p[0], p[1], p[2]};
}

std::string describePoint(const vec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return text;
}

bool searching(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

} // namespace

NavAgent::~NavAgent() {
    if (nav_) {
        nav_->detach(*this);
    }
}

void NavAgent::awake() {
    navigation_ = engine().requireService<Navigation>(*this);
}

void NavAgent::onEnable() {
    nav_ = navigation_;
    if (nav_) {
        nav_->attach(*this);
    }
}

void NavAgent::onDisable() {
    if (nav_) {
        nav_->detach(*this);
    }
    nav_ = nullptr;
    hasDestination_ = false;
    arrived_ = false;
}

void NavAgent::forgetNavigation() {
    navigation_ = nullptr;
    nav_ = nullptr;
    crowdIndex_ = -1;
    queued_ = false;
}

vec3 NavAgent::feetPosition() const {
    return node().position() - vec3(0, nonNegative(baseOffset, 0), 0);
}

void NavAgent::refuse(const std::function<std::string()>& why, bool warn) {
    // Game code may ask for the same refused destination every frame: one line is enough.
    if (refusalLogged_) {
        return;
    }
    refusalLogged_ = true;
    const std::string line = "NavAgent on " + node().path() + ": " + why();
    if (warn) {
        log().warning(line);
    } else {
        log().info(line);
    }
}

namespace {
dtCrowdAgentParams crowdParams(const NavAgent& agent, float maxSpeed, int filterSlot) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof p);
    p.radius = std::max(nonNegative(agent.radius, 0.5f), 0.05f);
    p.height = std::max(nonNegative(agent.height, 2.0f), 0.1f);
    p.maxAcceleration = nonNegative(agent.acceleration, 8.0f);
    p.maxSpeed = maxSpeed;
    // Neighbours are looked for within a few body widths (2 m for a person): far enough to
    // step aside in time at a run, near enough that in a crowd of a thousand each agent costs
    // little more than it does among a handful. Paths are straightened over a longer reach.
    p.collisionQueryRange = p.radius * 4.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = static_cast<unsigned char>(filterSlot);
    p.separationWeight = 2.0f;
    return p;
}
} // namespace

void NavAgent::join() {
    if (!nav_ || crowdIndex_ >= 0) {
        return;
    }
    NavWorld& world = nav_->world();
    if (!world.crowd()) {
        return;
    }
    const vec3 feet = feetPosition();
    const auto spot =
        finite(feet) ? world.nearestWithin(feet, kPlacementReach, areaMask) : std::nullopt;
    if (!spot) {
        if (!placementFailed_) {
            log().warning("NavAgent on " + node().path() + ": no navigation mesh within " +
                          std::to_string(static_cast<int>(kPlacementReach)) + " m of " +
                          describePoint(feet) + "; it stands still until it is moved near one");
        }
        placementFailed_ = true;
        failedAt_ = feet;
        hasDestination_ = false;
        arrived_ = false;
        return;
    }
    placementFailed_ = false;

    const float at[3] = {spot->position.x, spot->position.y, spot->position.z};
    dtCrowdAgentParams params = crowdParams(*this, 0, world.filterSlot(areaMask));
    int index = world.crowd()->addAgent(at, &params);
    if (index < 0) {
        nav_->growCrowd();
        if (!world.crowd()) {
            return;
        }
        params.queryFilterType = static_cast<unsigned char>(world.filterSlot(areaMask));
        index = world.crowd()->addAgent(at, &params);
        if (index < 0) {
            return;
        }
    }
    crowdIndex_ = index;
    written_ = spot->position;
    node().setPosition(spot->position + vec3(0, nonNegative(baseOffset, 0), 0));

    // Back on a mesh (a new bake, a warp): the destination is looked up on it again.
    if (hasDestination_) {
        arrived_ = false;
        const vec3 asked = requested_;
        hasDestination_ = false;
        setDestination(asked);
    }
}

void NavAgent::leave() {
    if (crowdIndex_ >= 0 && nav_ && nav_->world().crowd()) {
        nav_->world().crowd()->removeAgent(crowdIndex_);
    }
    crowdIndex_ = -1;
    if (nav_) {
        nav_->cancelPathRequest(*this);
    }
}

bool NavAgent::setDestination(const vec3& target) {
    if (!finite(target)) {
        refuse([&] { return "destination " + describePoint(target) + " is not a finite point"; },
               true);
        return false;
    }
    if (!nav_ || crowdIndex_ < 0) {
        refuse(
            [&] {
                return "destination " + describePoint(target) +
                       " is ignored: the agent is not on a navigation mesh";
            },
            false);
        return false;
    }
    NavWorld& world = nav_->world();
    dtCrowd& crowd = *world.crowd();
    dtCrowdAgent& agent = *crowd.getEditableAgent(crowdIndex_);
    const vec3 reach(kDestinationReachAcross, std::max(kDestinationReachUp, height),
                     kDestinationReachAcross);
    const int island = world.islandOf(agent.corridor.getFirstPoly());
    const auto spot = world.nearestInBox(target, reach, areaMask, island);
    if (!spot) {
        refuse(
            [&] {
                const bool onMesh = world.nearestInBox(target, reach, areaMask).has_value();
                return "destination " + describePoint(target) +
                       (onMesh ? " cannot be reached from " + describePoint(toVec(agent.npos))
                               : std::string(" is off the navigation mesh")) +
                       "; the agent carries on as before";
            },
            false);
        return false;
    }

    refusalLogged_ = false;
    stopped_ = false;
    requested_ = target;
    if (hasDestination_ && glm::distance(spot->position, destination_) < 1e-3f) {
        return true;
    }
    const bool wasStanding = arrived_ || !hasDestination_;
    hasDestination_ = true;
    destination_ = spot->position;
    destinationRef_ = spot->ref;
    // Already within the stopping distance (a foe that shuffles about in front of it): the
    // agent stays where it stands, with no path to search.
    if (wasStanding &&
        glm::distance(toVec(agent.npos), destination_) <= nonNegative(stoppingDistance, 0)) {
        nav_->cancelPathRequest(*this);
        crowd.resetMoveTarget(crowdIndex_);
        arrived_ = true;
        return true;
    }
    const bool wasArrived = arrived_;
    arrived_ = false;

    // A target that moves a little: slide the end of the current path after it.
    if (!wasArrived && !queued_ && agent.targetState == DT_CROWDAGENT_TARGET_VALID &&
        glm::distance(destination_, pathedTarget_) <= kRetargetDistance) {
        const float to[3] = {destination_.x, destination_.y, destination_.z};
        if (agent.corridor.moveTargetPosition(to, &world.editableQuery(),
                                              crowd.getFilter(agent.params.queryFilterType)) &&
            dtVdistSqr(agent.corridor.getTarget(), to) < 1e-4f) {
            agent.targetRef = agent.corridor.getLastPoly();
            dtVcopy(agent.targetPos, agent.corridor.getTarget());
            return true;
        }
    }
    nav_->queuePathRequest(*this);
    return true;
}

void NavAgent::startPathRequest() {
    if (!nav_ || crowdIndex_ < 0 || !hasDestination_ || arrived_) {
        return;
    }
    const float to[3] = {destination_.x, destination_.y, destination_.z};
    nav_->world().crowd()->requestMoveTarget(crowdIndex_, destinationRef_, to);
    pathedTarget_ = destination_;
}

bool NavAgent::hasPath() const {
    return hasDestination_ && !pathPending();
}

bool NavAgent::pathPending() const {
    if (!hasDestination_ || arrived_) {
        return false;
    }
    if (queued_) {
        return true;
    }
    if (crowdIndex_ < 0 || !nav_) {
        return false;
    }
    return searching(nav_->world().crowd()->getAgent(crowdIndex_)->targetState);
}

float NavAgent::straightDistanceToDestination() const {
    if (crowdIndex_ >= 0 && nav_) {
        return glm::distance(toVec(nav_->world().crowd()->getAgent(crowdIndex_)->npos),
                             destination_);
    }
    return glm::distance(feetPosition(), destination_);
}

float NavAgent::remainingDistance() const {
    if (!hasDestination_) {
        return 0;
    }
    if (crowdIndex_ < 0 || !nav_ || arrived_ || pathPending()) {
        return straightDistanceToDestination();
    }
    const dtCrowdAgent& agent = *nav_->world().crowd()->getAgent(crowdIndex_);
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) {
        return straightDistanceToDestination();
    }
    // The corners ahead, then straight on from the last one when the path goes farther.
    float total = 0;
    vec3 previous = toVec(agent.npos);
    for (int i = 0; i < agent.ncorners; ++i) {
        const vec3 corner = toVec(&agent.cornerVerts[3 * i]);
        total += glm::distance(previous, corner);
        previous = corner;
    }
    if (agent.ncorners == 0 || !(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        total += glm::distance(previous, destination_);
    }
    return total;
}

vec3 NavAgent::velocity() const {
    if (crowdIndex_ < 0 || !nav_) {
        return vec3(0);
    }
    return toVec(nav_->world().crowd()->getAgent(crowdIndex_)->vel);
}

void NavAgent::resetPath() {
    hasDestination_ = false;
    arrived_ = false;
    if (nav_) {
        nav_->cancelPathRequest(*this);
        if (crowdIndex_ >= 0) {
            nav_->world().crowd()->resetMoveTarget(crowdIndex_);
        }
    }
}

bool NavAgent::warp(const vec3& position) {
    if (!finite(position) || !nav_ || !nav_->world().crowd()) {
        return false;
    }
    const auto spot = nav_->world().nearestWithin(position, kPlacementReach, areaMask);
    if (!spot) {
        return false;
    }
    leave();
    node().setPosition(spot->position + vec3(0, nonNegative(baseOffset, 0), 0));
    join();
    return isOnNavMesh();
}

void NavAgent::beforeCrowdStep() {
    if (crowdIndex_ < 0) {
        // Off the mesh: try again once something has moved the node.
        if (placementFailed_) {
            const vec3 feet = feetPosition();
            if (finite(feet) && glm::distance(feet, failedAt_) > 0.01f) {
                join();
            }
        }
        return;
    }
    const vec3 feet = feetPosition();
    if (finite(feet) && glm::distance(feet, written_) > 0.01f) {
        // Something else moved the node (a cut-scene, a respawn): the agent goes with it.
        leave();
        join();
        return;
    }

    float maxSpeed = nonNegative(speed, 0);
    const float ahead = hasDestination_ && !arrived_ ? remainingDistance() : 0;
    if (stopped_) {
        maxSpeed = 0;
    } else if (autoBraking && hasDestination_ && !arrived_) {
        // The fastest the agent can go and still stop at its stopping distance.
        const float accel = nonNegative(acceleration, 0);
        const float braking =
            std::sqrt(2.0f * accel * std::max(ahead - nonNegative(stoppingDistance, 0), 0.0f));
        maxSpeed = std::clamp(braking, std::min(maxSpeed, kCreepSpeed), maxSpeed);
    }
    NavWorld& world = nav_->world();
    dtCrowd& crowd = *world.crowd();
    const dtCrowdAgent& agent = *crowd.getAgent(crowdIndex_);
    dtCrowdAgentParams wanted = crowdParams(*this, maxSpeed, world.filterSlot(areaMask));
    // Avoidance keeps a body width from the mesh's edges as well as from other agents; on the
    // last stretch it would stop the agent short of a destination by a wall.
    if (hasDestination_ && !arrived_ && ahead < std::max(2 * wanted.radius, 1.0f)) {
        wanted.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    }
    const dtCrowdAgentParams& now = agent.params;
    if (wanted.maxSpeed != now.maxSpeed || wanted.maxAcceleration != now.maxAcceleration ||
        wanted.radius != now.radius || wanted.height != now.height ||
        wanted.queryFilterType != now.queryFilterType || wanted.updateFlags != now.updateFlags) {
        crowd.updateAgentParameters(crowdIndex_, &wanted);
    }
}

void NavAgent::afterCrowdStep(float deltaTime) {
    if (crowdIndex_ < 0) {
        return;
    }
    dtCrowd& crowd = *nav_->world().crowd();
    dtCrowdAgent& agent = *crowd.getEditableAgent(crowdIndex_);
    const float stopping = nonNegative(stoppingDistance, 0);

    const float left = hasDestination_ && !arrived_ ? remainingDistance() : 0;
    if (hasDestination_ && !queued_) {
        if (!arrived_ && agent.targetState == DT_CROWDAGENT_TARGET_VALID &&
            left <= std::max(stopping, kArrivalTolerance)) {
            // Arrived: the agent stands where it is and keeps its destination. The crowd
            // creeps over the last few centimetres; they are stepped at once.
            arrived_ = true;
            if (left > stopping) {
                const vec3 from = toVec(agent.npos);
                const vec3 along = destination_ - from;
                const float length = glm::length(along);
                const vec3 to =
                    length > stopping ? destination_ - along * (stopping / length) : from;
                const float at[3] = {to.x, to.y, to.z};
                if (agent.corridor.movePosition(at, &nav_->world().editableQuery(),
                                                crowd.getFilter(agent.params.queryFilterType))) {
                    dtVcopy(agent.npos, agent.corridor.getPos());
                }
            }
            crowd.resetMoveTarget(crowdIndex_);
            dtVset(agent.vel, 0, 0, 0);
            dtVset(agent.dvel, 0, 0, 0);
            dtVset(agent.nvel, 0, 0, 0);
        } else if (arrived_ && straightDistanceToDestination() >
                                   stopping + std::max(agent.params.radius, 0.25f)) {
            // Pushed away by others: walk back.
            arrived_ = false;
            nav_->queuePathRequest(*this);
        } else if (!arrived_ && agent.targetState == DT_CROWDAGENT_TARGET_FAILED) {
            hasDestination_ = false;
            refuse([&] { return "no path to " + describePoint(destination_) + " was found"; },
                   false);
        }
    }

    const vec3 feet = toVec(agent.npos);
    written_ = feet;
    node().setPosition(feet + vec3(0, nonNegative(baseOffset, 0), 0));

    const vec3 flat(agent.vel[0], 0, agent.vel[2]);
    if (updateRotation && glm::dot(flat, flat) > 1e-4f) {
        const quat current = node().rotation();
        const quat facing = lookRotation(flat, kUp);
        const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, facing)));
        const float angle = glm::degrees(2.0f * std::acos(cosHalf));
        const float step = nonNegative(angularSpeed, 0) * deltaTime;
        node().setRotation(angle <= step ? facing : glm::slerp(current, facing, step / angle));
    }
}

} // namespace engine
