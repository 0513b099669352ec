#include "engine/audio/AudioSource.h"
#include "engine/input/InputProbe.h"
#include "engine/navigation/NavAgent.h"
#include "engine/reflect/ComponentRegistry.h"
#include "tests/engine/core/Fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

using Trace = std::vector<std::string>;

// Writes each of its hooks into the trace under its own name.
class TracingService final : public EngineService {
public:
    TracingService(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void sampleInput() override { trace_.push_back("sample " + name_); }
    void fixedStep(float) override { trace_.push_back("fixed " + name_); }
    void advance(float) override { trace_.push_back("advance " + name_); }
    void draw() override { trace_.push_back("draw " + name_); }

private:
    Trace& trace_;
    std::string name_;
};

class TracingComponent final : public Component {
public:
    Trace* trace = nullptr;
    void fixedUpdate() override { trace->push_back("component fixedUpdate"); }
    void update() override { trace->push_back("component update"); }
    void lateUpdate() override { trace->push_back("component lateUpdate"); }
};

struct EnginePhasesTest : ::testing::Test, enginetest::EngineFixture {
    Trace trace;
    void add(Phase phase, const std::string& name) {
        engine->addService(phase, std::make_unique<TracingService>(trace, name));
    }
};

// The frame runs the services phase by phase, whatever order they were added in; within a phase
// they keep the order they were added in. The components' hooks sit between the service passes.
TEST_F(EnginePhasesTest, ServicesRunInPhaseOrderNotTheOrderTheyWereAdded) {
    add(Phase::Drawing, "drawing");
    add(Phase::Audio, "audio");
    add(Phase::Platform, "platform");
    add(Phase::Animation, "animation");
    add(Phase::Navigation, "navigation");
    add(Phase::Physics, "physics");
    add(Phase::Ui, "ui");
    add(Phase::Ui, "ui bridge");
    add(Phase::Input, "input");
    scene().createNode("Traced").addComponent<TracingComponent>().trace = &trace;

    // Frames of exactly one physics step each; the component starts in the first.
    step(1, time().fixedDeltaTime());
    trace.clear();
    step(1, time().fixedDeltaTime());

    const std::vector<std::string> services = {"input",   "ui",         "ui bridge",
                                               "physics", "navigation", "animation",
                                               "audio",   "platform",   "drawing"};
    Trace expected;
    for (const char* pass : {"sample", "fixed", "advance", "draw"}) {
        if (std::string(pass) == "fixed") {
            expected.push_back("component fixedUpdate");
        }
        if (std::string(pass) == "advance") {
            expected.push_back("component update");
            expected.push_back("component lateUpdate");
        }
        for (const std::string& s : services) {
            expected.push_back(std::string(pass) + " " + s);
        }
    }
    EXPECT_EQ(trace, expected);
}

// A local backend is found as the interface the game asks for; the first service added under a
// type is the one found, and a type never added is not found.
class Backend : public EngineService {
public:
    using ServiceKey = Backend;
};
class LocalBackend final : public Backend {};

TEST_F(EnginePhasesTest, ServicesAreFoundByTheTypeTheyAreAddedAs) {
    Backend& first = engine->addService(Phase::Platform, std::make_unique<LocalBackend>());
    engine->addService(Phase::Platform, std::make_unique<LocalBackend>());
    EXPECT_EQ(engine->service<Backend>(), &first);
    EXPECT_EQ(engine->service<LocalBackend>(), nullptr);
    EXPECT_EQ(engine->service<TracingService>(), nullptr);
    EXPECT_EQ(engine->services(Phase::Platform).size(), 2u);
}

// A component that cannot work without a service says so as it wakes, naming itself, its node
// and the service; once, not every frame.
TEST_F(EnginePhasesTest, AMissingRequiredServiceIsAnErrorAtStartUp) {
    struct Case {
        const char* component;
        std::function<void(Node&)> add;
        const char* service;
    };
    const std::vector<Case> cases = {
        {"NavAgent", [](Node& n) { n.addComponent<NavAgent>(); }, "navigation"},
        {"AudioSource", [](Node& n) { n.addComponent<AudioSource>(); }, "audio"},
        {"InputProbe", [](Node& n) { n.addComponent<InputProbe>(); }, "input"},
    };
    engine->registry().add<NavAgent>();
    engine->registry().add<AudioSource>();
    engine->registry().add<InputProbe>();
    for (const Case& c : cases) {
        Node& parent = scene().createNode("Level");
        c.add(scene().createNode(std::string("Holder ") + c.component, &parent));
        step(3);
        const std::string expected = std::string(c.component) + " on Level/Holder " + c.component +
                                     " needs the " + c.service +
                                     " service, which this engine was built without";
        EXPECT_EQ(log().countLines(expected), 1) << expected;
    }
}

} // namespace
