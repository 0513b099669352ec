#pragma once

namespace engine {

// The keys the user interface acts on, whichever device they come from (keyboard, game
// controller, the phone's keyboard): editing, confirming and moving between widgets.
enum class UiKey { Backspace, Submit, Cancel, Up, Down, Left, Right };

} // namespace engine
