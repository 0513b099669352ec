#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <string_view>

namespace engine {
class Animator;
}

namespace game {

// The three ways the black overlay "_UICanvasGame/fade" fades, each a bool of its animator:
// to black ("fadeIn"), to the picture ("fadeOut"), and to black and back ("fadeInOut").
enum class Fade { In, Out, InOut };

inline constexpr std::string_view kFadeInParameter = "fadeIn";
inline constexpr std::string_view kFadeOutParameter = "fadeOut";
inline constexpr std::string_view kFadeInOutParameter = "fadeInOut";

std::string_view parameterOf(Fade fade);

// Sets the fade's bool and clears the other two, so the last fade asked for in a frame wins.
void startFade(engine::Animator& anim, Fade fade);

// The overlay's animator as a component that fades it holds it. A pulse of one frame, which the
// overlay's state machine takes as the start of that fade: the bool is set, and cleared again at
// the end of the frame. Nothing happens without an animator. The sequence reads its holder, so the
// holder is a member of the component that starts it, whose sequences end with it.
struct FadePulse {
    engine::Ref<engine::Animator> animator;

    engine::Sequence pulse(Fade fade) const;
};

} // namespace game
