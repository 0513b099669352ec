#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite drawn over its widget's rectangle, tinted by its colour. Bars show part of it:
// fillAmount 0 shows none of the sprite and 1 all of it, cut along the fill method.
class Image final : public Graphic {
public:
    enum class FillMethod {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };
    friend constexpr auto enumNames(FillMethod) {
        return enumNameTable<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                          {"Vertical", FillMethod::Vertical},
                                          {"Radial90", FillMethod::Radial90},
                                          {"Radial180", FillMethod::Radial180},
                                          {"Radial360", FillMethod::Radial360}});
    }

    Sprite sprite;
    // Shown instead of `sprite` while set, leaving `sprite` as it was.
    Sprite overrideSprite;
    FillMethod fillMethod = FillMethod::Horizontal;
    // The edge or corner the fill starts from: for horizontal 0 is left and 1 right, for
    // vertical 0 is bottom and 1 top; for radial fills 0 to 3 go bottom, left, top, right.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Between 0 and 1 whatever was set; a value that is not a number (a bar whose maximum is
    // 0) reads as 0, an empty bar.
    float fillAmount() const;
    void setFillAmount(float amount) { fillAmount_ = amount; }

    const Sprite& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

    static void describe(Schema<Image>& s);

private:
    float fillAmount_ = 1;
};

} // namespace engine
