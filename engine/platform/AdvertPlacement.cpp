/*
 * Connects an advert placed in a scene to the advertising service, and the service's answers to
 * operations named in the content. LoadAdvert and ShowAdvert pass the service a fresh set of
 * handlers; each handler is an Event that first raises the named operation and then takes the
 * placement's own step. Two flags carry state between calls: loading_ while an answer is awaited,
 * and showWhenLoaded_ for a show asked for too early. awake must run first, since it looks up the
 * service the other methods use.
 */
#include "engine/platform/AdvertPlacement.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Adverts.h"

#include <utility>
#include <vector>

namespace engine {

void AdvertPlacement::describe(Schema<AdvertPlacement>& s) {
    s.field<&AdvertPlacement::rewarded>()
        .field<&AdvertPlacement::loadOnStart>()
        .field<&AdvertPlacement::reloadAfterClose>()
        .field<&AdvertPlacement::eventTarget>()
        .field<&AdvertPlacement::onLoaded>()
        .field<&AdvertPlacement::onFailed>()
        .field<&AdvertPlacement::onRewarded>()
        .field<&AdvertPlacement::onClosed>()
        .op("LoadAdvert", &AdvertPlacement::LoadAdvert)
        .op("ShowAdvert", &AdvertPlacement::ShowAdvert);
}

Adverts* AdvertPlacement::adverts() const {
    Adverts* service = adverts_;
    if (!service) {
        log().warning("AdvertPlacement on " + node().path() +
                      " shows nothing: the engine has no advertising service");
    }
    return service;
}

// An empty name means the content wants no call for this event, so it passes without the warning
// below.
void AdvertPlacement::raise(const std::string& operation) {
    if (operation.empty()) {
        return;
    }
    Node& target = eventTarget ? *eventTarget : node();
    // A handler may add components to the target: call those that were there.
    std::vector<Component*> components;
    for (const auto& c : target.components()) {
        components.push_back(c.get());
    }
    int answered = 0;
    for (Component* c : components) {
        // An earlier handler in this same loop may have marked a later component for destruction;
        // that one is skipped.
        if (!c->destroyPending() && c->tryCall(operation, std::monostate{})) {
            ++answered;
        }
    }
    if (answered == 0) {
        log().warning("AdvertPlacement on " + node().path() + ": no component of " + target.path() +
                      " has the operation " + operation);
    }
}

// The advert loads as the placement wakes, so that a button shown and pressed in the same
// frame already has its advert on the way.
void AdvertPlacement::awake() {
    // Set before LoadAdvert, which reads this pointer through adverts().
    adverts_ = engine().service<Adverts>();
    if (loadOnStart) {
        LoadAdvert();
    }
}

// The answer may come after this placement's scene has gone: it is reached through a Ref.
AdvertPlacement::Event::Event(AdvertPlacement& placement, std::string AdvertPlacement::*operation,
                              void (AdvertPlacement::*then)())
    : placement_(&placement), operation_(operation), then_(then) {}

void AdvertPlacement::Event::operator()() const {
    if (AdvertPlacement* p = placement_.get()) {
        p->raise(p->*operation_);
        if (then_) {
            (p->*then_)();
        }
    }
}

AdvertHandlers AdvertPlacement::handlers() {
    AdvertHandlers h;
    h.loaded = Event(*this, &AdvertPlacement::onLoaded, &AdvertPlacement::loadedNow);
    h.rewarded = Event(*this, &AdvertPlacement::onRewarded);
    h.closed = Event(*this, &AdvertPlacement::onClosed, &AdvertPlacement::closedNow);
    // The service passes a reason here, but Event takes no argument, so the lambda drops it.
    h.failed = [failed = Event(*this, &AdvertPlacement::onFailed, &AdvertPlacement::failedNow)](
                   const std::string&) { failed(); };
    return h;
}

void AdvertPlacement::loadedNow() {
    loading_ = false;
    // Both flags are cleared before ShowAdvert: with loading_ still set it could go back to
    // waiting, and a kept request would show another advert after the next load.
    if (std::exchange(showWhenLoaded_, false)) {
        ShowAdvert();
    }
}

void AdvertPlacement::failedNow() {
    loading_ = false;
    showWhenLoaded_ = false;
}

void AdvertPlacement::closedNow() {
    if (reloadAfterClose) {
        LoadAdvert();
    }
}

AdvertKind AdvertPlacement::kind() const {
    return rewarded ? AdvertKind::Rewarded : AdvertKind::Interstitial;
}

void AdvertPlacement::LoadAdvert() {
    if (Adverts* service = adverts()) {
        loading_ = true;
        service->load(kind(), handlers());
    }
}

void AdvertPlacement::ShowAdvert() {
    Adverts* service = adverts();
    // Waits only for a load of its own; with none under way the request goes to the service, which
    // answers through the failed handler if it has nothing to show.
    if (service && loading_ && !service->isLoaded(kind())) {
        showWhenLoaded_ = true;
        return;
    }
    if (service) {
        service->show(kind(), handlers());
    }
}

// Reads the pointer directly, not through adverts(), so asking repeatedly without a service logs
// no warnings.
bool AdvertPlacement::isLoaded() const {
    const Adverts* service = adverts_;
    return service && service->isLoaded(kind());
}

} // namespace engine
