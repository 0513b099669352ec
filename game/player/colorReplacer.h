#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/graphics/Pixels.h"
#include "engine/graphics/Sprite.h"
#include "engine/reflect/Schema.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
class TextureLibrary;
} // namespace engine

namespace game {

// A sprite sheet recoloured by colour keys as it is created (one sheet of a figure serves every
// livery), then played as a looping frame animation on the node's sprite renderer.
class colorReplacer final : public engine::Component {
public:
    static constexpr std::string_view kUnequalLists =
        "aryOldColors and aryNewColors should be of equal length";

    engine::Sprite originalSprite;
    float scale = 1;
    bool recolored = true;
    std::vector<engine::Color32> aryOldColors;
    std::vector<engine::Color32> aryNewColors;
    // A channel matches when it lies strictly within this of the old colour's, so 0 never
    // matches.
    int tolerance = 0;
    int columns = 3;
    int rows = 3;
    int frameNumbers = 8;
    int framesPerSecond = 8;

    // The frame shown.
    int index() const { return index_; }
    // The recoloured sheet's pixels (empty before creation or when the lists did not match).
    const engine::Pixels& pixels() const { return pixels_; }

    // Pairs in list order, each over the pixels the pairs before it left; alpha stays.
    static void recolour(engine::Pixels& pixels, const std::vector<engine::Color32>& from,
                         const std::vector<engine::Color32>& to, int tolerance);

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void describe(engine::Schema<colorReplacer>& s);
    static void validate(const colorReplacer& sheet, std::vector<std::string>& faults);

private:
    void showWhole(const engine::AssetPath& texture);
    engine::Sequence playFrames();

    int index_ = 0;
    engine::Ref<engine::SpriteRenderer> renderer_;
    engine::Pixels pixels_;
    engine::AssetPath source_;
    engine::AssetPath recoloured_;
    engine::TextureLibrary* library_ = nullptr;
};

} // namespace game
