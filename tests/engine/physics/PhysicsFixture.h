/*
 * Shared ground for the physics tests: an engine with a PhysicsWorld service, helpers that put
 * boxes, triggers and balls into the scene, and a component that records touches. The helpers
 * build on inactive(), fill in the components and only then activate the node. Nothing moves until
 * a test calls simulate(), which turns seconds into whole physics steps.
 */
#pragma once

#include "../core/Fixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace physicstest {

using namespace engine;

// Writes down every touch its node hears, in order: in its own list, or in one that outlives it.
struct TouchLog : Component {
    std::vector<std::string> events;
    // Point this at a list outside the node to keep the record after the node is destroyed; events
    // then stays empty, and count() reads the outside list.
    std::vector<std::string>* journal = &events;
    Collision lastCollision;
    void onTriggerEnter(Node& other) override { journal->push_back("enter " + other.name()); }
    void onTriggerExit(Node& other) override { journal->push_back("exit " + other.name()); }
    void onCollisionEnter(const Collision& c) override {
        journal->push_back("hit " + c.other->name());
        lastCollision = c;
    }
    int count(const std::string& event) const {
        return static_cast<int>(std::count(journal->begin(), journal->end(), event));
    }
};

// An engine with a physics world, stepped one physics step (50 Hz) per frame.
struct PhysicsFixture : ::testing::Test, enginetest::EngineFixture {
    static constexpr float kStep = 0.02f;
    // A reference into the engine, which the EngineFixture base has already built when this is
    // bound.
    PhysicsWorld& world;

    PhysicsFixture()
        : world(engine->addService(Phase::Physics, std::make_unique<PhysicsWorld>(*engine))) {
        registerPhysicsComponents(engine->registry());
    }

    // Nodes are made the way content makes them: every field set before they come into play.
    Node& inactive(const std::string& name, const vec3& position) {
        // The new node is switched off before anything is added to it, so that no component starts
        // with half its fields set.
        Node& n = scene().createNode(name);
        n.setActive(false);
        n.setPosition(position);
        return n;
    }
    Node& box(const std::string& name, const vec3& position, const vec3& size, int layer = 0) {
        Node& n = inactive(name, position);
        n.setLayer(layer);
        n.addComponent<BoxCollider>().size = size;
        n.setActive(true);
        return n;
    }
    Node& trigger(const std::string& name, const vec3& position, const vec3& size) {
        Node& n = inactive(name, position);
        auto& b = n.addComponent<BoxCollider>();
        b.size = size;
        b.isTrigger = true;
        n.setActive(true);
        return n;
    }
    Node& ball(const std::string& name, const vec3& position, float radius = 0.5f,
               bool kinematic = false) {
        Node& n = inactive(name, position);
        n.addComponent<SphereCollider>().radius = radius;
        n.addComponent<RigidBody>().isKinematic = kinematic;
        n.setActive(true);
        return n;
    }
    // Adding a half rounds to the nearest step, so that a quotient of 24.999 still gives 25;
    // without it the cast would drop one.
    void simulate(float seconds) { step(static_cast<int>(seconds / kStep + 0.5f), kStep); }
};

} // namespace physicstest
