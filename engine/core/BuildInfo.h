#pragma once

namespace engine {

// Filled in by the build: the game's version and the commit it was built from.
struct BuildInfo {
    const char* version;
    const char* commit;
    const char* compiler;
};

const BuildInfo& buildInfo();

} // namespace engine
