#include "engine/physics/ContactTracker.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/reflect/ComponentType.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {
namespace {

// A pair by the ids of its two objects, the lower first: sorting and merging compare numbers
// side by side rather than following pointers to the objects.
std::uint64_t pairKey(const PhysicsObject& a, const PhysicsObject& b) {
    return (static_cast<std::uint64_t>(a.id) << 32) | b.id;
}

// Sorts by pair, the reports of one pair kept in the order found: a byte at a time from the
// lowest (a radix sort), skipping the bytes every pair shares, as the ids are small numbers.
// A step finds every pair a trigger volume meets, thousands with many NPCs, in the order of the
// broadphase's table: comparing them would cost several times more.
template <class Key> void sortByPair(std::vector<Key>& keys, std::vector<Key>& scratch) {
    constexpr int kBytes = 8;
    std::array<std::array<std::size_t, 256>, kBytes> counts{};
    for (const Key& k : keys) {
        for (int b = 0; b < kBytes; ++b) {
            ++counts[static_cast<std::size_t>(b)][(k.pair >> (8 * b)) & 0xff];
        }
    }
    scratch.resize(keys.size());
    for (int b = 0; b < kBytes; ++b) {
        auto& count = counts[static_cast<std::size_t>(b)];
        if (keys.empty() || count[(keys.front().pair >> (8 * b)) & 0xff] == keys.size()) {
            continue; // every pair has the same byte here
        }
        std::size_t start = 0;
        for (std::size_t& c : count) {
            const std::size_t n = c;
            c = start;
            start += n;
        }
        for (const Key& k : keys) {
            scratch[count[(k.pair >> (8 * b)) & 0xff]++] = k;
        }
        keys.swap(scratch);
    }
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
    keys_.clear();
    keys_.reserve(found.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
        FoundContact& f = found[k];
        if (f.b->id < f.a->id) {
            std::swap(f.a, f.b);
            std::swap(f.colliderA, f.colliderB);
            f.normal = -f.normal;
            f.relativeVelocity = -f.relativeVelocity;
        }
        keys_.push_back({pairKey(*f.a, *f.b), k});
    }
    // The first report of a pair is the one kept.
    sortByPair(keys_, sortScratch_);
    keys_.erase(std::unique(keys_.begin(), keys_.end(),
                            [](const FoundKey& x, const FoundKey& y) { return x.pair == y.pair; }),
                keys_.end());

    // Merge the old table with what was found: kept pairs keep what they announced.
    merged_.clear();
    merged_.reserve(keys_.size());
    std::vector<Contact> exits;
    std::vector<Enter> enters;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < contacts_.size() || j < keys_.size()) {
        const bool takeOld =
            j == keys_.size() || (i < contacts_.size() && contacts_[i].pair < keys_[j].pair);
        const bool same =
            i < contacts_.size() && j < keys_.size() && contacts_[i].pair == keys_[j].pair;
        if (same) {
            merged_.push_back(contacts_[i]);
            ++i;
            ++j;
        } else if (takeOld) {
            exits.push_back(contacts_[i]);
            ++i;
        } else {
            const FoundContact& f = found[keys_[j].index];
            enters.push_back({merged_.size(), f});
            Contact made{f.a, f.b, f.trigger};
            made.pair = keys_[j].pair;
            merged_.push_back(made);
            ++j;
        }
    }
    contacts_.swap(merged_);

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
