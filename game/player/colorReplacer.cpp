/*
 * Makes a recoloured copy of a sprite sheet and plays it by sliding a one-cell window over the
 * texture. `awake` chooses the texture and puts it on the renderer as a single sprite, `start`
 * sizes the window to one cell, and the endless sequence from `playFrames` moves it, with `index_`
 * as the position. The made texture is held from `awake` until `onDestroy` releases it.
 */
#include "game/player/colorReplacer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TextureLibrary.h"

#include <string>

namespace game {

namespace {

// Both bounds are exclusive: key 100 with tolerance 5 accepts 96 to 104.
bool within(int channel, int key, int tolerance) {
    return channel > key - tolerance && channel < key + tolerance;
}

} // namespace

void colorReplacer::recolour(engine::Pixels& pixels, const std::vector<engine::Color32>& from,
                             const std::vector<engine::Color32>& to, int tolerance) {
    // Stops at the shorter list, so an unpaired colour is ignored. Since pairs run one after
    // another, red to green followed by green to blue turns red pixels blue.
    for (std::size_t pair = 0; pair < from.size() && pair < to.size(); ++pair) {
        const engine::Color32& key = from[pair];
        const engine::Color32& next = to[pair];
        for (engine::Color32& p : pixels.pixels) {
            if (within(p.r, key.r, tolerance) && within(p.g, key.g, tolerance) &&
                within(p.b, key.b, tolerance)) {
                p = {next.r, next.g, next.b, p.a};
            }
        }
    }
}

void colorReplacer::awake() {
    renderer_ = getComponent<engine::SpriteRenderer>();
    library_ = &engine::TextureLibrary::of(scene().engine());
    source_ = originalSprite.texture;
    if (!recolored) {
        showWhole(source_);
        return;
    }
    const engine::Pixels* sheet = library_->pixels(source_);
    // On unequal lists, or when the library has no pixels for the sheet, the method leaves before
    // `showWhole`, so the renderer keeps the sprite it already had.
    if (aryOldColors.size() != aryNewColors.size()) {
        log().error(kUnequalLists);
        return;
    }
    if (!sheet) {
        return;
    }
    // Works on a copy, because the library's pixels are only lent as const and the same sheet can
    // serve other figures in their own colours.
    pixels_ = *sheet;
    recolour(pixels_, aryOldColors, aryNewColors, tolerance);
    recoloured_ = library_->make(pixels_, node().name());
    showWhole(recoloured_);
}

void colorReplacer::showWhole(const engine::AssetPath& texture) {
    if (!renderer_) {
        return;
    }
    // The sprite is built from scratch to span the full texture; only the scale in pixels per unit
    // is carried over from `originalSprite`.
    engine::Sprite whole;
    whole.texture = texture;
    whole.pivot = engine::vec2(0.5f);
    whole.pixelsPerUnit = originalSprite.pixelsPerUnit;
    renderer_->sprite = whole;
}

void colorReplacer::start() {
    if (renderer_) {
        // With 3 columns and 3 rows the window covers a third of the texture each way.
        renderer_->textureTiling = {1.0f / static_cast<float>(columns),
                                    1.0f / static_cast<float>(rows)};
    }
    startSequence(playFrames());
}

engine::Sequence colorReplacer::playFrames() {
    for (;;) {
        // The step comes before the drawing, so the first pass shows frame 1, and frame 0 appears
        // after the wrap.
        ++index_;
        if (index_ >= frameNumbers) {
            index_ = 0;
        }
        // The frame step's trace; the engine's log has no level below information.
        log().info("Index: " + std::to_string(index_));
        if (engine::SpriteRenderer* renderer = renderer_.get()) {
            // Frames run along a row before moving to the next: with 3 columns and 3 rows, index 5
            // is column 2, row 1, giving the offset (2/3, 1/3).
            renderer->textureOffset = {
                static_cast<float>(index_ % columns) / static_cast<float>(columns),
                static_cast<float>(index_ / columns) / static_cast<float>(rows)};
        }
        co_await engine::waitSeconds(1.0f / static_cast<float>(framesPerSecond));
    }
}

void colorReplacer::onDestroy() {
    // `recoloured_` is empty when no texture was made, and the source sheet is not released here.
    if (library_ && !recoloured_.empty()) {
        library_->release(recoloured_);
    }
}

void colorReplacer::describe(engine::Schema<colorReplacer>& s) {
    s.field<&colorReplacer::originalSprite>()
        .field<&colorReplacer::scale>()
        .field<&colorReplacer::recolored>()
        .field<&colorReplacer::aryOldColors>()
        .field<&colorReplacer::aryNewColors>()
        .field<&colorReplacer::tolerance>()
        .field<&colorReplacer::columns>()
        .field<&colorReplacer::rows>()
        .field<&colorReplacer::frameNumbers>()
        .field<&colorReplacer::framesPerSecond>()
        .property("index", &colorReplacer::index)
        .runtime()
        .needsComponent("", "SpriteRenderer", "the renderer it plays the sheet on");
}

// These values are divisors in `start` and `playFrames`, so a zero would break the tiling, the
// frame offset or the wait.
void colorReplacer::validate(const colorReplacer& sheet, std::vector<std::string>& faults) {
    if (sheet.columns <= 0 || sheet.rows <= 0) {
        faults.push_back("a sheet has at least one column and one row");
    }
    if (sheet.framesPerSecond <= 0) {
        faults.push_back("framesPerSecond must be positive");
    }
}

} // namespace game
