#pragma once

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace gametest {

// The node at "a/b/c" below `parent`, made along the way where the level has none yet.
inline engine::Node& childAt(engine::Scene& scene, engine::Node& parent, const std::string& path) {
    engine::Node* at = &parent;
    std::string rest = path;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string name = rest.substr(0, slash);
        rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        engine::Node* next = at->findChild(name);
        at = next ? next : &scene.createNode(name, at);
    }
    return *at;
}

// A scene or prefab file of tests/game/fixtures, by name: fixture("player-on-floor").
inline std::filesystem::path fixture(const std::string& name, const char* folder = "scenes") {
    return std::filesystem::path(NC_SOURCE_DIR) / "tests/game/fixtures" / folder / (name + ".json");
}

// What a test cannot go on without; a missing node fails the test loudly.
inline engine::Node& must(engine::Node* node) {
    if (!node) {
        throw std::runtime_error("the fixture lacks a node the test needs");
    }
    return *node;
}

// A level that is whole runs without a warning: every captured line is information.
inline void expectOnlyInformation(const engine::Log& log) {
    for (const engine::LogLine& line : log.captured()) {
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    }
}

} // namespace gametest
