#pragma once

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/LegacyAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "tests/engine/content/ContentFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace animationtest {

using namespace engine;

// Receives animation events and notes each: the operation and its argument, the animator's
// normalised time while it ran and the frame it came in.
struct EventLog : Component {
    struct Call {
        std::string text; // "Hit 1", "Step", "Say end"
        float at = 0;
        std::int64_t frame = 0;
    };
    std::vector<Call> calls;

    void note(std::string text) {
        Animator* animator = getComponent<Animator>();
        calls.push_back(
            {std::move(text), animator ? animator->normalizedTime() : 0.0f, time().frameCount()});
    }
    void Hit(int damage) { note("Hit " + std::to_string(damage)); }
    void Step() { note("Step"); }
    void Say(std::string text) { note("Say " + text); }
    // Events that change the animator's course in the middle of a frame.
    void PlayIdle() {
        note("PlayIdle");
        getComponent<Animator>()->play("Idle");
    }
    void Disable() {
        note("Disable");
        getComponent<Animator>()->setEnabled(false);
    }
    void Throw() { throw std::runtime_error("the blade broke"); }

    static void describe(Schema<EventLog>& s) {
        s.op("Hit", &EventLog::Hit)
            .op("Step", &EventLog::Step)
            .op("Say", &EventLog::Say)
            .op("PlayIdle", &EventLog::PlayIdle)
            .op("Disable", &EventLog::Disable)
            .op("Throw", &EventLog::Throw);
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Call& c : calls) {
            out.push_back(c.text);
        }
        return out;
    }
};

// An engine over a scratch content folder, with the animation types and EventLog registered,
// a captured quiet log and a clock stepped by hand.
struct AnimationFixture : ::testing::Test {
    contenttest::ScratchContent content;
    std::unique_ptr<Engine> engine = makeEngine();

    std::unique_ptr<Engine> makeEngine() const {
        auto made = std::make_unique<Engine>(
            EngineOptions{.contentRoot = content.root(), .echoLog = false});
        registerAnimationComponents(made->registry());
        made->registry().add<EventLog>();
        made->log().startCapture();
        return made;
    }

    Scene& scene() { return engine->scene(); }
    Log& log() { return engine->log(); }
    Time& time() { return engine->time(); }

    std::filesystem::path write(const std::string& relative, std::string_view text) {
        return content.write(relative, text);
    }

    // A node "Knight" with an EventLog and an animator playing `controllerJson`.
    Animator& animate(std::string_view controllerJson, const std::string& name = "Knight",
                      const std::string& file = "animations/test.json") {
        write(file, controllerJson);
        Node& node = scene().createNode(name);
        node.addComponent<EventLog>();
        Animator& animator = node.addComponent<Animator>();
        animator.setController({file});
        return animator;
    }

    static EventLog& events(Animator& animator) { return *animator.getComponent<EventLog>(); }

    void step(int frames = 1, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine->step(delta);
        }
    }
};

using Lines = std::vector<std::string>;

} // namespace animationtest
