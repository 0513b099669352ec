#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OpArgument.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class ComponentType;
class Engine;
class Log;
class Node;
class Random;
class Scene;
class Settings;
class Time;

// What a collision handler is told about the other party.
struct Collision {
    Node* other = nullptr;
    Component* otherCollider = nullptr;
    vec3 point{0};  // the first contact point, world space
    vec3 normal{0}; // pointing away from the other collider
    vec3 relativeVelocity{0};
};

// What a pointer-click handler is told.
struct PointerEvent {
    enum class Button { Left, Right, Middle };
    Button button = Button::Left;
    vec2 position{0}; // screen pixels, origin bottom left
    int clickCount = 1;
};

// Which per-frame hooks a component type overrides; the frame runs a pass only over the
// components that have something to do in it.
enum ComponentHooks : std::uint8_t {
    kHookUpdate = 1,
    kHookFixedUpdate = 2,
    kHookLateUpdate = 4,
    kHookAll = 7,
};

// A behaviour attached to a node. The engine calls the hooks below in its fixed frame order:
// awake once when the component first exists on an active node (created, loaded or copied),
// onEnable/onDisable as it becomes active and enabled or stops being so, start once before its
// first update, update every frame, fixedUpdate every physics step, lateUpdate after the
// frame's updates and sequences, onDestroy at the end of the frame it was destroyed in (only if
// it had awoken). Physics and the UI call the handlers.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& node() const { return *node_; }
    Scene& scene() const;
    Engine& engine() const;
    const ComponentType& type() const { return *type_; }
    // The name content knows the type by.
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyPending() const { return destroyPending_; }

    // The engine's services, for brevity in the game's components.
    const Time& time() const;
    Time& timeControl() const;
    Random& random() const;
    Log& log() const;
    Settings& settings() const;

    template <class T> T* getComponent() const;

    // Timed sequences owned by this component; they end when it is destroyed.
    void startSequence(Sequence sequence);
    void stopAllSequences();

    // Calls one of this component's operations by name (its schema's `op`), once after `delay`
    // seconds of game time, or first after `delay` and then every `period` seconds.
    void invoke(std::string_view operation, float delay);
    void invokeRepeating(std::string_view operation, float delay, float period);
    // Cancels the pending calls of one operation, or of all operations when the name is empty.
    void cancelInvoke(std::string_view operation = {});
    bool isInvoking(std::string_view operation = {}) const;

    // Calls an operation of this component by name; false (and a warning in the log) when
    // the component has no such operation or it takes another kind of argument.
    bool call(std::string_view operation);
    bool call(std::string_view operation, const OpArgument& argument);
    // The same without the warning: false when there is no such operation.
    bool tryCall(std::string_view operation, const OpArgument& argument);

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}

    virtual void onTriggerEnter(Node& /*other*/) {}
    virtual void onTriggerExit(Node& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onPointerClick(const PointerEvent& /*event*/) {}

private:
    friend class Node;
    friend class Scene;
    friend class Scheduler;
    friend class ComponentList;
    friend class KeyIndex;

    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false; // onEnable ran and onDisable has not yet
    bool started_ = false;
    bool destroyPending_ = false;
    bool startQueued_ = false;
    bool destroyHooksRun_ = false;
    std::size_t pendingStartIndex_ = 0;
    // In the scene's lists: all, update, fixed, late, and those of its type.
    std::size_t listIndex_[5] = {0, 0, 0, 0, 0};
    // The number its type's key index files it under, for a type that has one.
    int filedKey_ = 0;
    std::vector<std::uint32_t> sequenceSlots_;
    // Last, beside the type's own fields: a hook that reads its node and its fields mostly
    // finds both on one cache line.
    Node* node_ = nullptr;
};

// The hooks T overrides, found at compile time: &T::update names Component::update unless T or
// a class between them overrides it.
template <class T> constexpr std::uint8_t hooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) {
        hooks |= kHookUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) {
        hooks |= kHookFixedUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) {
        hooks |= kHookLateUpdate;
    }
    return hooks;
}

// The per-frame hooks of one type, called as that type's own functions: a pass calling them
// reads a component only where the hook itself does, not first its type's table of functions.
// Null for a hook the type does not override.
struct HookCalls {
    void (*update)(Component&) = nullptr;
    void (*fixedUpdate)(Component&) = nullptr;
    void (*lateUpdate)(Component&) = nullptr;
};

// Components are made as exactly their type, so T's own function is the one a virtual call
// would reach.
template <class T> constexpr HookCalls hookCallsOf() {
    constexpr std::uint8_t hooks = hooksOf<T>();
    HookCalls calls;
    if constexpr ((hooks & kHookUpdate) != 0) {
        calls.update = [](Component& c) { static_cast<T&>(c).T::update(); };
    }
    if constexpr ((hooks & kHookFixedUpdate) != 0) {
        calls.fixedUpdate = [](Component& c) { static_cast<T&>(c).T::fixedUpdate(); };
    }
    if constexpr ((hooks & kHookLateUpdate) != 0) {
        calls.lateUpdate = [](Component& c) { static_cast<T&>(c).T::lateUpdate(); };
    }
    return calls;
}

} // namespace engine
