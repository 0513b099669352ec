#pragma once

#include <filesystem>

namespace engine {

class Engine;
struct PlatformConfig;

// The file the local achievements record is kept in: "achievements.json" in the data
// directory; empty (kept in memory) when the engine has no data directory.
std::filesystem::path achievementRecordFile(const Engine& engine);

// Adds the platform's services to the engine, reachable from any component as
// engine().service<Application>(), service<GameServices>(), service<Adverts>() and
// service<Localization>(): here the local ones, which behave as the online ones do.
void installPlatformServices(Engine& engine, const PlatformConfig& config);

} // namespace engine
