#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshBox.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/Navigation.h"
#include "tests/support/ScratchDir.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace navtest {

using namespace engine;

using testsupport::ScratchDir;

// An engine with a Navigation service and a quiet, captured log; levels are built from
// NavMeshBox nodes. With a cache folder the bakes are cached there.
struct NavLevel {
    explicit NavLevel(const std::filesystem::path& cacheDir = {})
        : engine(std::make_unique<Engine>(
              EngineOptions{.dirs = UserDirs{.cache = cacheDir}, .echoLog = false})),
          nav(engine->addService(Phase::Navigation, std::make_unique<Navigation>(*engine))) {
        engine->log().startCapture();
    }

    Scene& scene() { return engine->scene(); }
    Log& log() { return engine->log(); }

    // A box of navigation geometry centred on `center`.
    Node& box(const std::string& name, vec3 center, vec3 size, int area = 0) {
        Node& node = scene().createNode(name);
        node.setPosition(center);
        auto& box = node.addComponent<NavMeshBox>();
        box.size = size;
        box.area = area;
        return node;
    }
    // A flat floor with its top at y = 0.
    Node& floor(float width = 40, float depth = 40, vec3 center = vec3(0)) {
        return box("Floor", center - vec3(0, 0.5f, 0), vec3(width, 1, depth));
    }
    NavAgent& agent(const std::string& name, vec3 position) {
        Node& node = scene().createNode(name);
        node.setPosition(position);
        return node.addComponent<NavAgent>();
    }

    void step(int frames = 1, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine->step(delta);
        }
    }
    // Steps until `done` holds (checked after each frame); false if it never did.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 60 * 30) {
        for (int i = 0; i < maxFrames; ++i) {
            engine->step(1.0f / 60.0f);
            if (done()) {
                return true;
            }
        }
        return false;
    }

    bool logContains(const std::string& part) const {
        for (const LogLine& line : engine->log().captured()) {
            if (line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<Engine> engine;
    Navigation& nav;
};

inline float flatDistance(vec3 a, vec3 b) {
    return glm::length(vec2(a.x - b.x, a.z - b.z));
}

} // namespace navtest
