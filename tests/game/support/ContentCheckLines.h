#pragma once

#include "engine/check/ContentCheck.h"
#include "engine/core/Engine.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace gametest {

// The content check's lines for one file, read against the shipped content with the game's
// whole vocabulary.
inline std::vector<std::string> contentCheckLines(const std::filesystem::path& file) {
    engine::Engine scratch(engine::EngineOptions{
        .contentRoot = std::filesystem::path(NC_SOURCE_DIR) / "content", .echoLog = false});
    game::registerGameComponents(scratch.registry());
    std::vector<std::string> lines;
    for (const engine::ContentError& e : engine::checkContentFile(scratch, file)) {
        lines.push_back(e.text());
    }
    return lines;
}

// The same for a scene of tests/game/fixtures/scenes, by file name.
inline std::vector<std::string> fixtureCheckLines(const std::string& scene) {
    return contentCheckLines(std::filesystem::path(NC_SOURCE_DIR) / "tests/game/fixtures/scenes" /
                             scene);
}

// Each wanted fault ends one of the lines.
inline void expectReported(const std::vector<std::string>& lines,
                           const std::vector<std::string>& wanted) {
    for (const std::string& line : wanted) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&line](const std::string& l) { return l.ends_with(line); }))
            << line << "\nin:\n"
            << ::testing::PrintToString(lines);
    }
}

} // namespace gametest
