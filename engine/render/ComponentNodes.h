#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

// What the renderer made for each component it draws, kept from frame to frame. Entries are
// found by the component's anchor, which outlives the component for as long as the entry's
// reference holds it, so an address is never mistaken for a later component's. Each frame
// touches what it draws; sweep() then hides what was not drawn and forgets what was destroyed.
template <class C, class Entry> class ComponentNodes {
public:
    // The entry of `component`, made with `make()` the first time.
    template <class Make> Entry& touch(const C& component, std::uint64_t frame, Make&& make) {
        // Through Object: a component may have a field of that name (a text's anchor).
        const Anchor* anchor = static_cast<const Object&>(component).anchor();
        auto it = slots_.find(anchor);
        if (it == slots_.end()) {
            it = slots_.emplace(anchor, Slot{Ref<const C>(component), make(), 0}).first;
        }
        it->second.seen = frame;
        return it->second.entry;
    }

    // `hide(entry)` for entries not touched this frame whose component lives on, `drop(entry)`
    // for those whose component is gone (the entry is erased after).
    template <class Hide, class Drop> void sweep(std::uint64_t frame, Hide&& hide, Drop&& drop) {
        for (auto it = slots_.begin(); it != slots_.end();) {
            if (it->second.seen == frame) {
                ++it;
            } else if (!it->second.ref) {
                drop(it->second.entry);
                it = slots_.erase(it);
            } else {
                hide(it->second.entry);
                ++it;
            }
        }
    }

    template <class Fn> void forEach(Fn&& fn) {
        for (auto& [anchor, slot] : slots_) {
            fn(slot.entry);
        }
    }

    std::size_t size() const { return slots_.size(); }

private:
    struct Slot {
        Ref<const C> ref;
        Entry entry;
        std::uint64_t seen;
    };
    std::unordered_map<const Anchor*, Slot> slots_;
};

} // namespace engine
