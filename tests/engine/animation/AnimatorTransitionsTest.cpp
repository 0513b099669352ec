/*
 * Checks when an Animator changes state and how much time the new state has then played. Tests set
 * parameters or call play() and crossFade(), advance frames with step(), and read back the state
 * name, the normalized time and whether a fade is running. Parameter changes are acted on in the
 * next step, while play() and crossFade() switch at once. Many expected numbers rest on one rule:
 * time left over in a frame after a transition goes to the state entered.
 */
#include "tests/engine/animation/AnimationFixture.h"

#include <functional>

namespace animationtest {
namespace {

// The controller shared by several tests. Idle is the hub: each of its transitions tests another
// kind of parameter, and the target state has the way back. A transition without a duration
// switches at once, so the one into Dazed is the only one here that fades. Swing has no condition
// on its way out and leaves when its 0.5 s are over. A walkSpeed of exactly 0.5 satisfies neither
// "greater" nor "less", so it moves the animator neither into Run nor out of it.
constexpr std::string_view kKnight = R"({
    "parameters": {
        "walking": {"type": "bool"},
        "walkSpeed": {"type": "float"},
        "level": {"type": "int", "default": 1},
        "attack": {"type": "trigger"},
        "dazed": {"type": "bool"}
    },
    "entry": "Idle",
    "states": {
        "Idle": {"length": 1, "loop": true, "transitions": [
            {"to": "Walk", "conditions": [{"parameter": "walking", "is": true}]},
            {"to": "Run", "conditions": [{"parameter": "walkSpeed", "greater": 0.5}]},
            {"to": "Swing", "conditions": [{"parameter": "attack"}]},
            {"to": "Climb", "conditions": [{"parameter": "level", "equals": 3}]}]},
        "Walk": {"length": 1, "loop": true, "transitions": [
            {"to": "Idle", "conditions": [{"parameter": "walking", "is": false}]}]},
        "Run": {"length": 1, "loop": true, "transitions": [
            {"to": "Idle", "conditions": [{"parameter": "walkSpeed", "less": 0.5}]}]},
        "Swing": {"length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1}]},
        "Climb": {"length": 1, "loop": true, "transitions": [
            {"to": "Idle", "conditions": [{"parameter": "level", "notEqual": 3}]}]},
        "Dazed": {"length": 2, "loop": true, "transitions": [
            {"to": "Idle", "conditions": [{"parameter": "dazed", "is": false}]}]}
    },
    "fromAnyState": [
        {"to": "Dazed", "conditions": [{"parameter": "dazed", "is": true}], "duration": 0.25}
    ]
})";

// One round trip from Idle: in sets the parameter that should lead to inState, and out undoes it
// so that the animator returns.
struct Case {
    const char* name;
    std::function<void(Animator&)> in;
    const char* inState;
    std::function<void(Animator&)> out;
};

TEST_F(AnimationFixture, ParametersTakeTransitionsThereAndBack) {
    const Case cases[] = {
        {"bool", [](Animator& a) { a.setBool("walking", true); }, "Walk",
         [](Animator& a) { a.setBool("walking", false); }},
        {"bool by its number",
         [](Animator& a) { a.setBool(a.parameterId("walking", ParameterKind::Bool), true); },
         "Walk",
         [](Animator& a) { a.setBool(a.parameterId("walking", ParameterKind::Bool), false); }},
        {"float greater, then less", [](Animator& a) { a.setFloat("walkSpeed", 0.7f); }, "Run",
         [](Animator& a) { a.setFloat("walkSpeed", 0.2f); }},
        {"int equals, then notEqual", [](Animator& a) { a.setInteger("level", 3); }, "Climb",
         [](Animator& a) { a.setInteger("level", 2); }},
        {"trigger, then the exit time", [](Animator& a) { a.setTrigger("attack"); }, "Swing",
         [](Animator&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case, so that no node, parameter or pending trigger of the case
        // before can influence this one.
        engine = makeEngine();
        Animator& animator = animate(kKnight);
        step(3, 0.1f);
        ASSERT_EQ(animator.currentStateName(), "Idle");
        c.in(animator);
        // One frame is enough for the condition to be seen and the state to change. That frame
        // counts as 0.1 of a 1 s state, but as 0.2 of Swing, which lasts 0.5 s.
        step(1, 0.1f);
        EXPECT_EQ(animator.currentStateName(), c.inState);
        EXPECT_FALSE(animator.isInTransition());
        // Entered at the start of the frame, the new state has played all of it.
        EXPECT_NEAR(animator.normalizedTime(),
                    0.1f / (c.inState == std::string("Swing") ? 0.5f : 1), 1e-5);
        c.out(animator);
        // The parameter cases need just one of these frames. Swing needs them all the same: it has
        // played 0.1 s, and 0.5 s more takes it past its end at 0.5 s.
        step(5, 0.1f);
        EXPECT_EQ(animator.currentStateName(), "Idle");
    }
}

TEST_F(AnimationFixture, ConditionsAreExactAndATriggerIsConsumedByTheTransitionItFires) {
    Animator& animator = animate(kKnight);
    animator.setFloat("walkSpeed", 0.5f); // not greater than 0.5
    animator.setInteger("level", 2);
    step(2, 0.1f);
    EXPECT_EQ(animator.currentStateName(), "Idle");

    animator.setTrigger("attack");
    // A trigger reads as a bool: true while it is pending, false once a transition has used it.
    EXPECT_TRUE(animator.getBool("attack"));
    step(1, 0.1f);
    EXPECT_EQ(animator.currentStateName(), "Swing");
    EXPECT_FALSE(animator.getBool("attack"));

    // Set during the swing, nothing tests it until the swing is over; then it fires again.
    animator.setTrigger("attack");
    // Swing has now played 0.3 of its 0.5 s. It has no transition that tests the trigger, so the
    // trigger stays pending.
    step(2, 0.1f);
    EXPECT_EQ(animator.currentStateName(), "Swing");
    EXPECT_TRUE(animator.getBool("attack"));
    // At 0.6 s the first swing is over. Idle is entered and left again within the same frame,
    // because the waiting trigger fires there, so the state seen is a second Swing and the trigger
    // is used up.
    step(3, 0.1f);
    EXPECT_EQ(animator.currentStateName(), "Swing");
    EXPECT_FALSE(animator.getBool("attack"));
    // resetTrigger takes back a trigger nobody has used.
    animator.setTrigger("attack");
    animator.resetTrigger("attack");
    // Long enough for the second swing to end. The animator then stays in Idle, which it would not
    // do if the trigger were still set.
    step(6, 0.1f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(AnimationFixture, AnyStateTransitionCrossFadesAndDoesNotRestartItsOwnState) {
    Animator& animator = animate(kKnight);
    animator.setBool("walking", true);
    step(3, 0.1f);
    ASSERT_EQ(animator.currentStateName(), "Walk");

    animator.setBool("dazed", true);
    // The name is that of the target as soon as the fade starts; isInTransition() tells that the
    // old state is still being blended out.
    step(1, 0.1f);
    EXPECT_EQ(animator.currentStateName(), "Dazed");
    EXPECT_TRUE(animator.isInTransition());
    step(1, 0.1f);
    EXPECT_TRUE(animator.isInTransition());
    step(1, 0.1f); // 0.3 s into a 0.25 s fade
    EXPECT_FALSE(animator.isInTransition());
    // "dazed" still holds, yet Dazed plays on rather than starting again every frame.
    step(7, 0.1f);
    // Ten frames since Dazed was entered make 1.0 s of its 2 s. A restart in each frame would
    // leave the value at 0.05.
    EXPECT_EQ(animator.currentStateName(), "Dazed");
    EXPECT_NEAR(animator.normalizedTime(), 1.0f / 2, 1e-5);

    // Back to Idle, which hands over at once to Walk: "walking" has held all along.
    animator.setBool("dazed", false);
    // Two transitions run in this one frame, Dazed to Idle and Idle to Walk. Neither uses up time,
    // so Walk has played the whole 0.1 s.
    step(1, 0.1f);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    EXPECT_NEAR(animator.normalizedTime(), 0.1f, 1e-5);
}

TEST_F(AnimationFixture, AnAnyStateTransitionToItselfRestartsItsState) {
    Animator& animator = animate(R"({
        "parameters": {"gethit": {"type": "trigger"}},
        "entry": "Idle",
        "states": {"Idle": {"length": 1, "loop": true}, "Flinch": {"length": 1}},
        "fromAnyState": [{"to": "Flinch", "toSelf": true,
                          "conditions": [{"parameter": "gethit"}]}]
    })");
    animator.setTrigger("gethit");
    // The trigger is consumed on entry, so Flinch is not restarted in the following frames and
    // reaches 0.4.
    step(4, 0.1f);
    EXPECT_EQ(animator.currentStateName(), "Flinch");
    EXPECT_NEAR(animator.normalizedTime(), 0.4f, 1e-5);
    animator.setTrigger("gethit");
    // "toSelf" allows the transition although Flinch is already current: it begins again and has
    // played just this frame, 0.1 instead of 0.5.
    step(1, 0.1f);
    EXPECT_NEAR(animator.normalizedTime(), 0.1f, 1e-5);
}

TEST_F(AnimationFixture, AnExitTimeIsWaitedForAndTheRestOfTheFramePlaysOn) {
    Animator& animator = animate(R"({
        "parameters": {"hold": {"type": "bool", "default": true}},
        "entry": "Charge",
        "states": {
            "Charge": {"length": 1, "loop": true, "transitions": [
                {"to": "Release", "exitTime": 0.5,
                 "conditions": [{"parameter": "hold", "is": false}]}]},
            "Release": {"length": 0.6, "transitions": [{"to": "Rest", "exitTime": 0.5}]},
            "Rest": {"length": 1}
        }
    })");
    step(10, 0.13f); // 1.3 s: the charge is in its second loop, past the exit point
    animator.setBool("hold", false);
    // The condition holds from here on, but at 1.43 s the second loop has come only to 0.43, short
    // of the exit time of 0.5.
    step(1, 0.13f); // to 1.43
    EXPECT_EQ(animator.currentStateName(), "Charge");
    step(1, 0.13f); // to 1.56: the exit point of this loop is 1.5
    EXPECT_EQ(animator.currentStateName(), "Release");
    // 1.56 s is 0.06 s past the exit point. Release gets that remainder, a tenth of its 0.6 s.
    EXPECT_NEAR(animator.normalizedTime(), 0.06f / 0.6f, 1e-4);
    step(2, 0.13f); // 0.06 + 0.26 = 0.32 s into the release; it hands over at 0.3
    EXPECT_EQ(animator.currentStateName(), "Rest");
    // Release leaves at 0.5 of 0.6 s, which is 0.3 s. The 0.02 s beyond that go to Rest, whose
    // length is 1 s.
    EXPECT_NEAR(animator.normalizedTime(), 0.02f, 1e-4);
}

TEST_F(AnimationFixture, PlayLeavesTheCurrentStateRunningAndStartsAnotherFromItsBeginning) {
    Animator& animator = animate(kKnight);
    animator.setBool("walking", true);
    step(5, 0.1f);
    ASSERT_EQ(animator.currentStateName(), "Walk");
    const float walked = animator.normalizedTime();

    animator.play("Walk");
    // Compared exactly, since playing the state that is already current must not touch its time at
    // all.
    EXPECT_EQ(animator.normalizedTime(), walked);
    step(1, 0.1f);
    EXPECT_NEAR(animator.normalizedTime(), walked + 0.1f, 1e-5);

    animator.play("Dazed");
    EXPECT_EQ(animator.currentStateName(), "Dazed");
    EXPECT_EQ(animator.normalizedTime(), 0);
    EXPECT_FALSE(animator.isInTransition());
    // With an explicit start time, play() does move the state that is already current; without one
    // it would have been left alone.
    animator.play("Dazed", 0.5f);
    EXPECT_EQ(animator.normalizedTime(), 0.5f);

    animator.crossFade("Run", 0.2f);
    // No step is needed: the target is current and the fade is running as soon as crossFade()
    // returns.
    EXPECT_EQ(animator.currentStateName(), "Run");
    EXPECT_TRUE(animator.isInTransition());
}

TEST_F(AnimationFixture, UnknownNamesWarnOncePerAnimatorAndChangeNothing) {
    Animator& knight = animate(kKnight);
    Animator& squire = animate(kKnight, "Squire");
    // Repeated so that the counts below can tell a warning given once from one given on each call.
    for (int i = 0; i < 3; ++i) {
        knight.setBool("nope", true);
        EXPECT_FALSE(knight.getBool("nope"));
        knight.setFloat("walking", 1); // a bool, set as a float
        knight.play("Nowhere");
    }
    // The same missing name on a second animator with the same controller: having warned for
    // Knight must not silence the warning for Squire.
    squire.setInteger("nope", 2);
    // By number: none for a name it lacks or one of another kind, and a number that names no
    // bool changes nothing.
    EXPECT_EQ(knight.parameterId("nope", ParameterKind::Bool), -1);
    EXPECT_EQ(knight.parameterId("walkSpeed", ParameterKind::Bool), -1);
    const int speedId = knight.parameterId("walkSpeed", ParameterKind::Float);
    ASSERT_GE(speedId, 0);
    // One number below the range, one that is valid but names a float, and one beyond the five
    // parameters of the controller.
    for (const int id : {-1, speedId, 99}) {
        knight.setBool(id, true);
        EXPECT_FALSE(knight.getBool(id));
    }
    // Still at its default: setBool() with the number of the float must not have written into it.
    EXPECT_EQ(knight.getFloat("walkSpeed"), 0.0f);
    EXPECT_EQ(knight.currentStateName(), "Idle");
    // setFloat() with 1 was refused, not converted to true.
    EXPECT_FALSE(knight.getBool("walking"));
    EXPECT_EQ(log().countLines("Animator on Knight: no parameter \"nope\" in animations/test.json"),
              1);
    EXPECT_EQ(log().countLines("Animator on Knight: parameter \"walking\" of "
                               "animations/test.json is a bool, not a float"),
              1);
    EXPECT_EQ(log().countLines("Animator on Knight: no state \"Nowhere\" in animations/test.json"),
              1);
    EXPECT_EQ(log().countLines("Animator on Squire: no parameter \"nope\" in animations/test.json"),
              1);

    // An animator without a controller has no parameters or states. Setting one is harmless, the
    // state name is empty, and the warning gives the lack of a controller as the reason.
    Node& bare = scene().createNode("Bare");
    Animator& none = bare.addComponent<Animator>();
    none.setBool("walking", true);
    none.setBool("walking", false);
    step(1);
    EXPECT_EQ(none.currentStateName(), "");
    EXPECT_EQ(log().countLines("Animator on Bare: no parameter \"walking\" (it has no controller)"),
              1);
}

} // namespace
} // namespace animationtest
