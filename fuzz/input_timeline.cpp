// Fuzzes the input timeline reader with arbitrary bytes as a .jsonl file; a timeline that reads
// is played on a fresh engine bound as the desktop game is, so that its events reach the
// devices and the named controls frame by frame. Seed it with content/input/*.jsonl.
#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputTimeline.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace engine;

// Two seconds of play: a frame number beyond them is read but never reached, as in a game that
// quits early.
constexpr int kFrames = 120;

const InputBindings& desktopBindings() {
    static const InputBindings bindings = [] {
        std::vector<ContentError> errors;
        std::optional<InputBindings> read =
            InputBindings::load(NC_SOURCE_DIR "/content/input/bindings.json", errors);
        if (!read) {
            // A fuzzer that cannot bind would fuzz nothing worth having.
            std::abort();
        }
        return *read;
    }();
    return bindings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ContentError> errors;
    std::optional<InputTimeline> timeline = InputTimeline::parse(text, "fuzz.jsonl", errors);
    if (!timeline) {
        return 0;
    }
    Engine engine(EngineOptions{.echoLog = false});
    Input& input = engine.addService(Phase::Input, std::make_unique<Input>(engine));
    input.setBindings(desktopBindings());
    if (!input.playScript(std::move(*timeline)).empty()) {
        return 0;
    }
    for (int frame = 0; frame < kFrames && !input.scriptFinished(); ++frame) {
        engine.step(1.0f / 60);
    }
    return 0;
}
