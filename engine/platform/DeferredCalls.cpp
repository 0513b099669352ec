/*
 * Queues calls by the frame they were posted in and runs them in posting order from a later
 * frame's delivery, containing what they throw.
 */
#include "engine/platform/DeferredCalls.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

void DeferredCalls::post(std::int64_t frame, std::function<void()> call) {
    if (call) {
        calls_.push_back({frame, std::move(call)});
    }
}

void DeferredCalls::deliver(std::int64_t frame) {
    while (!calls_.empty() && calls_.front().frame < frame) {
        // Taken off the queue before it runs, because the call may itself post to calls_.
        const std::function<void()> call = std::move(calls_.front().call);
        calls_.pop_front();
        run(call);
    }
}

void DeferredCalls::run(const std::function<void()>& call) const {
    if (!call) {
        return;
    }
    try {
        call();
    } catch (const std::exception& e) {
        log_.error("An answer of the " + owner_ + " failed: " + e.what());
    } catch (...) {
        log_.error("An answer of the " + owner_ + " failed with an unknown exception");
    }
}

} // namespace engine
