#pragma once

#include <cstdint>

namespace engine {

class Object;

// The part of an object that outlives it while references to it remain: a reference reads its
// target through the anchor, and the object clears the target when it is really destroyed.
// Single-threaded by design (the frame runs on one thread), so the count is a plain integer.
struct Anchor {
    Object* target;
    std::uint32_t refs;
};

// Base of everything a Ref can point at: nodes and components.
class Object {
public:
    Object() : anchor_(new Anchor{this, 1}) {}
    virtual ~Object() {
        anchor_->target = nullptr;
        releaseAnchor(anchor_);
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Anchor* anchor() const { return anchor_; }

    static void retainAnchor(Anchor* anchor) {
        if (anchor) {
            ++anchor->refs;
        }
    }
    static void releaseAnchor(Anchor* anchor) {
        if (anchor && --anchor->refs == 0) {
            delete anchor;
        }
    }

private:
    Anchor* anchor_;
};

} // namespace engine
