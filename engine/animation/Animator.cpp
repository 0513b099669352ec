/*
 * Plays an animation controller on a node: a state machine whose states play clips, fire events
 * and drive node transforms. Each call of advanceAnimation binds the controller if needed, plays
 * the frame in stretches through run, then writes the sampled tracks with applyTracks. Parameter
 * setters only store values and raise evaluate_, so transitions are taken on the next step and not
 * inside the setter. Events run arbitrary component code in the middle of a step, so interrupts_
 * counts outside changes and lets the running step notice that its state is gone.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/Animation.h"
#include "engine/content/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// A frame stops at most this many times (exit points, fade ends) and takes at most this many
// transitions; a controller that would go on (states that keep handing over to each other)
// drops the rest of the frame.
constexpr int kMaxStretchesPerFrame = 64;
// Once these are spent the current state plays on without stopping at exit points. evaluate_ is
// still raised by the last enter, so the next frame looks at its transitions again.
constexpr int kMaxTransitionsPerFrame = 16;
// Clip seconds below which two playing times are the same moment.
constexpr double kSameMoment = 1e-9;
// NaN compares unequal to everything, so in exitReached it can never match a transition's exit
// time by accident.
constexpr float kNoExitReached = std::numeric_limits<float>::quiet_NaN();

} // namespace

// The service must drop this animator before it goes. service_ is null when bind never ran.
Animator::~Animator() {
    if (service_) {
        service_->stopRunning(*this);
    }
}

// --- Binding -------------------------------------------------------------------------------

// Binds on first use and again whenever the controller field has been changed since, so code
// that adds an animator and then sets its controller gets that controller.
bool Animator::bind() {
    // A controller that fails to load is not asked for again on each call: boundPath_ already
    // equals the path, so controller_ stays null until the path changes. The order below matters,
    // since restart and bindOutputs both read controller_.
    if (!bound_ || boundPath_ != controller.path) {
        bound_ = true;
        ++controllerStamp_;
        boundPath_ = controller.path;
        service_ = &Animation::of(engine());
        controller_ = controller.empty() ? nullptr : service_->controller(controller.path);
        restart();
        bindOutputs();
    }
    return controller_ != nullptr;
}

// Returns to the entry state with initial parameter values, dropping any fade. Nodes keep their
// last pose until the next step writes tracks. Counting an interrupt makes a step that is running
// an event stop there.
void Animator::restart() {
    ++interrupts_;
    fading_ = false;
    previous_ = {};
    current_ = {};
    values_.clear();
    if (!controller_) {
        return;
    }
    // values_ runs parallel to the controller's parameters, so one index serves both.
    values_.reserve(controller_->parameters.size());
    for (const AnimatorParameter& parameter : controller_->parameters) {
        values_.push_back(parameter.initial);
    }
    current_.state = controller_->entry;
    // The entry state may have a transition that can be taken at once.
    evaluate_ = true;
}

// Builds one output per controller slot, in slot order, because tracks index outputs_ by their
// slot number. Targets are looked up only here, so a child added later is not found until the next
// bind.
void Animator::bindOutputs() {
    outputs_.clear();
    if (!controller_) {
        return;
    }
    outputs_.reserve(controller_->slots.size());
    for (const AnimatorSlot& slot : controller_->slots) {
        AnimatedValue out;
        out.target = slot.target;
        out.property = slot.property;
        // An empty target is the animator's own node: nothing to look up.
        out.node = slot.target.empty() ? &node() : node().findChild(slot.target);
        if (!out.node) {
            if (firstWarning("target:" + slot.target)) {
                log().warning("Animator on " + node().path() + ": track target " +
                              inQuotes(slot.target) + " of " + controllerName() +
                              " is not below the node");
            }
        }
        // A slot without a node is kept too: it holds the numbering of the later slots, and its
        // sprite frame or alpha can still be read by target name.
        outputs_.push_back(std::move(out));
    }
}

// Setting the path that is already bound changes nothing and does not restart the state machine;
// bind compares paths.
void Animator::setController(AssetPath path) {
    controller = std::move(path);
    bind();
}

const AnimatorController* Animator::controllerData() {
    bind();
    return controller_;
}

std::string Animator::controllerName() const {
    return controller.empty() ? std::string("(no controller)") : controller.path;
}

// Remembers each key so that a fault met every frame is logged once. Callers prefix the key with
// its kind, so a state and a parameter of the same name do not silence each other.
bool Animator::firstWarning(std::string key) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) {
        return false;
    }
    warned_.push_back(std::move(key));
    return true;
}

void Animator::awake() {
    bind();
}

void Animator::onEnable() {
    bind();
    // bind has set service_ by now, even when there is no controller.
    service_->startRunning(*this);
}

// Starting over happens here rather than when it is enabled again, so that what the node's
// other components set in their own onEnable, in whatever order they come, is kept.
void Animator::onDisable() {
    // Counted here as well as in restart, so that a step whose event disables the animator stops
    // even when the state is kept.
    ++interrupts_;
    if (service_) {
        service_->stopRunning(*this);
    }
    if (!keepStateOnDisable) {
        restart();
    }
}

// --- Parameters ----------------------------------------------------------------------------

int Animator::parameterIndex(std::string_view name, ParameterKind kind, bool triggerToo) {
    if (!bind()) {
        if (firstWarning("parameter:" + std::string(name))) {
            log().warning(
                "Animator on " + node().path() + ": no parameter " + inQuotes(name) + " (" +
                (controller.empty() ? std::string("it has no controller")
                                    : "its controller " + controller.path + " is not loaded") +
                ")");
        }
        return -1;
    }
    const int index = controller_->findParameter(name);
    if (index < 0) {
        if (firstWarning("parameter:" + std::string(name))) {
            log().warning("Animator on " + node().path() + ": no parameter " + inQuotes(name) +
                          " in " + controllerName());
        }
        return -1;
    }
    const ParameterKind actual = controller_->parameters[static_cast<std::size_t>(index)].kind;
    if (actual != kind && !(triggerToo && actual == ParameterKind::Trigger)) {
        if (firstWarning("parameter:" + std::string(name))) {
            log().warning("Animator on " + node().path() + ": parameter " + inQuotes(name) +
                          " of " + controllerName() + " is a " + parameterKindName(actual) +
                          ", not a " + parameterKindName(kind));
        }
        return -1;
    }
    return index;
}

void Animator::setBool(std::string_view name, bool value) {
    const int i = parameterIndex(name, ParameterKind::Bool, false);
    // Only a real change raises evaluate_, so code may set the same value every frame without
    // causing the transitions to be checked each time.
    if (i >= 0 && values_[static_cast<std::size_t>(i)].flag != value) {
        values_[static_cast<std::size_t>(i)].flag = value;
        evaluate_ = true;
    }
}

bool Animator::getBool(std::string_view name) {
    const int i = parameterIndex(name, ParameterKind::Bool, true);
    return i >= 0 && values_[static_cast<std::size_t>(i)].flag;
}

// The id is an index into the parameters of the controller bound now, so it has to be looked up
// again after the controller changes. It is -1 when the name is missing or of another kind, and
// the overloads taking an id ignore that.
int Animator::parameterId(std::string_view name, ParameterKind kind) {
    return parameterIndex(name, kind, false);
}

// Checks range and kind without binding, which lets the calls by id skip the name search and stay
// silent on a bad id.
bool Animator::holdsParameter(int id, ParameterKind kind) const {
    return controller_ && id >= 0 && static_cast<std::size_t>(id) < values_.size() &&
           controller_->parameters[static_cast<std::size_t>(id)].kind == kind;
}

void Animator::setBool(int id, bool value) {
    if (holdsParameter(id, ParameterKind::Bool) &&
        values_[static_cast<std::size_t>(id)].flag != value) {
        values_[static_cast<std::size_t>(id)].flag = value;
        evaluate_ = true;
    }
}

bool Animator::getBool(int id) const {
    return holdsParameter(id, ParameterKind::Bool) && values_[static_cast<std::size_t>(id)].flag;
}

void Animator::setFloat(std::string_view name, float value) {
    const int i = parameterIndex(name, ParameterKind::Float, false);
    if (i >= 0 && values_[static_cast<std::size_t>(i)].number != value) {
        values_[static_cast<std::size_t>(i)].number = value;
        evaluate_ = true;
    }
}

float Animator::getFloat(std::string_view name) {
    const int i = parameterIndex(name, ParameterKind::Float, false);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].number : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    const int i = parameterIndex(name, ParameterKind::Int, false);
    if (i >= 0 && values_[static_cast<std::size_t>(i)].integer != value) {
        values_[static_cast<std::size_t>(i)].integer = value;
        evaluate_ = true;
    }
}

int Animator::getInteger(std::string_view name) {
    const int i = parameterIndex(name, ParameterKind::Int, false);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].integer : 0;
}

// The flag stays set until a transition that tests it is taken, or until resetTrigger or a restart
// clears it. Setting it twice before then counts once.
void Animator::setTrigger(std::string_view name) {
    const int i = parameterIndex(name, ParameterKind::Trigger, false);
    if (i >= 0 && !values_[static_cast<std::size_t>(i)].flag) {
        values_[static_cast<std::size_t>(i)].flag = true;
        evaluate_ = true;
    }
}

void Animator::resetTrigger(std::string_view name) {
    const int i = parameterIndex(name, ParameterKind::Trigger, false);
    if (i >= 0) {
        // No evaluate_ here: trigger conditions only test for a set flag, so clearing one cannot
        // make a transition possible.
        values_[static_cast<std::size_t>(i)].flag = false;
    }
}

bool Animator::hasParameter(std::string_view name) {
    return bind() && controller_->findParameter(name) >= 0;
}

// --- States --------------------------------------------------------------------------------

int Animator::stateIndex(std::string_view name) {
    const int index = bind() ? controller_->findState(name) : -1;
    if (index < 0) {
        if (firstWarning("state:" + std::string(name))) {
            log().warning("Animator on " + node().path() + ": no state " + inQuotes(name) + " in " +
                          controllerName());
        }
    }
    return index;
}

bool Animator::hasState(std::string_view name) {
    return bind() && controller_->findState(name) >= 0;
}

// Asking for the state already current leaves it running, so this can be called every frame. The
// overload with a time always starts the state again at that time.
void Animator::play(std::string_view state) {
    const int index = stateIndex(state);
    if (index >= 0 && index != current_.state) {
        // Interrupts are counted by the public calls and not in enter, because enter also serves
        // the step's own transitions, after which the step must go on and write its tracks.
        ++interrupts_;
        enter(index, 0, 0);
    }
}

void Animator::play(std::string_view state, float normalizedTime) {
    const int index = stateIndex(state);
    if (index >= 0) {
        ++interrupts_;
        enter(index, std::max(normalizedTime, 0.0f), 0);
    }
}

// A duration of zero or less becomes a plain cut, since enter fades only for a positive one.
void Animator::crossFade(std::string_view state, float duration) {
    const int index = stateIndex(state);
    if (index >= 0 && index != current_.state) {
        ++interrupts_;
        enter(index, 0, std::max(duration, 0.0f));
    }
}

const std::string& Animator::currentStateName() {
    static const std::string kNone;
    // During a fade this is the incoming state.
    return bind() ? stateOf(current_).name : kNone;
}

// Counts on across loops: a looping clip of 2 seconds at playing time 5 gives 2.5.
float Animator::normalizedTime() {
    if (!bind()) {
        return 0;
    }
    return static_cast<float>(current_.time / stateOf(current_).clip.length);
}

bool Animator::isInTransition() {
    return bind() && fading_;
}

// Makes a state current, either fading from the present one or cutting to it. A fade begun during
// another fade replaces previous_, so the older outgoing clip is dropped at once. The start time
// is a share of the new clip: 0.25 of a 2 second clip starts at 0.5 seconds.
void Animator::enter(int state, float normalizedTime, float fadeDuration) {
    if (fadeDuration > 0 && current_.state >= 0) {
        previous_ = current_;
        fading_ = true;
        fadeElapsed_ = 0;
        fadeDuration_ = fadeDuration;
    } else {
        fading_ = false;
        previous_ = {};
    }
    current_ = {};
    current_.state = state;
    current_.time = static_cast<double>(normalizedTime) * stateOf(current_).clip.length;
    evaluate_ = true;
}

// --- Stepping ------------------------------------------------------------------------------

void Animator::advanceAnimation(float scaledDelta, float unscaledDelta) {
    if (!bind() || current_.state < 0) {
        return;
    }
    const float frame =
        updateMode == AnimationUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta;
    // Taken before the step, so that play, restart or a disable called from an event shows up as a
    // difference afterwards.
    const std::uint32_t interrupts = interrupts_;
    // speed scales the whole step, fades included: at speed 2 a fade of 0.4 lasts 0.2 seconds of
    // the clock. A negative speed stands still, but transitions are still checked, as run settles
    // them even for zero seconds.
    run(std::max(static_cast<double>(frame) * static_cast<double>(speed), 0.0));
    // An event that restarted or stopped the animator has said where it stands.
    if (interrupts == interrupts_) {
        applyTracks();
    }
}

// Clip seconds per step second for one state. The limit applies to the product, so a clip never
// runs backwards. Fades do not use this rate.
double Animator::rateOf(const Playing& playing) const {
    const AnimatorState& state = stateOf(playing);
    double rate = state.speed;
    if (state.speedParameter >= 0) {
        rate *= values_[static_cast<std::size_t>(state.speedParameter)].number;
    }
    return std::max(rate, 0.0);
}

// The frame is played in stretches that end where something may change course: where a
// transition's exit time is reached and where a cross-fade ends.
void Animator::run(double seconds) {
    int transitions = 0;
    // Takes what transitions hold now; a state just entered may hand over at once in turn.
    const auto settle = [&](float reachedExitTime) {
        // No transition is taken during a fade; evaluate_ stays raised until the fade is over. A
        // reached exit time forces a check even when no parameter has changed.
        while (!fading_ && transitions < kMaxTransitionsPerFrame &&
               (evaluate_ || !std::isnan(reachedExitTime)) && takeTransition(reachedExitTime)) {
            ++transitions;
            // The exit time belonged to the state just left and must not count for the new one.
            reachedExitTime = kNoExitReached;
        }
    };
    settle(kNoExitReached);
    double remaining = seconds;
    // For example, with 0.1 seconds to play, rate 2, and a one-shot clip of length 1 at time 0.9
    // with exit time 1, the exit lies (1 - 0.9) / 2 = 0.05 seconds ahead. The first stretch ends
    // there, and the state entered gets the other 0.05.
    for (int stretches = 0; remaining > 0 && stretches < kMaxStretchesPerFrame; ++stretches) {
        const double rate = rateOf(current_);
        double stretch = remaining;
        double exitPoint = -1;
        float exitTime = kNoExitReached;
        bool fadeEnds = false;
        if (fading_) {
            // Fade time is counted in step seconds, so both clips may run at different rates while
            // sharing one stretch.
            fadeEnds = fadeDuration_ - fadeElapsed_ <= stretch;
            stretch = std::min(stretch, fadeDuration_ - fadeElapsed_);
        } else if (rate > 0 && transitions < kMaxTransitionsPerFrame) {
            // Only exit points that could be taken are stopped at.
            const auto consider = [&](const AnimatorTransition& transition) {
                if (!transition.hasExitTime || !conditionsHold(transition)) {
                    return;
                }
                const double point = nextExitPoint(transition);
                if (point < 0) {
                    return;
                }
                const double until = (point - current_.time) / rate;
                // Keeps the nearest exit point, and includes one that falls exactly at the end of
                // the frame.
                if (until <= stretch) {
                    stretch = until;
                    exitPoint = point;
                    exitTime = transition.exitTime;
                }
            };
            for (const AnimatorTransition& t : controller_->anyStateTransitions) {
                if (t.toSelf || t.to != current_.state) {
                    consider(t);
                }
            }
            for (const AnimatorTransition& t : stateOf(current_).transitions) {
                consider(t);
            }
        }

        if (fading_) {
            // The outgoing clip goes on playing and firing events during the fade, ahead of the
            // incoming clip's events in the same stretch.
            const double to = previous_.time + stretch * rateOf(previous_);
            if (!passEvents(previous_, to, false)) {
                return;
            }
            previous_.time = to;
        }
        // At an exit the exact point is used, as recomputing it from the stretch could land just
        // beside it. Events at that point are included because the state may be left there;
        // otherwise they are left to the next stretch.
        const double to = exitPoint >= 0 ? exitPoint : current_.time + stretch * rate;
        if (!passEvents(current_, to, exitPoint >= 0)) {
            return;
        }
        current_.time = to;
        remaining -= stretch;

        if (fading_) {
            fadeElapsed_ = fadeEnds ? fadeDuration_ : fadeElapsed_ + stretch;
            if (fadeEnds) {
                fading_ = false;
                previous_ = {};
                // Exit points are not stopped at during a fade. A one-shot clip that passed its
                // exit time meanwhile can leave now, while a looping clip with an exit time below
                // 1 waits for the next time round.
                evaluate_ = true;
            }
        }
        // Also picks up parameters that events changed during this stretch.
        settle(exitTime);
    }
}

double Animator::nextExitPoint(const AnimatorTransition& transition) const {
    const AnimationClip& clip = stateOf(current_).clip;
    const double length = clip.length;
    const double exit = transition.exitTime;
    if (clip.loop && exit < 1) {
        double loops = std::floor(current_.time / length - exit) + 1;
        double point = (loops + exit) * length;
        // Rounding can yield the point where the clip already stands; without the extra loop the
        // step would stop there again without advancing.
        if (point <= current_.time + kSameMoment) {
            point = (loops + 1 + exit) * length;
        }
        return point;
    }
    const double point = exit * length;
    return point > current_.time + kSameMoment ? point : -1;
}

bool Animator::exitReached(const AnimatorTransition& transition, float reachedExitTime) const {
    // The exact comparison works because run passes on the transition's own stored exit time.
    if (!transition.hasExitTime || transition.exitTime == reachedExitTime) {
        return true;
    }
    const AnimationClip& clip = stateOf(current_).clip;
    // Such an exit counts only at the moment run stops at it, not for the rest of the loop.
    if (clip.loop && transition.exitTime < 1) {
        return false;
    }
    return current_.time >= transition.exitTime * clip.length - kSameMoment;
}

// All conditions must hold, so a transition without conditions depends on its exit time alone.
// Each condition's parameter must be a valid index into values_. Numbers compare as integers or
// floats by the parameter's kind, and float equality is exact.
bool Animator::conditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        const ParameterValue& v = values_[static_cast<std::size_t>(c.parameter)];
        const bool integer = controller_->parameters[static_cast<std::size_t>(c.parameter)].kind ==
                             ParameterKind::Int;
        bool holds = false;
        switch (c.test) {
        case ConditionTest::IsTrue:
        case ConditionTest::TriggerSet:
            holds = v.flag;
            break;
        case ConditionTest::IsFalse:
            holds = !v.flag;
            break;
        case ConditionTest::Greater:
            holds = integer ? v.integer > c.threshold.integer : v.number > c.threshold.number;
            break;
        case ConditionTest::Less:
            holds = integer ? v.integer < c.threshold.integer : v.number < c.threshold.number;
            break;
        case ConditionTest::Equals:
            holds = integer ? v.integer == c.threshold.integer : v.number == c.threshold.number;
            break;
        case ConditionTest::NotEqual:
            holds = integer ? v.integer != c.threshold.integer : v.number != c.threshold.number;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Takes the first transition that is ready: those from any state come before the current state's
// own, each in list order. evaluate_ is lowered first because enter raises it again for the new
// state.
bool Animator::takeTransition(float reachedExitTime) {
    evaluate_ = false;
    const AnimatorTransition* taken = nullptr;
    for (const AnimatorTransition& t : controller_->anyStateTransitions) {
        if ((t.toSelf || t.to != current_.state) && exitReached(t, reachedExitTime) &&
            conditionsHold(t)) {
            taken = &t;
            break;
        }
    }
    if (!taken) {
        for (const AnimatorTransition& t : stateOf(current_).transitions) {
            if (exitReached(t, reachedExitTime) && conditionsHold(t)) {
                taken = &t;
                break;
            }
        }
    }
    if (!taken) {
        return false;
    }
    // Only the taken transition uses up its triggers; those tested by others stay set. This must
    // wait until the choice is made, since conditionsHold may be asked about several transitions.
    for (const AnimatorCondition& c : taken->conditions) {
        if (c.test == ConditionTest::TriggerSet) {
            values_[static_cast<std::size_t>(c.parameter)].flag = false;
        }
    }
    enter(taken->to, taken->offset, taken->duration);
    return true;
}

// Fires the events between the playing time and to, and returns false if one of them ended the
// step. The caller then returns without touching the state, and otherwise moves the time to its
// end. eventsAtTimeFired tells the next stretch whether events exactly at its start are done, so
// none fires twice or is lost at the seam.
bool Animator::passEvents(Playing& playing, double to, bool includeTo) {
    const AnimatorState& state = stateOf(playing);
    const AnimationClip& clip = state.clip;
    // A one-shot clip held past its end has no events left.
    if (clip.events.empty() ||
        (!clip.loop && playing.time > clip.length + AnimationClip::kEventSlack)) {
        playing.eventsAtTimeFired = includeTo;
        return true;
    }
    const std::uint32_t interrupts = interrupts_;
    const bool carriedOn = clip.forEachEventPassed(
        playing.time, to, !playing.eventsAtTimeFired, includeTo,
        [&](const AnimationEvent& e, double at) {
            // While its event runs the clip stands at the event's moment.
            playing.time = at;
            if (node().callOnComponents(e.operation, e.argument) == 0) {
                if (firstWarning("event:" + e.operation)) {
                    log().warning("Animator on " + node().path() + ": event " +
                                  inQuotes(e.operation) + " of state " + inQuotes(state.name) +
                                  " in " + controllerName() + " has no receiver");
                }
            }
            // An event may play another state, or disable or destroy this animator or its node.
            return interrupts == interrupts_ && isActiveAndEnabled() && !destroyPending() &&
                   !node().destroyPending();
        });
    if (carriedOn) {
        playing.eventsAtTimeFired = includeTo;
    }
    return carriedOn;
}

// Samples the current clip, blends in the outgoing one, then writes transforms. A new stamp marks
// the outputs driven in this pass, so nothing has to be cleared; outputs that no clip drives keep
// their last value and their nodes are left alone.
void Animator::applyTracks() {
    if (outputs_.empty()) {
        return;
    }
    ++stamp_;
    const AnimatorState& state = stateOf(current_);
    const float now = state.clip.clipTime(current_.time);
    for (const AnimationTrack& track : state.clip.tracks) {
        AnimatedValue& out = outputs_[static_cast<std::size_t>(track.slot)];
        out.value = track.sample(now);
        if (track.property == TrackProperty::Rotation) {
            out.rotation = quatFromEuler(out.value);
        }
        out.stamp = stamp_;
    }
    // The outgoing clip of a cross-fade blends into the incoming one where both drive a value,
    // and holds what only it drives.
    if (fading_) {
        // With 0.1 of a 0.4 fade elapsed the weight is 0.25: an alpha going from 1 to 0 reads
        // 0.75.
        const auto weight = static_cast<float>(fadeElapsed_ / fadeDuration_);
        const AnimatorState& old = stateOf(previous_);
        const float then = old.clip.clipTime(previous_.time);
        for (const AnimationTrack& track : old.clip.tracks) {
            AnimatedValue& out = outputs_[static_cast<std::size_t>(track.slot)];
            const vec3 before = track.sample(then);
            // Must be read before the stamp is renewed, as it tells whether the incoming clip has
            // driven this slot.
            const bool both = out.stamp == stamp_;
            out.stamp = stamp_;
            switch (track.property) {
            case TrackProperty::SpriteFrame:
                // Frames cannot be blended, so the picture switches halfway through the fade.
                out.value = !both || weight < 0.5f ? before : out.value;
                break;
            case TrackProperty::Rotation:
                // As rotations, not as angles: the short way round.
                out.rotation = both ? glm::slerp(quatFromEuler(before), out.rotation, weight)
                                    : quatFromEuler(before);
                out.value = both ? glm::mix(before, out.value, weight) : before;
                break;
            default:
                out.value = both ? glm::mix(before, out.value, weight) : before;
                break;
            }
        }
    }
    for (AnimatedValue& out : outputs_) {
        if (out.stamp != stamp_) {
            continue;
        }
        out.written = true;
        // Asked for on each pass, as the node may be missing.
        Node* target = out.node.get();
        if (!target) {
            continue;
        }
        switch (out.property) {
        case TrackProperty::Position:
            target->setLocalPosition(out.value);
            break;
        case TrackProperty::Rotation:
            target->setLocalRotation(out.rotation);
            break;
        case TrackProperty::Scale:
            target->setLocalScale(out.value);
            break;
        // These are not written to the node but kept for spriteFrame and alpha to hand out.
        case TrackProperty::SpriteFrame:
        case TrackProperty::Alpha:
            break;
        }
    }
}

// Empty when no sprite frame has been written for that target. The target is compared as text,
// exactly as the slot names it, and the last value stays readable after the clip that drove it has
// ended.
std::optional<int> Animator::spriteFrame(std::string_view target) const {
    for (const AnimatedValue& out : outputs_) {
        if (out.written && out.property == TrackProperty::SpriteFrame && out.target == target) {
            // Rounds to the nearest frame, where a plain cast would cut 2.9999 down to 2.
            return static_cast<int>(std::lround(out.value.x));
        }
    }
    return std::nullopt;
}

// Works like spriteFrame but returns the blended value unrounded, with no limit to a range.
std::optional<float> Animator::alpha(std::string_view target) const {
    for (const AnimatedValue& out : outputs_) {
        if (out.written && out.property == TrackProperty::Alpha && out.target == target) {
            return out.value.x;
        }
    }
    return std::nullopt;
}

} // namespace engine
