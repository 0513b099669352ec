/*
 * Switches between groups of nodes: each public method passes one of the component's own lists to
 * a shared routine, which hides the prompt and the other lists before it activates the chosen one.
 */
#include "game/menu/MenuScreens.h"

#include <initializer_list>

namespace game {

namespace {

void setActive(const std::vector<engine::Ref<engine::Node>>& nodes, bool active) {
    for (const engine::Ref<engine::Node>& node : nodes) {
        if (engine::Node* shown = node.get()) {
            shown->setActive(active);
        }
    }
}

} // namespace

void MenuScreens::show(const std::vector<engine::Ref<engine::Node>>& screen) {
    setActive(prompt, false);
    for (const auto* other : {&mainMenu, &characterCreation, &armoury}) {
        // The lists are compared by address, so `screen` has to be one of these three members and
        // not a copy.
        if (other != &screen) {
            setActive(*other, false);
        }
    }
    // Coming last, this also keeps a node visible that is listed under two screens.
    setActive(screen, true);
}

void MenuScreens::ShowMainMenu() {
    show(mainMenu);
}

void MenuScreens::ShowCharacterCreation() {
    show(characterCreation);
}

void MenuScreens::ShowArmoury() {
    show(armoury);
}

void MenuScreens::describe(engine::Schema<MenuScreens>& s) {
    s.field<&MenuScreens::mainMenu>()
        .field<&MenuScreens::characterCreation>()
        .field<&MenuScreens::armoury>()
        .field<&MenuScreens::prompt>()
        .op("ShowMainMenu", &MenuScreens::ShowMainMenu)
        .op("ShowCharacterCreation", &MenuScreens::ShowCharacterCreation)
        .op("ShowArmoury", &MenuScreens::ShowArmoury);
}

} // namespace game
