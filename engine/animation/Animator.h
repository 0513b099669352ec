#pragma once

#include "engine/animation/Animated.h"
#include "engine/animation/AnimationUpdateMode.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldValue.h"
#include "engine/reflect/Schema.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animation;

// One output of an animator's tracks. Transforms are written to their nodes as they are
// evaluated; sprite frames and alphas are kept here for the renderer to read.
struct AnimatedValue {
    std::string target; // the child path the controller names; empty for the animator's node
    TrackProperty property = TrackProperty::Position;
    Ref<Node> node; // found when the controller was bound; empty when there is no such node
    vec3 value{0};  // position, Euler rotation or scale; a frame or an alpha in x
    quat rotation = glm::identity<quat>(); // of a rotation track, as written to the node
    bool written = false;
    std::uint32_t stamp = 0;
};

// Plays an animation state machine (content/animations/NAME.json) on its node: parameters that
// game code sets, states whose clips fire events (operations called by name on this node's
// components) and drive keyframe tracks, and transitions between them on parameter conditions
// and exit times.
//
// Time: each frame the animator advances by the frame's game time (or wall-clock time, with
// updateMode UnscaledTime) times `speed` times the state's speed. Events fire exactly once each
// time the playing time passes them, however long the frame: a looping clip fires them once a
// loop; an event at the moment an exit-time transition leaves the clip fires before it leaves.
// While a cross-fade runs both clips advance and fire their events, and no other transition is
// taken until it ends.
//
// Transitions are looked at when a parameter changes and when the playing time reaches an exit
// time, from any state first, then from the current state, in the file's order; the first whose
// conditions all hold is taken, consuming the triggers it tested. An exit time below 1 on a
// looping clip is reached once a loop (at that fraction of each loop); any other exit time is
// reached once the normalised time is at least that much.
//
// normalizedTime() counts on past 1: for a looping clip its whole part is the number of loops
// played, for a one-shot clip anything from 1 on means the clip has ended and holds its last
// frame.
//
// A name the controller does not know (parameter or state), or a parameter of another kind,
// logs a warning once per animator and name and changes nothing. An animator that is disabled,
// or whose node is inactive, neither advances nor fires events; unless it keeps its state, it
// is back at the entry state with every parameter at its default from the moment it stops.
class Animator final : public Component, public Animated {
public:
    AssetPath controller;
    float speed = 1; // below 0 counts as 0
    AnimationUpdateMode updateMode = AnimationUpdateMode::ScaledTime;
    // Off: disabling the animator (or its node) sends it back to the entry state with every
    // parameter at its default. On: it goes on from where it stood when it is enabled again.
    bool keepStateOnDisable = false;

    static void describe(Schema<Animator>& s) {
        s.field<&Animator::controller>()
            .field<&Animator::speed>()
            .field<&Animator::updateMode>()
            .field<&Animator::keepStateOnDisable>();
    }

    ~Animator() override;

    void setBool(std::string_view name, bool value);
    // A trigger reads as a bool too: whether it is set.
    bool getBool(std::string_view name);
    // A parameter's number, for code that sets it every frame without a look-up by name: -1,
    // with the warning once, when the controller has no parameter of that name and kind. The
    // number holds while `controllerStamp()` stays the same; one that does not name a
    // parameter of the kind changes nothing and reads as false.
    int parameterId(std::string_view name, ParameterKind kind);
    // Changes whenever the animator takes up a controller (another one, or the same anew).
    std::uint32_t controllerStamp() const { return controllerStamp_; }
    void setBool(int id, bool value);
    bool getBool(int id) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name);
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name);
    // A trigger stays set until a transition that tests it is taken, or until reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name);

    // Plays a state at once. The state already playing goes on undisturbed; another starts
    // from 0. With a normalised time the state (re)starts there even if it is playing.
    void play(std::string_view state);
    void play(std::string_view state, float normalizedTime);
    // Fades from what plays now to `state` (from its start) over `duration` seconds; the
    // state already playing goes on undisturbed.
    void crossFade(std::string_view state, float duration);
    bool hasState(std::string_view name);

    // The state playing, or being faded to during a transition; empty without a controller.
    const std::string& currentStateName();
    float normalizedTime();
    bool isInTransition();

    // Values of the tracks for the renderer: the sprite frame or alpha last written for the
    // node at `target` (a child path; empty for this node), nullopt when no track drove it.
    std::optional<int> spriteFrame(std::string_view target = {}) const;
    std::optional<float> alpha(std::string_view target = {}) const;
    const std::vector<AnimatedValue>& animatedValues() const { return outputs_; }

    // Switches to another controller file, starting over from its entry state (as setting the
    // field does, seen at the next call or frame).
    void setController(AssetPath path);
    // The controller being played, nullptr when there is none (no path, or a refused file).
    const AnimatorController* controllerData();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void advanceAnimation(float scaledDelta, float unscaledDelta) override;

private:
    struct Playing {
        int state = -1;
        double time = 0;                // clip seconds since the state began, counting on
        bool eventsAtTimeFired = false; // events at exactly `time` have fired already
    };

    bool bind();
    void restart();
    void bindOutputs();
    int parameterIndex(std::string_view name, ParameterKind kind, bool triggerToo);
    bool holdsParameter(int id, ParameterKind kind) const;
    int stateIndex(std::string_view name);
    // True the first time a warning of this key is due for this animator.
    bool firstWarning(std::string key);
    std::string controllerName() const;

    void run(double seconds);
    void enter(int state, float normalizedTime, float fadeDuration);
    bool takeTransition(float reachedExitTime);
    bool exitReached(const AnimatorTransition& transition, float reachedExitTime) const;
    bool conditionsHold(const AnimatorTransition& transition) const;
    double nextExitPoint(const AnimatorTransition& transition) const;
    double rateOf(const Playing& playing) const;
    bool passEvents(Playing& playing, double to, bool includeTo);
    void applyTracks();

    const AnimatorState& stateOf(const Playing& playing) const {
        return controller_->states[static_cast<std::size_t>(playing.state)];
    }

    Animation* service_ = nullptr;
    const AnimatorController* controller_ = nullptr;
    bool bound_ = false;
    std::uint32_t controllerStamp_ = 0;
    std::string boundPath_;
    std::vector<ParameterValue> values_;
    Playing current_;
    Playing previous_; // the state being faded from
    bool fading_ = false;
    double fadeElapsed_ = 0;
    double fadeDuration_ = 0;
    bool evaluate_ = false;        // a parameter or the state changed since transitions were seen
    std::uint32_t interrupts_ = 0; // counts jumps from outside (play, disable) that stop a frame
    std::uint32_t stamp_ = 0;
    std::vector<AnimatedValue> outputs_;
    std::vector<std::string> warned_;
};

} // namespace engine
