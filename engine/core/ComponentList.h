#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <vector>

namespace engine {

// The components of one pass of the frame, in creation order. Removing one leaves a hole that a
// later compaction closes, so a pass can run while components come and go.
//
// Beside each component the list keeps whether it runs in its pass now (started, enabled, not
// being destroyed, on an active node), kept current by the scene at each of those changes: a
// pass reads one dense array and touches a component only to call it, through its type's own
// function where the list has it.
class ComponentList {
public:
    explicit ComponentList(int slot) : slot_(slot) {}

    // `call` is the pass's hook as the component's own type's function, when known.
    void add(Component& c, void (*ownCall)(Component&) = nullptr) {
        c.listIndex_[slot_] = entries_.size();
        entries_.push_back({&c, ownCall, false});
        ++live_;
    }
    void remove(Component& c) {
        entries_[c.listIndex_[slot_]] = {};
        --live_;
    }
    void setRuns(const Component& c, bool runs) { entries_[c.listIndex_[slot_]].runs = runs; }

    std::size_t size() const { return entries_.size(); }
    std::size_t live() const { return live_; }
    // Null where a component was removed.
    Component* operator[](std::size_t i) const { return entries_[i].component; }
    bool runs(std::size_t i) const { return entries_[i].runs; }
    void (*call(std::size_t i) const)(Component&) { return entries_[i].call; }

    // Closes the holes once they make up a quarter of the list.
    void compact() {
        if (entries_.size() < 64 || live_ * 4 > entries_.size() * 3) {
            return;
        }
        std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            entries_[i].component->listIndex_[slot_] = i;
        }
    }

private:
    struct Entry {
        Component* component = nullptr;
        void (*call)(Component&) = nullptr;
        bool runs = false;
    };
    int slot_;
    std::vector<Entry> entries_;
    std::size_t live_ = 0;
};

} // namespace engine
