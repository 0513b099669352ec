// A chapter loading behind the loading screen, as the level exit loads the next one: the time
// from asking for the load to the new scene's first frame, cold (no cached navigation mesh, so
// it is baked) and warm (the mesh read from the cache), and the longest frame while the load
// goes on in the background next to a frame of the level being left. Scenes: the arena with 10,
// 100 and 1,000 of its sentries in place of its people, and the shipped arena, sandbox,
// chapter I (the courtyard) and chapter II (the forest road).
//
//   build/default/bin/bench_chapter_load --benchmark_counters_tabular=true

#include "bench/SandboxLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/ScratchDir.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

constexpr float kFrame = 1.0f / 60;

// A copy of the game's content with the generated scenes beside the shipped ones.
struct BenchContent {
    testsupport::ScratchDir dir;
    std::filesystem::path root = dir.path() / "content";

    BenchContent() {
        std::filesystem::copy(NC_SOURCE_CONTENT_DIR, root,
                              std::filesystem::copy_options::recursive);
        write("screen",
              Json{{"nodes", Json::array({Json{{"prefab", "prefabs/ui/GameCanvas.json"}}})}});
        std::ifstream in(root / "scenes" / "arena.json");
        const Json arena = Json::parse(in);
        for (const int count : {10, 100, 1000}) {
            write("npcs" + std::to_string(count), withSentries(arena, count));
        }
    }
    void write(const std::string& name, const Json& scene) const {
        std::ofstream(root / "scenes" / (name + ".json")) << scene.dump(2);
    }
    // The arena with `count` copies of its first sentry, standing guard on a grid, in place of
    // its people.
    static Json withSentries(Json arena, int count) {
        for (Json& node : arena["nodes"]) {
            if (node.value("name", "") != "[Enemies]") {
                continue;
            }
            const Json sentry = node["children"][0];
            Json& children = node["children"];
            children = Json::array();
            const int side = static_cast<int>(std::ceil(std::sqrt(count)));
            const float spacing = std::min(3.0f, 90.0f / static_cast<float>(side));
            for (int i = 0; i < count; ++i) {
                Json copy = sentry;
                copy["name"] = "Sentry" + std::to_string(i);
                copy["position"] = {(static_cast<float>(i % side) - side / 2.0f) * spacing, 0,
                                    30 + (static_cast<float>(i / side) - side / 2.0f) * spacing};
                children.push_back(std::move(copy));
            }
        }
        return arena;
    }
};

BenchContent& content() {
    static BenchContent made;
    return made;
}

std::unique_ptr<engine::Engine> makeEngine(const std::filesystem::path& cache) {
    game::GameEngineOptions options;
    options.engine.echoLog = false;
    options.engine.contentRoot = content().root;
    options.engine.dirs.cache = cache;
    options.captureLog = false;
    return game::makeGameEngine(options);
}

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct LoadTimes {
    double firstFrame = 0;        // from the ask to the end of the new scene's first frame
    double longestBackground = 0; // the longest frame before the swap
    double normalFrame = 0;       // a frame of the loading screen alone (the median)
    double swapFrame = 0;         // the frame that swaps the scenes in
    int frames = 0;
};

LoadTimes loadBehindTheScreen(const std::string& scene, const std::filesystem::path& cache) {
    // The level being left is the sandbox, the loading screen shown over it, its people and
    // items at play.
    auto engine = makeEngine(cache);
    // Paced by time, as the window paces them.
    engine->scenes().paceLoadsByTime();
    if (!engine->scenes().loadNow("sandbox").empty()) {
        throw std::runtime_error("the sandbox cannot be loaded");
    }
    if (engine::Node* screen = engine->scene().find("_UICanvasGame/loading")) {
        screen->setActive(true);
    }
    std::vector<double> normal;
    for (int i = 0; i < 40; ++i) {
        const auto start = Clock::now();
        engine->step(kFrame);
        normal.push_back(since(start));
    }
    std::sort(normal.begin(), normal.end());
    LoadTimes times;
    times.normalFrame = normal[normal.size() / 2];

    const auto asked = Clock::now();
    const auto load = engine->scenes().loadSceneAsync(scene);
    while (!load->isDone()) {
        const auto start = Clock::now();
        engine->step(kFrame);
        const double frame = since(start);
        ++times.frames;
        if (load->isDone()) {
            times.swapFrame = frame;
        } else {
            times.longestBackground = std::max(times.longestBackground, frame);
        }
        if (times.frames > 100000) {
            throw std::runtime_error("the load of " + scene + " never ends");
        }
    }
    if (load->failed()) {
        throw std::runtime_error(scene + " cannot be loaded");
    }
    engine->step(kFrame);
    times.firstFrame = since(asked);
    return times;
}

void report(benchmark::State& state, const std::vector<LoadTimes>& runs) {
    LoadTimes worst;
    for (const LoadTimes& t : runs) {
        worst.longestBackground = std::max(worst.longestBackground, t.longestBackground);
        worst.normalFrame += t.normalFrame / static_cast<double>(runs.size());
        worst.swapFrame = std::max(worst.swapFrame, t.swapFrame);
        worst.frames = std::max(worst.frames, t.frames);
    }
    state.counters["normal_ms"] = worst.normalFrame * 1000;
    state.counters["longest_bg_ms"] = worst.longestBackground * 1000;
    state.counters["bg_ratio"] = worst.longestBackground / worst.normalFrame;
    state.counters["swap_ms"] = worst.swapFrame * 1000;
    state.counters["frames"] = worst.frames;
}

void BM_ChapterLoad(benchmark::State& state, const std::string& scene, bool warm) {
    std::vector<LoadTimes> runs;
    testsupport::ScratchDir warmCache;
    if (warm) {
        loadBehindTheScreen(scene, warmCache.path()); // writes the cache
    }
    for (auto _ : state) {
        testsupport::ScratchDir coldCache;
        const LoadTimes times =
            loadBehindTheScreen(scene, warm ? warmCache.path() : coldCache.path());
        state.SetIterationTime(times.firstFrame);
        runs.push_back(times);
    }
    report(state, runs);
}

void registerLoads() {
    for (const char* scene :
         {"npcs10", "npcs100", "npcs1000", "arena", "sandbox", "chapter1", "chapter2"}) {
        for (const bool warm : {false, true}) {
            benchmark::RegisterBenchmark(
                (std::string("BM_ChapterLoad/") + scene + (warm ? "/warm" : "/cold")).c_str(),
                [scene, warm](benchmark::State& state) { BM_ChapterLoad(state, scene, warm); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    }
}

const bool registered = (registerLoads(), true);

} // namespace
