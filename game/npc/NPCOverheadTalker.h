#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace engine {
class TextMesh;
} // namespace engine

namespace game {

class TextOutline;

// The line over an NPC's head, on a text node two levels below the NPC's root. It shows while
// the player is nearer than 10 units and hides with its outline beyond; a line holds for 5 s.
class NPCOverheadTalker final : public engine::Component {
private:
    engine::Ref<engine::TextMesh> overheadTxtMesh;

public:
    // Set by the NPC's behaviour when it has walked up to the player.
    std::string textToShow;
    float textTimer = 0;

private:
    engine::Ref<TextOutline> textOutline;
    engine::Ref<engine::Node> playerGo;
    float distance = 0;

public:
    bool outlineTurner = false;

    // Shows `text` for 5 s; a backslash followed by "n", as content writes it, breaks the line.
    void NpcTalk(std::string text);

    void start() override;
    void update() override;

    static void describe(engine::Schema<NPCOverheadTalker>& s);
};

} // namespace game
