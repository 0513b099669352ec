#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <utility>

namespace engine {

// A reference to a node or component that may be held across frames. It reads as empty once
// its target has been destroyed (at the end of the frame the destruction was asked in), so it
// can never dangle. Within a frame a raw pointer from get() stays valid until the frame ends.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : anchor_(target ? asObject(target)->anchor() : nullptr) {
        Object::retainAnchor(anchor_);
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref(const Ref& other) : anchor_(other.anchor_) { Object::retainAnchor(anchor_); }
    Ref(Ref&& other) noexcept : anchor_(std::exchange(other.anchor_, nullptr)) {}
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Object::retainAnchor(other.anchor_);
            Object::releaseAnchor(anchor_);
            anchor_ = other.anchor_;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Object::releaseAnchor(anchor_);
            anchor_ = std::exchange(other.anchor_, nullptr);
        }
        return *this;
    }
    ~Ref() { Object::releaseAnchor(anchor_); }

    T* get() const {
        if (!anchor_ || !anchor_->target) {
            return nullptr;
        }
        return static_cast<T*>(anchor_->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    static const Object* asObject(const T* target) { return target; }
    Anchor* anchor_ = nullptr;
};

} // namespace engine
