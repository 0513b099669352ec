#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Image::fillAmount() const {
    return std::isnan(fillAmount_) ? 0.0f : std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::describe(Schema<Image>& s) {
    describeGraphic(s);
    s.field("sprite", &Image::sprite)
        .field("overrideSprite", &Image::overrideSprite)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .field("fillAmount", &Image::fillAmount_);
}

} // namespace engine
