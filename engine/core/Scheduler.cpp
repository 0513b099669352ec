/*
 * Runs component coroutines and delayed calls by name from two points of the frame. start() puts a
 * coroutine in a slot, and each co_await then queues a key, the slot index with its generation, by
 * the kind of wait. The resume phases pass those keys to resume(), which ignores one whose
 * generation has moved on, so release() need not search the queues. resumeAfterUpdate() needs Time
 * to have begun a new frame, since it holds back waits stamped with the current count.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Scheduler::Scheduler(const Time& time, Log& log) : time_(time), log_(log) {}

Scheduler::~Scheduler() {
    for (Slot& slot : slots_) {
        if (slot.handle) {
            slot.handle.destroy();
        }
    }
}

void Scheduler::start(Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.release();
    if (!handle) {
        return;
    }
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.handle = handle;
    slot.owner = &owner;
    // release() raises it too, so a slot's first sequence runs as generation 1 and the next one to
    // reuse it as 3.
    ++slot.generation;
    ++live_;
    // Set before the first resume: await_suspend finds the scheduler through the promise, and
    // keyOf() finds the slot.
    handle.promise().scheduler = this;
    handle.promise().slot = index;
    owner.sequenceSlots_.push_back(index);
    // Comes last because the body may start further sequences, which can move the slots and leave
    // the reference above dangling.
    resume({index, slot.generation});
}

Scheduler::Key Scheduler::keyOf(Sequence::Handle handle) const {
    const std::uint32_t index = handle.promise().slot;
    return {index, slots_[index].generation};
}

// A key fails once its slot was released, even when another sequence has since taken the same
// index.
bool Scheduler::valid(Key key) const {
    return key.slot < slots_.size() && slots_[key.slot].generation == key.generation &&
           slots_[key.slot].handle;
}

void Scheduler::resume(Key key) {
    if (!valid(key)) {
        return;
    }
    Sequence::Handle handle = slots_[key.slot].handle;
    slots_[key.slot].running = true;
    handle.resume();
    // Index again: the resumed body may have started sequences and grown the slot table.
    slots_[key.slot].running = false;
    // release() was called while the body ran and only set the flag, so the slot is freed now,
    // whether the body finished or is waiting again.
    if (slots_[key.slot].releaseAsked) {
        release(key.slot);
        return;
    }
    // The final suspend keeps the frame alive after the body ends, so the promise can still be
    // read for a failure before release() destroys it.
    if (handle.done()) {
        if (handle.promise().failure) {
            Component* owner = slots_[key.slot].owner;
            try {
                std::rethrow_exception(handle.promise().failure);
            } catch (const std::exception& e) {
                log_.error("A timed sequence of " + owner->typeName() + " on " +
                           owner->node().path() + " failed: " + e.what());
            } catch (...) {
                log_.error("A timed sequence of " + owner->typeName() + " on " +
                           owner->node().path() + " failed");
            }
        }
        release(key.slot);
    }
}

void Scheduler::release(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.handle) {
        return;
    }
    if (slot.running) {
        slot.releaseAsked = true;
        return;
    }
    slot.releaseAsked = false;
    slot.handle.destroy();
    slot.handle = {};
    auto& owned = slot.owner->sequenceSlots_;
    if (auto it = std::find(owned.begin(), owned.end(), index); it != owned.end()) {
        *it = owned.back();
        owned.pop_back();
    }
    slot.owner = nullptr;
    // A new generation makes every wait still queued for this slot stale.
    ++slot.generation;
    freeSlots_.push_back(index);
    --live_;
}

void Scheduler::stopSequences(Component& owner) {
    // Copied: release() edits the owner's list.
    const std::vector<std::uint32_t> owned = owner.sequenceSlots_;
    for (std::uint32_t index : owned) {
        release(index);
    }
}

void Scheduler::stopAll(Component& owner) {
    stopSequences(owner);
    // Calls are only marked here, since this may run from inside the loop over calls_ in
    // resumeAfterUpdate(), which erases them at its end.
    for (Call& call : calls_) {
        if (call.owner == &owner) {
            call.cancelled = true;
        }
    }
}

void Scheduler::waitSeconds(Sequence::Handle handle, float seconds) {
    // A wait of 4 asked for at 10.0 wakes at 14.0, and a negative one counts as 0. order_ breaks
    // ties, so equal wake times resume in the order they were asked for.
    timed_.push(
        {time_.timeExact() + std::max(seconds, 0.0f), time_.frameCount(), order_++, keyOf(handle)});
}

void Scheduler::waitNextFrame(Sequence::Handle handle) {
    nextFrame_.push_back({time_.frameCount(), keyOf(handle)});
}

void Scheduler::waitEndOfFrame(Sequence::Handle handle) {
    endOfFrame_.push_back(keyOf(handle));
}

void Scheduler::waitUntil(Sequence::Handle handle, std::function<bool()> predicate) {
    predicates_.push_back({time_.frameCount(), keyOf(handle), std::move(predicate)});
}

void Scheduler::invoke(Component& owner, std::string_view operation, float delay, float period) {
    calls_.push_back(
        {&owner, std::string(operation), time_.timeExact() + std::max(delay, 0.0f), period});
}

void Scheduler::cancelInvoke(Component& owner, std::string_view operation) {
    for (Call& call : calls_) {
        if (call.owner == &owner && (operation.empty() || call.operation == operation)) {
            call.cancelled = true;
        }
    }
}

bool Scheduler::isInvoking(const Component& owner, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return !call.cancelled && call.owner == &owner &&
               (operation.empty() || call.operation == operation);
    });
}

void Scheduler::resumeAfterUpdate() {
    const std::int64_t frame = time_.frameCount();
    const double now = time_.timeExact();

    // Waits on game time. Those registered this frame wait for a later one even when due.
    std::vector<TimedWait> deferred;
    while (!timed_.empty() && timed_.top().wakeTime <= now) {
        TimedWait wait = timed_.top();
        timed_.pop();
        // A zero wait made during this frame is due at once. It is set aside until the loop ends,
        // since pushing it back here would pop it again without end.
        if (wait.frame >= frame) {
            deferred.push_back(wait);
            continue;
        }
        resume(wait.key);
    }
    for (const TimedWait& wait : deferred) {
        timed_.push(wait);
    }

    if (!nextFrame_.empty()) {
        std::vector<FrameWait> waiting;
        waiting.swap(nextFrame_);
        for (const FrameWait& wait : waiting) {
            if (wait.frame < frame) {
                resume(wait.key);
            } else {
                nextFrame_.push_back(wait);
            }
        }
    }

    if (!predicates_.empty()) {
        std::vector<PredicateWait> waiting;
        waiting.swap(predicates_);
        for (PredicateWait& wait : waiting) {
            // Checked before the predicate runs, so the condition of an ended sequence is dropped
            // untested.
            if (!valid(wait.key)) {
                continue;
            }
            if (wait.frame < frame && wait.predicate()) {
                resume(wait.key);
            } else {
                predicates_.push_back(std::move(wait));
            }
        }
    }

    // Calls by name. Index loop: a call may ask for more calls.
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].cancelled || calls_[i].due > now) {
            continue;
        }
        Component* owner = calls_[i].owner;
        // Copied because the operation may add calls, and a growing vector would move the string
        // being used.
        const std::string operation = calls_[i].operation;
        // A single call is marked before it runs, so isInvoking() no longer counts it from inside.
        // A repeating one due at 2.0 with period 0.5 moves to 2.5 when run at 2.1, but to just
        // past 3.0 when run at 3.0, so missed repeats are dropped.
        if (calls_[i].period < 0) {
            calls_[i].cancelled = true;
        } else {
            // Never more than one call a frame, however short the period.
            calls_[i].due = std::max(calls_[i].due + calls_[i].period, now + 1e-9);
        }
        try {
            owner->call(operation);
        } catch (const std::exception& e) {
            log_.error(operation + " of " + owner->typeName() + " on " + owner->node().path() +
                       " failed: " + e.what());
        }
    }
    std::erase_if(calls_, [](const Call& call) { return call.cancelled; });
}

void Scheduler::resumeEndOfFrame() {
    if (endOfFrame_.empty()) {
        return;
    }
    std::vector<Key> waiting;
    // Swapped out first, so a sequence that awaits the end of the frame again waits for the next
    // call instead of extending this loop.
    waiting.swap(endOfFrame_);
    for (Key key : waiting) {
        resume(key);
    }
}

void WaitSeconds::await_suspend(Sequence::Handle handle) const {
    handle.promise().scheduler->waitSeconds(handle, seconds);
}
void WaitNextFrame::await_suspend(Sequence::Handle handle) const {
    handle.promise().scheduler->waitNextFrame(handle);
}
void WaitEndOfFrame::await_suspend(Sequence::Handle handle) const {
    handle.promise().scheduler->waitEndOfFrame(handle);
}
void WaitUntil::await_suspend(Sequence::Handle handle) const {
    handle.promise().scheduler->waitUntil(handle, predicate);
}

} // namespace engine
