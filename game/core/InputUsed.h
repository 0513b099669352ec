#pragma once

namespace game {

// The kind of device the player last used; menus show their hints for it.
enum class InputUsed : int {
    Keyboard = 0,
    XboxController = 1,
};

} // namespace game
