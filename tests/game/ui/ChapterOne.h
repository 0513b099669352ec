#pragma once

#include "engine/core/Engine.h"
#include "game/core/Level.h"
#include "tests/game/levels/ShippedLevel.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace uitest {

constexpr float kFrame = 1.0f / 60;

template <class T> T& need(T* found) {
    if (!found) {
        throw std::runtime_error("the level lacks a part the test needs");
    }
    return *found;
}

// Chapter I as it ships, with its game canvas, played at 60 frames a second.
struct ChapterOne : ::testing::Test {
    std::unique_ptr<engine::Engine> engine = gametest::playShipped("chapter1");
    game::Level& level = need(game::Level::in(engine->scene()));

    void play(float seconds) {
        for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) {
            engine->step(kFrame);
        }
    }
};

} // namespace uitest
