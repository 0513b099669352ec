/*
 * Moves the game to its next language on a button press and logs what the localization service
 * returns, using the service found at awake; without one, a press only warns.
 */
#include "engine/platform/LanguageButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"

namespace engine {

void LanguageButton::awake() {
    localization_ = engine().service<Localization>();
}

void LanguageButton::NextLanguage() {
    Localization* localization = localization_;
    if (!localization) {
        log().warning("LanguageButton on " + node().path() +
                      " does nothing: the engine has no localization service");
        return;
    }
    log().info("Language: " + localization->nextLanguage());
}

} // namespace engine
