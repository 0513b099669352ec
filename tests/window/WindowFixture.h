#pragma once

#include "engine/EngineComponents.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/GameWindow.h"
#include "engine/render/Picture.h"
#include "engine/render/WindowRenderer.h"
#include "game/app/GameEngine.h"
#include "tests/support/ScratchDir.h"
#include "tests/window/TestDisplay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace windowtest {

// A game's engine with a window of 640 x 360 pixels over a scratch content folder: the test
// writes the scene and its pictures, loads it and draws frames. Skipped when there is no
// display and none can be started.
class WindowFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override {
        if (!display_.unavailable().empty()) {
            GTEST_SKIP() << "no display for the window tests: " << display_.unavailable();
        }
        // The game's engine over the scratch content (no bindings, no platform configuration);
        // `open` adds the window to its drawing phase.
        game::GameEngineOptions options;
        options.engine.contentRoot = scratch_.path() / "content";
        options.engine.dirs = {scratch_.path() / "data", scratch_.path() / "state",
                               scratch_.path() / "cache"};
        options.engine.echoLog = false;
        options.bindings = false;
        options.platformConfig = false;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        engine_ = game::makeGameEngine(options);
    }

    void TearDown() override {
        window_.reset();
        engine_.reset();
    }

    // Writes a file below the content folder.
    void write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = scratch_.path() / "content" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // A picture of one colour below the content folder.
    void writePicture(const std::string& path, int w, int h, std::array<std::uint8_t, 4> rgba) {
        engine::Picture p;
        p.width = w;
        p.height = h;
        for (int i = 0; i < w * h; ++i) {
            p.rgba.insert(p.rgba.end(), rgba.begin(), rgba.end());
        }
        std::string fault;
        ASSERT_TRUE(p.writePng(scratch_.path() / "content" / path, fault)) << fault;
    }

    // Opens the window (with these options) and loads the scene file.
    void open(const std::string& sceneFile, engine::WindowOptions options = {}) {
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        std::string fault;
        window_ = engine::GameWindow::open(*engine_, options, fault);
        ASSERT_TRUE(window_) << fault;
        const engine::SceneLoadResult loaded =
            engine::ContentLoader(*engine_).loadScene(scratch_.path() / "content" / sceneFile);
        ASSERT_TRUE(loaded.ok()) << loaded.errors.front().text();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            float delta = 1.0f / 60.0f;
            ASSERT_TRUE(window_->beginFrame(delta, false));
            engine_->step(delta);
        }
    }

    // Draws one more frame and returns what it showed.
    engine::Picture shot() {
        window_->renderer().requestCapture();
        frames(1);
        const auto& p = window_->renderer().capture();
        return p ? *p : engine::Picture{};
    }

    engine::Scene& scene() { return engine_->scene(); }
    const std::filesystem::path& dir() const { return scratch_.path(); }

    TestDisplay display_;
    testsupport::ScratchDir scratch_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::GameWindow> window_;
};

} // namespace windowtest
