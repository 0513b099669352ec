/*
 * Builds an engine::Engine that is ready to load a scene. The options are copied out, component
 * types and stored keys are registered, and services are then added to their phases one after
 * another, several of them built with a reference to the engine. Faults in the bindings, the input
 * timeline and the platform configuration are gathered as ContentError lists and leave as a
 * GameEngineError. The half-built engine is then destroyed, because a local unique_ptr owns it
 * until the return.
 */
#include "game/app/GameEngine.h"

#include "engine/animation/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/content/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformConfig.h"
#include "engine/platform/PlatformServices.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/UiInputBridge.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/app/ApproachBotStep.h"
#include "game/app/ClickBotStep.h"
#include "game/app/FaceBotStep.h"
#include "game/app/StrikeBotStep.h"
#include "game/core/StoredKeys.h"

#include <system_error>

namespace game {

namespace {

// Gives what() its text: the heading, then each error on a line of its own, indented by two
// spaces. With no errors it is the heading alone.
std::string summary(const std::string& heading, const std::vector<engine::ContentError>& errors) {
    std::string text = heading;
    for (const engine::ContentError& e : errors) {
        text += "\n  " + e.text();
    }
    return text;
}

// The configuration is optional (a test's content may have none); a broken one is not.
engine::PlatformConfig readPlatformConfig(const engine::Engine& engine) {
    const std::filesystem::path file = engine.contentRoot() / "config" / "platform.json";
    // The error_code overload returns false instead of throwing, so a path that cannot be examined
    // counts as missing and yields the default configuration with a warning.
    if (std::error_code ec; !std::filesystem::exists(file, ec)) {
        engine.log().warning(file.string() +
                             " is missing: no achievement identifiers or store address");
        return {};
    }
    std::vector<engine::ContentError> errors;
    // A non-empty answer is the reason to refuse the path, and it is thrown before the file is
    // opened.
    if (std::string leaves = engine::AssetPaths(engine.contentRoot()).leavesContent(file);
        !leaves.empty()) {
        errors.push_back({file.string(), "", std::move(leaves)});
        throw GameEngineError("The game's configuration cannot be read:", std::move(errors));
    }
    std::optional<engine::PlatformConfig> config = engine::loadPlatformConfig(file, errors);
    if (!config) {
        throw GameEngineError("The game's configuration cannot be read:", std::move(errors));
    }
    return *config;
}

} // namespace

// The base class is initialised before the members, so summary() reads `errors` before errors_
// moves its contents away.
GameEngineError::GameEngineError(const std::string& heading,
                                 std::vector<engine::ContentError> errors)
    : std::runtime_error(summary(heading, errors)), heading_(heading), errors_(std::move(errors)) {}

std::unique_ptr<engine::Engine> makeGameEngine(const GameEngineOptions& options) {
    using engine::Phase;
    // A copy, because the caller's options are const and the capture flag below may change. Either
    // flag turns capture on; neither can turn it off for the other.
    engine::EngineOptions engineOptions = options.engine;
    // Capture starts before the engine opens its log and settings, whose warnings count too.
    engineOptions.captureLog = engineOptions.captureLog || options.captureLog;
    // Returning `made` hands over the pointer and leaves the engine where it is, so references
    // taken to it here, such as the one StrikeBotStep keeps, stay valid.
    auto made = std::make_unique<engine::Engine>(std::move(engineOptions));
    engine::Engine& engine = *made;
    registerGameComponents(engine.registry());
    declareStoredKeys(engine.settings());

    engine::Input& input = engine.addService(Phase::Input, std::make_unique<engine::Input>(engine));
    std::vector<engine::ContentError> inputErrors;
    if (options.bindings) {
        const std::filesystem::path bindings = engine.contentRoot() / "input" / "bindings.json";
        if (std::string leaves = engine::AssetPaths(engine.contentRoot()).leavesContent(bindings);
            !leaves.empty()) {
            inputErrors.push_back({bindings.string(), "", std::move(leaves)});
        } else {
            inputErrors = input.loadBindings(bindings);
        }
        // The player's own bindings lie over the shipped ones, in the data directory.
        if (inputErrors.empty() && !engine.dirs().data.empty()) {
            input.loadPlayerBindings(engine.dirs().data / "bindings.json");
        }
    }
    // The bot's steps, for timelines that must follow the world as it moves.
    input.addBotStep(FaceBotStep::kName, std::make_unique<FaceBotStep>(engine));
    input.addBotStep(StrikeBotStep::kName, std::make_unique<StrikeBotStep>(engine));
    input.addBotStep(ClickBotStep::kName, std::make_unique<ClickBotStep>(engine));
    input.addBotStep(ApproachBotStep::kName, std::make_unique<ApproachBotStep>(engine));
    // Comes after the four steps are added, since a timeline may name them. It is skipped after a
    // bindings fault because the assignment would overwrite the errors already gathered.
    if (inputErrors.empty() && options.inputScript) {
        inputErrors = input.playScript(*options.inputScript);
    }
    if (!inputErrors.empty()) {
        throw GameEngineError("The input cannot be set up:", std::move(inputErrors));
    }

    engine.addService(Phase::Ui,
                      std::make_unique<engine::Screen>(options.screenWidth, options.screenHeight));
    engine.addService(Phase::Ui, std::make_unique<engine::UiSystem>(engine));
    engine.addService(Phase::Ui, std::make_unique<engine::UiInputBridge>(engine));

    // Read before the remaining services are built, so a broken file throws early; the result is
    // not used until installPlatformServices at the end.
    const engine::PlatformConfig platform =
        options.platformConfig ? readPlatformConfig(engine) : engine::PlatformConfig{};

    // Physics and navigation must exist before a scene loads: colliders join the world as they
    // wake, and the navigation mesh is baked (or read from the cache) once the scene is built.
    if (options.physics) {
        engine.addService(Phase::Physics, std::make_unique<engine::PhysicsWorld>(engine));
    }
    if (options.navigation) {
        engine.addService(Phase::Navigation, std::make_unique<engine::Navigation>(engine));
    }
    engine.addService(Phase::Animation, std::make_unique<engine::Animation>(engine));
    // With sound off no audio is installed at all. With sound on, an unset factory has to be
    // tested first, because calling an empty std::function throws; null then stands for the silent
    // output.
    if (options.sound) {
        engine::installAudio(
            engine, options.makeAudioBackend ? options.makeAudioBackend(engine.log()) : nullptr);
    }
    engine::installPlatformServices(engine, platform);
    return made;
}

} // namespace game
