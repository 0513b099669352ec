/*
 * Looks up pictures by path in two separate maps: made textures, kept until they are released, and
 * content files, decoded on first request and kept as long as the library. The prefix of the path
 * decides which map is asked. The pointers handed out point into map entries, so later insertions
 * leave them valid, but release ends those to the texture it erases.
 */
#include "engine/graphics/TextureLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <memory>

namespace engine {

TextureLibrary::TextureLibrary(Log& log, std::filesystem::path contentRoot)
    : log_(log), root_(std::move(contentRoot)) {}

TextureLibrary& TextureLibrary::of(Engine& engine) {
    if (TextureLibrary* found = engine.service<TextureLibrary>()) {
        return *found;
    }
    // With the screen's phase: a data service that the window's drawing, which goes first
    // when the engine ends, reads from.
    return engine.addService(Phase::Ui,
                             std::make_unique<TextureLibrary>(engine.log(), engine.contentRoot()));
}

const Pixels* TextureLibrary::pixels(const AssetPath& texture) {
    if (texture.empty()) {
        return nullptr;
    }
    // A made path is settled here even when it is no longer in the map, so a released texture is
    // not looked for on disk.
    if (isMade(texture)) {
        const auto it = made_.find(texture.path);
        return it == made_.end() ? nullptr : &it->second;
    }
    if (const auto it = read_.find(texture.path); it != read_.end()) {
        return &it->second;
    }
    // A file that failed once is not tried again, which keeps its warning to a single one.
    if (unreadable_.contains(texture.path)) {
        return nullptr;
    }
    std::string fault;
    std::optional<Pixels> picture = Pixels::readPng(root_ / texture.path, fault);
    if (!picture) {
        unreadable_.insert(texture.path);
        log_.warning(fault);
        return nullptr;
    }
    return &read_.emplace(texture.path, std::move(*picture)).first->second;
}

AssetPath TextureLibrary::make(Pixels pixels, std::string_view what) {
    // The counter keeps paths apart when two textures share a name: made:1/map, then made:2/map.
    AssetPath path{std::string(kMadePrefix) + std::to_string(nextMade_++) + "/" +
                   std::string(what)};
    made_.emplace(path.path, std::move(pixels));
    return path;
}

void TextureLibrary::release(const AssetPath& texture) {
    made_.erase(texture.path);
}

} // namespace engine
