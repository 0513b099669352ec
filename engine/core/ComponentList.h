#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <vector>

namespace engine {

// The components of one pass of the frame, in creation order. Removing one leaves a hole that a
// later compaction closes, so a pass can run while components come and go.
class ComponentList {
public:
    explicit ComponentList(int slot) : slot_(slot) {}

    void add(Component& c) {
        c.listIndex_[slot_] = items_.size();
        items_.push_back(&c);
        ++live_;
    }
    void remove(Component& c) {
        items_[c.listIndex_[slot_]] = nullptr;
        --live_;
    }
    std::size_t size() const { return items_.size(); }
    std::size_t live() const { return live_; }
    Component* operator[](std::size_t i) const { return items_[i]; }
    const std::vector<Component*>& items() const { return items_; }

    // Closes the holes once they make up a quarter of the list.
    void compact() {
        if (items_.size() < 64 || live_ * 4 > items_.size() * 3) {
            return;
        }
        std::erase(items_, nullptr);
        for (std::size_t i = 0; i < items_.size(); ++i) {
            items_[i]->listIndex_[slot_] = i;
        }
    }

private:
    int slot_;
    std::vector<Component*> items_;
    std::size_t live_ = 0;
};

} // namespace engine
