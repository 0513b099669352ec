/*
 * Reads the slider every frame and rewrites the label from it, so no change event is needed.
 */
#include "game/ui/SliderValueToText.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <array>
#include <charconv>

namespace game {

void SliderValueToText::update() {
    const engine::Slider* from = slider.get();
    if (!from) {
        return;
    }
    const float value = from->value();
    sliderValue = spelled(value);
    engine::Text* label = text.get();
    if (!label) {
        return;
    }
    // Whole numbers this small are exact in a float, so plain equality picks out the singular.
    if (value == 1.0f) {
        label->text = "Wait 1 hour";
    } else if (value > 1.0f) {
        label->text = "Wait " + sliderValue + " hours";
    }
}

std::string SliderValueToText::spelled(float value) {
    std::array<char, 32> digits{};
    // This form of to_chars writes the shortest digits that read back as the same float, ignores
    // the locale and adds no terminator, so `end` marks the length.
    const auto [end, fault] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return fault == std::errc{} ? std::string(digits.data(), end) : std::string();
}

void SliderValueToText::describe(engine::Schema<SliderValueToText>& s) {
    s.field<&SliderValueToText::slider>()
        .field<&SliderValueToText::text>()
        .field<&SliderValueToText::currentTime>();
}

} // namespace game
