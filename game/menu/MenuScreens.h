#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <vector>

namespace game {

// The screens of the main menu's canvas, shown one at a time: the main menu's own widgets,
// character creation and the armoury. The canvas's animator calls ShowMainMenu and
// ShowCharacterCreation as it enters those states; a button opens the armoury. Showing a
// screen hides the others and the rating prompt first, so that the widget the new screen
// selects when it opens (SelectOnEnable) takes the selection from one that is gone.
class MenuScreens final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> mainMenu;
    std::vector<engine::Ref<engine::Node>> characterCreation;
    std::vector<engine::Ref<engine::Node>> armoury;
    // Hidden whenever a screen is shown: the rating prompt and its tint.
    std::vector<engine::Ref<engine::Node>> prompt;

    void ShowMainMenu();
    void ShowCharacterCreation();
    void ShowArmoury();

    static void describe(engine::Schema<MenuScreens>& s);

private:
    void show(const std::vector<engine::Ref<engine::Node>>& screen);
};

} // namespace game
