#pragma once

#include "engine/core/Sequence.h"

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Log;
class Time;

// Runs the timed sequences and the calls by name (once after a delay, or repeating) of every
// component. Waits on game time sit in a heap ordered by wake time, so a frame costs nothing
// for sequences that are still waiting.
class Scheduler {
public:
    Scheduler(const Time& time, Log& log);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Takes over the sequence and runs it up to its first wait.
    void start(Component& owner, Sequence sequence);
    // Ends every sequence and call of `owner` (it is being destroyed, or asked to stop).
    void stopAll(Component& owner);
    void stopSequences(Component& owner);

    void invoke(Component& owner, std::string_view operation, float delay, float period);
    void cancelInvoke(Component& owner, std::string_view operation);
    bool isInvoking(const Component& owner, std::string_view operation) const;

    // Frame phases: after the updates (waits on time, next frame and predicates, and the calls
    // by name that are due) and at the end of the frame.
    void resumeAfterUpdate();
    void resumeEndOfFrame();

    std::size_t sequenceCount() const { return live_; }

    // Used by the awaitables.
    void waitSeconds(Sequence::Handle handle, float seconds);
    void waitNextFrame(Sequence::Handle handle);
    void waitEndOfFrame(Sequence::Handle handle);
    void waitUntil(Sequence::Handle handle, std::function<bool()> predicate);

private:
    struct Slot {
        Sequence::Handle handle;
        Component* owner = nullptr;
        std::uint32_t generation = 0;
        // A running coroutine cannot be destroyed until it suspends; a stop asked for meanwhile
        // is carried out then.
        bool running = false;
        bool releaseAsked = false;
    };
    struct Key {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct TimedWait {
        double wakeTime;
        std::int64_t frame; // registered in this frame: resume in a later one only
        std::uint64_t order;
        Key key;
        bool operator>(const TimedWait& o) const {
            return wakeTime != o.wakeTime ? wakeTime > o.wakeTime : order > o.order;
        }
    };
    struct FrameWait {
        std::int64_t frame;
        Key key;
    };
    struct PredicateWait {
        std::int64_t frame;
        Key key;
        std::function<bool()> predicate;
    };
    struct Call {
        Component* owner;
        std::string operation;
        double due;
        float period; // < 0: once
        bool cancelled = false;
    };

    Key keyOf(Sequence::Handle handle) const;
    bool valid(Key key) const;
    void resume(Key key);
    void release(std::uint32_t slot);

    const Time& time_;
    Log& log_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t live_ = 0;

    std::uint64_t order_ = 0;
    std::priority_queue<TimedWait, std::vector<TimedWait>, std::greater<>> timed_;
    std::vector<FrameWait> nextFrame_;
    std::vector<Key> endOfFrame_;
    std::vector<PredicateWait> predicates_;
    std::vector<Call> calls_;
};

} // namespace engine
