#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTrack.h"
#include "engine/reflect/ParameterKind.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A parameter's value; a trigger is a bool that the transition it fires consumes.
struct ParameterValue {
    float number = 0;
    int integer = 0;
    bool flag = false;
};

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Bool;
    ParameterValue initial;
};

enum class ConditionTest { IsTrue, IsFalse, Greater, Less, Equals, NotEqual, TriggerSet };

struct AnimatorCondition {
    int parameter = 0;
    ConditionTest test = ConditionTest::IsTrue;
    ParameterValue threshold; // number for a float parameter, integer for an int one
};

// A way out of a state (or out of any state): its conditions must all hold, and with an exit
// time the state must also have played that far (normalised; see Animator for the rule).
struct AnimatorTransition {
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
    float duration = 0;  // seconds of cross-fade; 0 switches at once
    float offset = 0;    // normalised time the destination starts from
    bool toSelf = false; // only for transitions from any state: may restart the current state
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    int speedParameter = -1; // a float parameter that multiplies the speed, or -1
    std::vector<AnimatorTransition> transitions;
};

// One node-and-property pair that some state's track drives; animators keep one output each.
struct AnimatorSlot {
    std::string target;
    TrackProperty property = TrackProperty::Position;
};

// A parsed state machine (content/animations/NAME.json), shared by every animator that plays it
// and never changed once read.
struct AnimatorController {
    std::string file; // as it was read, for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    std::vector<AnimatorSlot> slots;
    int entry = 0;

    // -1 when there is none of that name.
    int findParameter(std::string_view name) const;
    int findState(std::string_view name) const;
    // Builds the look-ups; called once the lists are filled.
    void buildIndex();

private:
    std::map<std::string, int, std::less<>> parameterIndex_;
    std::map<std::string, int, std::less<>> stateIndex_;
};

} // namespace engine
