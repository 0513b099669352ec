#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace engine {

class Log;

// Answers of an online service waiting for the main loop: a call posted during one frame runs
// in a later frame's delivery, never inside the request that caused it, as a real service
// answers over the network. A call that throws is logged and the others still run.
class DeferredCalls {
public:
    DeferredCalls(Log& log, std::string owner) : log_(log), owner_(std::move(owner)) {}

    // `frame` is the frame the request was made in (Time::frameCount()).
    void post(std::int64_t frame, std::function<void()> call);
    // Runs, in order, every call posted before `frame`; calls posted meanwhile wait.
    void deliver(std::int64_t frame);
    std::size_t pending() const { return calls_.size(); }

    // Runs one call of the service's, logging what it throws.
    void run(const std::function<void()>& call) const;

private:
    struct Call {
        std::int64_t frame;
        std::function<void()> call;
    };
    Log& log_;
    std::string owner_;
    std::deque<Call> calls_;
};

} // namespace engine
