#pragma once

// Engine-internal: which objects touch, from one physics step to the next, and the trigger and
// collision handlers that follow from it.

#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class Node;
struct PhysicsObject;

// One pair of objects found touching after a physics step.
struct FoundContact {
    PhysicsObject* a = nullptr;
    PhysicsObject* b = nullptr;
    bool trigger = false;
    vec3 point{0};
    vec3 normal{0};           // from b towards a
    vec3 relativeVelocity{0}; // a's velocity less b's
    Component* colliderA = nullptr;
    Component* colliderB = nullptr;
};

// Enter and leave are delivered once per pair of objects, to the components of both nodes: an
// enter when a pair first touches, a leave when it stops touching or one of the two leaves the
// world (a collider disabled, a node deactivated or destroyed). A side whose node is inactive or
// being destroyed hears nothing. Handlers may disable, destroy and create colliders; pairs are
// kept in a table whose entries are only marked dead while handlers run, and compacted after.
class ContactTracker {
public:
    ContactTracker() = default;

    // Takes the pairs touching after a step (in any order, repeats allowed) and delivers what
    // changed since the last one.
    void update(std::vector<FoundContact>& found);
    // `object` leaves the world: each of its trigger pairs gets its leave now.
    void forget(const PhysicsObject& object);
    // The same without any handler: the world is going away.
    void forgetSilently(const PhysicsObject& object);

    bool delivering() const { return depth_ > 0; }
    std::size_t pairCount() const;

private:
    struct Contact {
        PhysicsObject* a;
        PhysicsObject* b;
        bool trigger;
        bool live = true;
        // Whether each side has been told of the enter, so that it is told of the leave.
        bool announcedA = false;
        bool announcedB = false;
        std::uint64_t pair = 0; // the ids of a and b, a's above
    };
    struct FoundKey {
        std::uint64_t pair;
        std::size_t index; // in the list found
    };
    struct Enter {
        std::size_t index;
        FoundContact found;
    };

    void deliverExit(const Contact& contact);
    void deliverEnter(std::size_t index, const FoundContact& found);
    void compact();

    std::vector<Contact> contacts_; // sorted by the ids of a and b
    // Kept from one update to the next so that a step allocates nothing.
    std::vector<FoundKey> keys_;
    std::vector<FoundKey> sortScratch_;
    std::vector<Contact> merged_;
    int depth_ = 0;
};

} // namespace engine
