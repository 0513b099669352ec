#pragma once

#include "engine/animation/AnimationTrack.h"
#include "engine/reflect/OpArgument.h"

#include <cmath>
#include <string>
#include <vector>

namespace engine {

// A moment of a clip that calls an operation on the components of the animator's node (the
// instant a swing can hurt, a footstep, the end of a fade).
struct AnimationEvent {
    float time = 0; // seconds into the clip
    std::string operation;
    OpArgument argument;
};

// A clip as the state machine plays it: its length, whether it loops, its events in time order
// and its keyframe tracks.
struct AnimationClip {
    // Events this close to the end of a stretch of playing count as inside it, so that an event
    // placed where a transition leaves the clip fires before it leaves, whatever the rounding.
    static constexpr double kEventSlack = 1e-6;

    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<AnimationTrack> tracks;

    // The time within the clip for a playing time that counts on across loops: a looping clip
    // wraps, a one-shot clip holds its last frame.
    float clipTime(double playingTime) const {
        if (loop) {
            const double wrapped = std::fmod(playingTime, static_cast<double>(length));
            return static_cast<float>(wrapped < 0 ? wrapped + length : wrapped);
        }
        return static_cast<float>(playingTime < length ? playingTime : length);
    }

    // Calls fn(event, playingTime) once for every time the playing time passes an event while it
    // runs from `from` to `to` (a looping clip passes each event once a loop), in time order.
    // Events at `from` count when `includeFrom`, events at `to` when `includeTo`. Stops, returning
    // false, as soon as fn returns false.
    template <class Fn>
    bool forEachEventPassed(double from, double to, bool includeFrom, bool includeTo,
                            Fn&& fn) const {
        if (events.empty() || to < from) {
            return true;
        }
        const double span = length;
        const double firstLoop = loop ? std::floor(from / span) : 0;
        const double lastLoop = loop ? std::floor((to + kEventSlack) / span) : 0;
        for (double k = firstLoop; k <= lastLoop; k += 1) {
            const double base = k * span;
            for (const AnimationEvent& event : events) {
                const double at = base + event.time;
                const bool afterFrom = includeFrom ? at >= from : at > from + kEventSlack;
                const bool beforeTo = includeTo ? at <= to + kEventSlack : at < to;
                if (afterFrom && beforeTo && !fn(event, at)) {
                    return false;
                }
            }
        }
        return true;
    }
};

} // namespace engine
