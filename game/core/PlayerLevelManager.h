#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

class ShowMessage;

// The character level and the attribute points to spend; five skill advances raise the level.
// Both live for the scene only.
class PlayerLevelManager final : public engine::Component {
public:
    int pointsForLeveling = 0;
    int playerLevel = 1;
    // Skill advances since the last level.
    int skillsAdvanced = 0;

private:
    engine::Ref<ShowMessage> showMessage;

public:
    void start() override;
    void update() override;

    static void describe(engine::Schema<PlayerLevelManager>& s);
};

} // namespace game
