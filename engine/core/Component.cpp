/*
 * Gives a component its way to the engine, its switching on and off, and its calls by name.
 * Services are reached through the node, its scene and that scene's engine, so node_ must be set
 * before any of them is used. Sequences and delayed calls go to the scheduler with this component
 * as owner; immediate calls look up the operation in the catalog by the component's type.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

Component::~Component() = default;

Scene& Component::scene() const {
    return node_->scene();
}
Engine& Component::engine() const {
    return node_->scene().engine();
}
const Time& Component::time() const {
    return engine().time();
}
Time& Component::timeControl() const {
    return engine().time();
}
Random& Component::random() const {
    return engine().random();
}
Log& Component::log() const {
    return engine().log();
}
Settings& Component::settings() const {
    return engine().settings();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The pass lists hold their own run flag for the component, so it is refreshed even when the
    // return below skips the hooks.
    scene().refreshRuns(*this);
    if (!awoken_ || !node_->activeInHierarchy() || destroyPending_) {
        return;
    }
    if (enabled && !enableCalled_) {
        // Set before the hook runs: if onEnable() itself calls setEnabled(false), the nested call
        // finds the flag true, clears it and runs the matching onDisable().
        enableCalled_ = true;
        onEnable();
        scene().queueStart(*this);
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        onDisable();
    }
}

// Does not look at awoken_ or started_, so this can be true before start() has run.
bool Component::isActiveAndEnabled() const {
    return enabled_ && node_->activeInHierarchy() && !destroyPending_;
}

void Component::startSequence(Sequence sequence) {
    engine().scheduler().start(*this, std::move(sequence));
}

void Component::stopAllSequences() {
    engine().scheduler().stopSequences(*this);
}

void Component::invoke(std::string_view operation, float delay) {
    // The negative period marks a call that happens once.
    engine().scheduler().invoke(*this, operation, delay, -1.0f);
}

void Component::invokeRepeating(std::string_view operation, float delay, float period) {
    // A negative period would read as a single call, so -2 becomes 0 and the call stays a
    // repeating one.
    engine().scheduler().invoke(*this, operation, delay, period < 0 ? 0.0f : period);
}

void Component::cancelInvoke(std::string_view operation) {
    engine().scheduler().cancelInvoke(*this, operation);
}

bool Component::isInvoking(std::string_view operation) const {
    return engine().scheduler().isInvoking(*this, operation);
}

const std::string& Component::typeName() const {
    return engine().catalog().nameOf(*type_);
}

bool Component::call(std::string_view operation) {
    return call(operation, std::monostate{});
}

bool Component::call(std::string_view operation, const OpArgument& argument) {
    if (tryCall(operation, argument)) {
        return true;
    }
    // Looked up again only after a failure, to tell a missing operation from a wrong kind of
    // argument in the warning.
    const OpInfo* op = engine().catalog().op(*type_, operation);
    log().warning("Trying to call " + std::string(operation) + " on " + typeName() + " of " +
                  node_->path() + ": " +
                  (op ? std::string("it takes ") + opArgumentKindName(op->argument)
                      : std::string("it has no such operation")));
    return false;
}

bool Component::tryCall(std::string_view operation, const OpArgument& argument) {
    const OpInfo* op = engine().catalog().op(*type_, operation);
    OpArgument converted;
    // The null test comes first because the conversion reads op->argument; nothing is invoked
    // unless both succeed.
    if (!op || !convertOpArgument(argument, op->argument, converted)) {
        return false;
    }
    op->invoke(*this, converted);
    return true;
}

} // namespace engine
