// Stored settings: how long a save stalls the frame (each write waits for the disk) and how
// fast the game can read settings every frame.
#include "engine/settings/Settings.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A data folder of its own under $TMPDIR, so the figures are for a real file on a real disk.
class BenchDataDir {
public:
    BenchDataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nc-settings-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~BenchDataDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    BenchDataDir(const BenchDataDir&) = delete;
    BenchDataDir& operator=(const BenchDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> makeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back("Chapter " + std::to_string(i % 9 + 1) + ": checkpoint " +
                       std::to_string(i));
    }
    return keys;
}

double percentile(std::vector<double>& sorted, double fraction) {
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

// Argument: how many keys the store already holds; items are writes.
void writeLatency(benchmark::State& state) {
    BenchDataDir dir;
    engine::Log log;
    log.setEchoToStderr(false);
    auto settings = engine::Settings::open(dir.path() / "settings.db", log);
    const std::vector<std::string> keys = makeKeys(static_cast<int>(state.range(0)));
    for (const std::string& key : keys) {
        settings->setInt(key, 1);
    }

    std::vector<double> micros;
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        settings->setInt(keys[static_cast<std::size_t>(i) % keys.size()], i);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        ++i;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["writes_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations());
    state.SetComplexityN(state.range(0));
}
// Each key held is a save on the disk to set up, so the largest store is 1,000 keys (seconds).
BENCHMARK(writeLatency)
    ->ArgName("keys")
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Argument: how many keys the store holds; reads (the items) cycle through all of them. Reads never
// touch the file, so a store kept in memory measures the same lookups without seconds of set-up
// saves.
void readRate(benchmark::State& state) {
    engine::Log log;
    log.setEchoToStderr(false);
    auto settings = engine::Settings::openInMemory(log);
    const std::vector<std::string> keys = makeKeys(static_cast<int>(state.range(0)));
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k % 2 == 0) {
            settings->setInt(keys[k], static_cast<int>(k));
        } else {
            settings->setFloat(keys[k], static_cast<float>(k) * 0.5f);
        }
    }
    std::vector<std::string_view> views(keys.begin(), keys.end());
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings->getInt(views[k]));
        if (++k == views.size()) {
            k = 0;
        }
    }
    state.counters["reads_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(readRate)->ArgName("keys")->RangeMultiplier(10)->Range(10, 100000)->Complexity();

} // namespace
