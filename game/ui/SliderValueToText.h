#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace game {

// Labels the wait slider with the hours it stands at: "Wait 1 hour", "Wait 5 hours". Below one
// hour the label stays as it was.
class SliderValueToText final : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> currentTime;

    void update() override;

    // The slider's value as the label spells it: 5 as "5", 2.5 as "2.5".
    static std::string spelled(float value);

    static void describe(engine::Schema<SliderValueToText>& s);

private:
    std::string sliderValue;
};

} // namespace game
