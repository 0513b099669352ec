/*
 * Turns names of parameters and states into their positions in the controller's lists, through two
 * maps that know only what the lists held when they were last built.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

int AnimatorController::findParameter(std::string_view name) const {
    const auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::findState(std::string_view name) const {
    const auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
}

void AnimatorController::buildIndex() {
    // Emplace keeps an entry that is already there, so without clearing, a rebuild would leave old
    // positions in place.
    parameterIndex_.clear();
    stateIndex_.clear();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        parameterIndex_.emplace(parameters[i].name, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        stateIndex_.emplace(states[i].name, static_cast<int>(i));
    }
}

} // namespace engine
