#pragma once

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/reflect/Schema.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Navigation;

// A character that walks on the navigation mesh: it is given a destination, finds its way
// there among the other agents, and its node follows it every frame (its position, and its
// rotation when updateRotation is on). Without a Navigation service or a mesh it stands still.
//
// A destination is taken to the nearest mesh point the agent can reach within 2 m across and
// up or down (a foe on a crate, a point beside a wall). One off the mesh, one that cannot be
// reached from where the agent stands, or one that is not a finite point is refused: setDestination
// returns false, one line goes to the log, and the agent carries on as before. An agent placed off
// the mesh is put on the nearest point within a few metres, or stays where it is, inert, until it
// is moved near the mesh.
class NavAgent : public Component {
public:
    // Metres per second, metres per second squared, degrees per second.
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;
    // The agent counts as arrived, and stops, this close to its destination.
    float stoppingDistance = 0;
    // Slow down towards the destination so as to stop there, rather than stop at full speed.
    bool autoBraking = true;
    bool updateRotation = true;
    float radius = 0.5f;
    float height = 2.0f;
    // The node stands this high above the mesh point the agent is on.
    float baseOffset = 0;
    // The navigation areas the agent may walk on (bit i: area i).
    int areaMask = kAllNavAreas;

    NavAgent() = default;
    ~NavAgent() override;
    NavAgent(const NavAgent&) = delete;
    NavAgent& operator=(const NavAgent&) = delete;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Sends the agent towards the mesh point nearest to `target`. A stopped agent resumes.
    bool setDestination(const vec3& target);
    // Where the agent is going (the mesh point of its last accepted destination).
    vec3 destination() const { return destination_; }
    // The agent has a destination and knows its way there.
    bool hasPath() const;
    // The way to the destination is still being worked out.
    bool pathPending() const;
    // Along the path to the destination; the straight distance while the path is pending;
    // 0 without a destination.
    float remainingDistance() const;
    vec3 velocity() const;
    // A stopped agent keeps its path and slows to a halt; resume() (or a new destination)
    // sets it going again.
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }
    void stop() { stopped_ = true; }
    void resume() { stopped_ = false; }
    // Forgets the destination and the path; the agent slows to a halt.
    void resetPath();
    // Moves the agent (and its node) to the mesh point nearest to `position`, keeping its
    // destination. False when there is none near it.
    bool warp(const vec3& position);
    // The agent stands on the mesh and takes part in the crowd.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    static void describe(Schema<NavAgent>& s) {
        s.field<&NavAgent::speed>()
            .field<&NavAgent::acceleration>()
            .field<&NavAgent::angularSpeed>()
            .field<&NavAgent::stoppingDistance>()
            .field<&NavAgent::autoBraking>()
            .field<&NavAgent::updateRotation>()
            .field<&NavAgent::radius>()
            .field<&NavAgent::height>()
            .field<&NavAgent::baseOffset>()
            .field<&NavAgent::areaMask>()
            .op("stop", &NavAgent::stop)
            .op("resume", &NavAgent::resume)
            .op("resetPath", &NavAgent::resetPath);
    }

private:
    friend class Navigation;

    // Called by Navigation.
    void join();
    void leave();
    void startPathRequest();
    void beforeCrowdStep();
    void afterCrowdStep(float deltaTime);
    void forgetNavigation();

    bool snapDestination(const vec3& target, bool logRefusal);
    void requestPath();
    float straightDistanceToDestination() const;
    vec3 feetPosition() const;
    void refuse(const std::function<std::string()>& why, bool warn);

    // The engine's navigation, found once; `nav_` is it while the agent is enabled.
    Navigation* navigation_ = nullptr;
    Navigation* nav_ = nullptr;
    int crowdIndex_ = -1;
    bool queued_ = false;
    bool hasDestination_ = false;
    bool arrived_ = false;
    bool stopped_ = false;
    bool refusalLogged_ = false;
    bool placementFailed_ = false;
    vec3 requested_{0};   // the destination as asked, snapped again after a new bake
    vec3 destination_{0}; // its mesh point
    std::uint32_t destinationRef_ = 0;
    vec3 pathedTarget_{0}; // the destination of the last full path search
    vec3 written_{0};      // the feet position last given to the node
    vec3 failedAt_{0};     // where placement on the mesh last failed
};

} // namespace engine
