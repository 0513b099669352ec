#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"
#include "game/menu/CurrentMenu.h"

#include <string_view>

namespace engine {
class Animator;
class Node;
} // namespace engine

namespace game {

class AchievementsGoogle;

// The main-menu scene: the intro that reveals the begin controls, the move between the main
// menu and character creation (the camera glides between two places and the canvas's
// animator flips between two states), the rating prompt on the third pass of the begin button,
// and the store page and quitting. `MenuNumber` tells the scene's variants apart: 0 is the
// ordinary main menu, 3 the ending variant shown after the last chapter.
class MainMenu final : public engine::Component {
public:
    CurrentMenu activeMenu = CurrentMenu::MainMenu;
    // The menu canvas's animator, with the parameters "mainMenu" and "characterCreation".
    engine::Ref<engine::Animator> uiAnim;
    engine::Ref<engine::Node> mainCamera;
    engine::vec3 camMMPosition{0};
    engine::vec3 camCCPosition{0};
    int MenuNumber = 0;
    // Found at start, when the scene holds one.
    engine::Ref<AchievementsGoogle> AchievementsObject;

    // The begin and back buttons: 2 goes to character creation, 1 to the main menu; the rating
    // prompt shows instead when it is due.
    void SwitchSceneRate(int isMain);
    // Goes to character creation whatever is due.
    void SwitchScene();
    // The rating prompt's buttons: it never shows again.
    void DisableRateButton();
    void RateTheApplication();
    void ExitTheApplication();

    void start() override;
    void update() override;

    static void describe(engine::Schema<MainMenu>& s);

private:
    engine::Sequence intro();
    void showRatingPrompt();
    void goTo(CurrentMenu menu);
    engine::Node* onCanvas(std::string_view path) const;
    void setActive(std::string_view path, bool active) const;
};

} // namespace game
