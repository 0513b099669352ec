#include "engine/physics/ContactTracker.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/reflect/ComponentType.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {
namespace {

bool before(const PhysicsObject* a1, const PhysicsObject* b1, const PhysicsObject* a2,
            const PhysicsObject* b2) {
    return a1->id != a2->id ? a1->id < a2->id : b1->id < b2->id;
}

// A node that is inactive or on its way out is past hearing about touches.
bool listens(const Node& node) {
    return node.activeInHierarchy() && !node.destroyPending();
}

} // namespace

std::size_t ContactTracker::pairCount() const {
    return static_cast<std::size_t>(
        std::count_if(contacts_.begin(), contacts_.end(), [](const Contact& c) { return c.live; }));
}

void ContactTracker::update(std::vector<FoundContact>& found) {
    for (FoundContact& f : found) {
        if (f.b->id < f.a->id) {
            std::swap(f.a, f.b);
            std::swap(f.colliderA, f.colliderB);
            f.normal = -f.normal;
            f.relativeVelocity = -f.relativeVelocity;
        }
    }
    std::sort(found.begin(), found.end(), [](const FoundContact& x, const FoundContact& y) {
        return before(x.a, x.b, y.a, y.b);
    });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const FoundContact& x, const FoundContact& y) {
                                return x.a == y.a && x.b == y.b;
                            }),
                found.end());

    // Merge the old table with what was found: kept pairs keep what they announced.
    std::vector<Contact> merged;
    merged.reserve(found.size());
    std::vector<Contact> exits;
    std::vector<Enter> enters;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < contacts_.size() || j < found.size()) {
        const bool takeOld =
            j == found.size() || (i < contacts_.size() &&
                                  before(contacts_[i].a, contacts_[i].b, found[j].a, found[j].b));
        const bool same = i < contacts_.size() && j < found.size() &&
                          contacts_[i].a == found[j].a && contacts_[i].b == found[j].b;
        if (same) {
            merged.push_back(contacts_[i]);
            ++i;
            ++j;
        } else if (takeOld) {
            exits.push_back(contacts_[i]);
            ++i;
        } else {
            enters.push_back({merged.size(), found[j]});
            merged.push_back({found[j].a, found[j].b, found[j].trigger});
            ++j;
        }
    }
    contacts_ = std::move(merged);

    ++depth_;
    for (const Contact& c : exits) {
        deliverExit(c);
    }
    for (const Enter& e : enters) {
        deliverEnter(e.index, e.found);
    }
    if (--depth_ == 0) {
        compact();
    }
}

void ContactTracker::deliverExit(const Contact& c) {
    if (!c.trigger) {
        return;
    }
    Node& a = *c.a->node;
    Node& b = *c.b->node;
    if (c.announcedA && listens(a)) {
        a.dispatchTriggerExit(b);
    }
    if (c.announcedB && listens(b)) {
        b.dispatchTriggerExit(a);
    }
}

void ContactTracker::deliverEnter(std::size_t index, const FoundContact& f) {
    // Each side is told only while the pair is still in the table: a handler of the first side
    // may have taken the second out of the world.
    for (int side = 0; side < 2; ++side) {
        if (!contacts_[index].live) {
            return;
        }
        Contact& c = contacts_[index];
        Node& self = side == 0 ? *c.a->node : *c.b->node;
        Node& other = side == 0 ? *c.b->node : *c.a->node;
        (side == 0 ? c.announcedA : c.announcedB) = true;
        if (!listens(self)) {
            continue;
        }
        if (c.trigger) {
            self.dispatchTriggerEnter(other);
        } else {
            Collision collision;
            collision.other = &other;
            collision.otherCollider = side == 0 ? f.colliderB : f.colliderA;
            collision.point = f.point;
            collision.normal = side == 0 ? f.normal : -f.normal;
            collision.relativeVelocity = side == 0 ? f.relativeVelocity : -f.relativeVelocity;
            self.dispatchCollisionEnter(collision);
        }
    }
}

void ContactTracker::forget(const PhysicsObject& object) {
    ++depth_;
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        Contact& c = contacts_[i];
        if (c.live && (c.a == &object || c.b == &object)) {
            c.live = false;
            const Contact copy = c;
            deliverExit(copy);
        }
    }
    if (--depth_ == 0) {
        compact();
    }
}

void ContactTracker::forgetSilently(const PhysicsObject& object) {
    for (Contact& c : contacts_) {
        if (c.a == &object || c.b == &object) {
            c.live = false;
        }
    }
    if (depth_ == 0) {
        compact();
    }
}

void ContactTracker::compact() {
    std::erase_if(contacts_, [](const Contact& c) { return !c.live; });
}

} // namespace engine
