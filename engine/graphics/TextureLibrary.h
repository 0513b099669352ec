#pragma once

#include "engine/core/EngineService.h"
#include "engine/graphics/Pixels.h"
#include "engine/reflect/FieldValue.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Log;

// The pixels of pictures, for code that reads or makes them while the game runs: a sheet read
// from content (decoded once and kept), and textures made from a pixel buffer, which sprites
// and images name by the path `make` gives them like any picture, headless or in the window
// (the window's renderer draws them from here). A picture that cannot be read is named in one
// warning and reads as none.
class TextureLibrary final : public EngineService {
public:
    static constexpr const char* kServiceName = "texture library";
    // Paths of textures made at run time start with this, which no content file can.
    static constexpr std::string_view kMadePrefix = "made:";

    TextureLibrary(Log& log, std::filesystem::path contentRoot);
    // The engine's library, made on first use.
    static TextureLibrary& of(Engine& engine);

    // The picture's pixels: a made texture's, or a content file's read once; nullptr when it
    // cannot be read.
    const Pixels* pixels(const AssetPath& texture);

    // A new texture of those pixels, under a path of its own ("made:3/<what>"); `what` names it
    // for people (the log, probes).
    AssetPath make(Pixels pixels, std::string_view what);
    // The texture is no longer needed: its pixels go, and its path reads as none.
    void release(const AssetPath& texture);
    static bool isMade(const AssetPath& texture) { return texture.path.starts_with(kMadePrefix); }
    std::size_t madeCount() const { return made_.size(); }

private:
    Log& log_;
    std::filesystem::path root_;
    std::map<std::string, Pixels, std::less<>> read_;
    std::set<std::string, std::less<>> unreadable_;
    std::map<std::string, Pixels, std::less<>> made_;
    std::uint64_t nextMade_ = 1;
};

} // namespace engine
