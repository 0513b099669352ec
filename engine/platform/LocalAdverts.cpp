/*
 * Plays the part of an advertising service with a timer. Requests made during a frame post their
 * events to events_, and sampleInput delivers them in a later one before counting down the
 * overlay. loaded_ holds one flag for each kind, set by a delivered load and used up by show.
 * overlay_ and showing_ belong together: show fills both, and finish or closeOverlay empties both.
 */
#include "engine/platform/LocalAdverts.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformConfig.h"

#include <utility>

namespace engine {
namespace {

const char* kindName(AdvertKind kind) {
    return kind == AdvertKind::Rewarded ? "rewarded video" : "interstitial";
}

} // namespace

LocalAdverts::LocalAdverts(Engine& engine, const PlatformConfig& config)
    : engine_(engine), events_(engine.log(), "adverts"),
      fail_(config.failAdverts), durations_{config.interstitialSeconds, config.rewardedSeconds} {}

void LocalAdverts::failLater(const AdvertHandlers& handlers, std::string reason) {
    engine_.log().warning("Adverts: " + reason);
    if (handlers.failed) {
        events_.post(engine_.time().frameCount(),
                     [failed = handlers.failed, reason = std::move(reason)] { failed(reason); });
    }
}

void LocalAdverts::load(AdvertKind kind, AdvertHandlers handlers) {
    if (fail_) {
        failLater(handlers, std::string("no ") + kindName(kind) + " could be loaded");
        return;
    }
    events_.post(engine_.time().frameCount(), [this, kind, loaded = std::move(handlers.loaded)] {
        // Set before the handler runs, so that the handler can call show straight away.
        loaded_[index(kind)] = true;
        if (loaded) {
            loaded();
        }
    });
}

void LocalAdverts::show(AdvertKind kind, AdvertHandlers handlers) {
    if (overlay_) {
        failLater(handlers, std::string("cannot show a ") + kindName(kind) +
                                " while another advert is showing");
        return;
    }
    if (!loaded_[index(kind)]) {
        failLater(handlers, std::string("no ") + kindName(kind) + " is loaded");
        return;
    }
    loaded_[index(kind)] = false;
    overlay_ = AdvertOverlay{kind, durations_[index(kind)], durations_[index(kind)]};
    showing_ = std::move(handlers);
    events_.post(engine_.time().frameCount(), showing_.opened);
}

void LocalAdverts::finish() {
    const bool reward = overlay_->kind == AdvertKind::Rewarded;
    overlay_.reset();
    // The overlay and its handlers are cleared before any handler runs, so one that calls show
    // finds no advert in the way and its new handlers are not overwritten.
    const AdvertHandlers handlers = std::exchange(showing_, {});
    if (reward) {
        events_.run(handlers.rewarded);
    }
    events_.run(handlers.closed);
}

void LocalAdverts::closeOverlay() {
    if (!overlay_) {
        return;
    }
    // Only the closed handler is kept from showing_; dropping the rewarded one is what forfeits
    // the reward.
    overlay_.reset();
    // Told on the main loop like every other event, not inside the window's click.
    events_.post(engine_.time().frameCount(), std::exchange(showing_, {}).closed);
}

void LocalAdverts::sampleInput() {
    // Delivery comes first, so an overlay opened by a delivered event already loses this frame's
    // time: 5 seconds with a 0.1 second frame starts at 4.9.
    events_.deliver(engine_.time().frameCount());
    if (overlay_) {
        overlay_->secondsLeft -= engine_.time().unscaledDeltaTime();
        if (overlay_->secondsLeft <= 0) {
            finish();
        }
    }
}

} // namespace engine
