/*
 * Puts the local application, game services, adverts and localization into the engine's platform
 * phase. The path of the achievement record is worked out during installation, so the engine's
 * data directory has to be settled before then.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Engine.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/platform/LocalApplication.h"
#include "engine/platform/LocalGameServices.h"
#include "engine/platform/Localization.h"
#include "engine/platform/PlatformConfig.h"

namespace engine {

std::filesystem::path achievementRecordFile(const Engine& engine) {
    const std::filesystem::path& data = engine.dirs().data;
    // Without the test, an empty directory would give the relative path "achievements.json", and
    // so a file in the working directory.
    return data.empty() ? std::filesystem::path() : data / "achievements.json";
}

void installPlatformServices(Engine& engine, const PlatformConfig& config) {
    engine.addService(Phase::Platform, std::make_unique<LocalApplication>(engine, config));
    engine.addService(Phase::Platform, std::make_unique<LocalGameServices>(
                                           engine, config, achievementRecordFile(engine)));
    engine.addService(Phase::Platform, std::make_unique<LocalAdverts>(engine, config));
    engine.addService(Phase::Platform, std::make_unique<Localization>(config.languages));
}

} // namespace engine
