#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace engine {

class Localization;

// The main menu's language button: each press moves to the next configured language.
class LanguageButton : public Component {
public:
    static void describe(Schema<LanguageButton>& s) {
        s.op("NextLanguage", &LanguageButton::NextLanguage);
    }

    void NextLanguage();

    void awake() override;

private:
    Localization* localization_ = nullptr; // none: a press only warns
};

} // namespace engine
