#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <set>
#include <unordered_map>

namespace engine {

// The components of one type filed under the number each keeps (an item's identifier), in
// creation order under each number, so that asking who holds a number walks only those who do.
class KeyIndex {
public:
    explicit KeyIndex(int slot) : slot_(slot) {}

    void add(Component& c, int key) {
        c.filedKey_ = key;
        holders(key).insert(&c);
    }
    void remove(Component& c) {
        const auto found = byKey_.find(c.filedKey_);
        if (found == byKey_.end()) {
            return;
        }
        found->second.erase(&c);
        if (found->second.empty()) {
            byKey_.erase(found);
        }
    }
    void move(Component& c, int key) {
        if (key != c.filedKey_) {
            remove(c);
            add(c, key);
        }
    }

    // Calls fn for the components under `key` that come after `after` in creation order (all of
    // them when null), in that order, until fn returns false.
    template <class Fn> void forEachAfter(int key, const Component* after, Fn&& fn) const {
        const auto found = byKey_.find(key);
        if (found == byKey_.end()) {
            return;
        }
        const Holders& list = found->second;
        for (auto it = after ? list.upper_bound(const_cast<Component*>(after)) : list.begin();
             it != list.end(); ++it) {
            if (!fn(**it)) {
                return;
            }
        }
    }

private:
    // A component's place in its type's list keeps its order when the list closes holes, so
    // it orders the holders of a number as they were created.
    struct ByCreation {
        int slot;
        bool operator()(const Component* a, const Component* b) const {
            return a->listIndex_[slot] < b->listIndex_[slot];
        }
    };
    using Holders = std::set<Component*, ByCreation>;

    Holders& holders(int key) { return byKey_.try_emplace(key, ByCreation{slot_}).first->second; }

    int slot_;
    std::unordered_map<int, Holders> byKey_;
};

} // namespace engine
