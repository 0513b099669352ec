// Music on the sound device: what starting a long clip costs, what a frame costs while it
// streams, and how the worst frame of a change of track compares with an ordinary one, for clips
// of 10, 100 and 1000 seconds; then the same in the sandbox level, where the music player
// changes to a fight's clip. The device is OpenAL's loopback device, mixed one frame's worth at
// a time as a sound card would take it. Beside them, decoding a clip whole (the way a short clip
// is played) shows the cost streaming keeps out of the frame.
#include "SandboxLevel.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sound/DecodedClip.h"
#include "engine/sound/OpenAlAudioBackend.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kClipRate = 22050; // as the game's music is made
constexpr int kDeviceRate = 48000;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kDeviceFramesPerFrame = kDeviceRate / 60;

// The clips, written once per run under $TMPDIR: a slowly changing chord, so the encoder has
// something like music to work on.
class Clips {
public:
    Clips() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nc-music-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            dir_ = pattern;
        }
    }
    ~Clips() {
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    Clips(const Clips&) = delete;
    Clips& operator=(const Clips&) = delete;

    // An Ogg Vorbis clip of `seconds`, or an empty path when it cannot be written.
    std::filesystem::path clip(int seconds, int variant = 0) {
        const std::string name = std::to_string(seconds) + "s_" + std::to_string(variant) + ".ogg";
        const std::filesystem::path file = dir_ / name;
        if (std::filesystem::exists(file)) {
            return file;
        }
        SF_INFO info{};
        info.channels = 1;
        info.samplerate = kClipRate;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        if (!out) {
            return {};
        }
        std::vector<float> block(kClipRate);
        const double root = 220.0 * (1 + 0.125 * variant);
        for (int second = 0; second < seconds; ++second) {
            const double third = root * ((second / 2) % 2 == 0 ? 1.25 : 1.2);
            for (int i = 0; i < kClipRate; ++i) {
                const double t = second + static_cast<double>(i) / kClipRate;
                const double w = 2 * std::numbers::pi * t;
                block[static_cast<std::size_t>(i)] =
                    static_cast<float>(0.3 * std::sin(w * root) + 0.2 * std::sin(w * third) +
                                       0.2 * std::sin(w * root * 1.5));
            }
            sf_writef_float(out, block.data(), kClipRate);
        }
        sf_close(out);
        return file;
    }

private:
    std::filesystem::path dir_;
};

Clips& clips() {
    static Clips made;
    return made;
}

struct Device {
    engine::Log log;
    std::unique_ptr<engine::OpenAlAudioBackend> backend;
    std::vector<float> mix = std::vector<float>(2 * kDeviceFramesPerFrame);

    explicit Device(benchmark::State& state) {
        log.setEchoToStderr(false);
        std::string fault;
        backend = engine::OpenAlAudioBackend::openLoopback(log, kDeviceRate, {}, fault);
        if (!backend) {
            state.SkipWithError(("no OpenAL loopback device: " + fault).c_str());
        }
    }

    // One frame of the game's sound: the backend advances (streams refill), the device mixes.
    void frame() {
        backend->advance(kFrameSeconds);
        backend->render(mix);
    }
};

engine::VoiceStart music(const std::filesystem::path& file, int seconds) {
    engine::VoiceStart start;
    start.file = file;
    start.duration = seconds;
    start.params.loop = true;
    return start;
}

// Argument: the clip's length in seconds; items are starts of the clip prepared, as the music
// player prepares its lists.
void startMusic(benchmark::State& state) {
    const auto seconds = static_cast<int>(state.range(0));
    const std::filesystem::path file = clips().clip(seconds);
    Device device(state);
    if (!device.backend) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        device.backend->prepareVoice(music(file, seconds));
        state.ResumeTiming();
        const engine::VoiceId voice = device.backend->startVoice(music(file, seconds));
        state.PauseTiming();
        device.backend->stopVoice(voice);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(startMusic)
    ->ArgName("clip_s")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// Argument: the clip's length in seconds; items are frames while it streams.
void streamingFrame(benchmark::State& state) {
    const auto seconds = static_cast<int>(state.range(0));
    const std::filesystem::path file = clips().clip(seconds);
    Device device(state);
    if (!device.backend) {
        return;
    }
    device.backend->startVoice(music(file, seconds));
    for (int i = 0; i < 10; ++i) {
        device.frame();
    }
    for (auto _ : state) {
        device.frame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(streamingFrame)
    ->ArgName("clip_s")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point begin) {
    return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
}

// The frames of a run around changes of track: the ordinary ones before, the frame of each
// change, and the worst from a change on. A streaming frame that refills a buffer is an
// ordinary frame too, so the 99th percentile of the ordinary frames is reported beside the
// median, and the change frame's ratio to it.
struct FrameTimes {
    std::vector<double> ordinary;
    double changes = 0;
    double worst = 0;

    void afterChange(int frame, double took) {
        worst = std::max(worst, took);
        changes += frame == 0 ? took : 0;
    }
    void report(benchmark::State& state) {
        std::sort(ordinary.begin(), ordinary.end());
        const double median = ordinary.empty() ? 0 : ordinary[ordinary.size() / 2];
        const double p99 = ordinary.empty() ? 0 : ordinary[ordinary.size() * 99 / 100];
        state.counters["median_frame_us"] = median;
        state.counters["p99_frame_us"] = p99;
        state.counters["change_frame_us"] = changes / static_cast<double>(state.iterations());
        state.counters["worst_change_frame_us"] = worst;
        state.counters["worst_over_median"] = median > 0 ? worst / median : 0;
        state.counters["change_over_p99"] =
            p99 > 0 ? changes / static_cast<double>(state.iterations()) / p99 : 0;
    }
};

// Argument: the clip's length in seconds. Each iteration plays 300 frames of one clip and then
// changes to another of the same length, as the music player does when the game state changes,
// and 60 more frames; both clips are prepared first, as the music player prepares its lists.
// The counters: the median frame, the frame of the change and its stop and start, the worst
// frame from the change on, and the worst's ratio to the median (the aim is at most 1.5).
void changeOfTrack(benchmark::State& state) {
    const auto seconds = static_cast<int>(state.range(0));
    const std::filesystem::path first = clips().clip(seconds);
    const std::filesystem::path second = clips().clip(seconds, 1);
    Device device(state);
    if (!device.backend) {
        return;
    }
    device.backend->prepareVoice(music(first, seconds));
    device.backend->prepareVoice(music(second, seconds));
    FrameTimes times;
    double stops = 0;
    double starts = 0;
    for (auto _ : state) {
        engine::VoiceId voice = device.backend->startVoice(music(first, seconds));
        for (int i = 0; i < 300; ++i) {
            const auto begin = Clock::now();
            device.frame();
            if (i >= 60) {
                times.ordinary.push_back(microsecondsSince(begin));
            }
        }
        for (int i = 0; i < 60; ++i) {
            const auto begin = Clock::now();
            if (i == 0) {
                device.backend->stopVoice(voice);
                stops += microsecondsSince(begin);
                const auto starting = Clock::now();
                voice = device.backend->startVoice(music(second, seconds));
                starts += microsecondsSince(starting);
            }
            device.frame();
            times.afterChange(i, microsecondsSince(begin));
        }
        device.backend->stopVoice(voice);
    }
    times.report(state);
    state.counters["stop_us"] = stops / static_cast<double>(state.iterations());
    state.counters["start_us"] = starts / static_cast<double>(state.iterations());
}
BENCHMARK(changeOfTrack)
    ->ArgName("clip_s")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Argument: the clip's length in seconds; what decoding it whole would cost the frame that
// starts it.
void decodeWhole(benchmark::State& state) {
    const auto seconds = static_cast<int>(state.range(0));
    const std::filesystem::path file = clips().clip(seconds);
    for (auto _ : state) {
        std::string fault;
        auto decoded = engine::decodeClip(file, fault);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(decodeWhole)
    ->ArgName("clip_s")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The sandbox level headless, its sound on the loopback device: 300 frames exploring, then the
// game state turns to a fight and the music player changes clip, and 180 frames more (the dip
// lasts three seconds). The counters: the median frame before the change, the frame of the
// change, the worst from it on, and the worst's ratio to the median (the aim is at most 1.5).
void levelChangeOfMusic(benchmark::State& state) {
    game::GameEngineOptions options;
    options.engine.echoLog = false;
    options.engine.contentRoot = std::filesystem::path(NC_SOURCE_CONTENT_DIR);
    options.captureLog = false;
    engine::OpenAlAudioBackend* loopback = nullptr;
    options.makeAudioBackend = [&](engine::Log& log) -> std::unique_ptr<engine::AudioBackend> {
        std::string fault;
        auto backend = engine::OpenAlAudioBackend::openLoopback(log, kDeviceRate, {}, fault);
        loopback = backend.get();
        return backend;
    };
    auto engine = game::makeGameEngine(options);
    if (!loopback) {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    benchlevel::loadSandboxInto(*engine);
    std::vector<float> mix(2 * kDeviceFramesPerFrame);
    const auto frame = [&] {
        const auto begin = Clock::now();
        engine->step(static_cast<float>(kFrameSeconds));
        loopback->render(mix);
        return microsecondsSince(begin);
    };
    FrameTimes times;
    for (auto _ : state) {
        game::GameManager* manager = game::Level::in(engine->scene())->gameManager();
        manager->playerState = game::PlayerState::Exploring;
        for (int i = 0; i < 300; ++i) {
            const double took = frame();
            if (i >= 60) {
                times.ordinary.push_back(took);
            }
        }
        manager->playerState = game::PlayerState::Fighting;
        for (int i = 0; i < 180; ++i) {
            times.afterChange(i, frame());
        }
    }
    times.report(state);
    state.counters["streamed_s"] = static_cast<double>(loopback->streamedFrameCount()) / kClipRate;
}
BENCHMARK(levelChangeOfMusic)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
