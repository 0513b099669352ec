#include "game/npc/NPCOverheadTalker.h"

#include "engine/graphics/TextMesh.h"
#include "game/npc/TextOutline.h"

namespace game {

void NPCOverheadTalker::NpcTalk(std::string text) {
    (void)text;
}

void NPCOverheadTalker::start() {}

void NPCOverheadTalker::update() {}

void NPCOverheadTalker::describe(engine::Schema<NPCOverheadTalker>& s) {
    s.field<&NPCOverheadTalker::overheadTxtMesh>()
        .runtime()
        .field<&NPCOverheadTalker::textToShow>()
        .field<&NPCOverheadTalker::textTimer>()
        .field<&NPCOverheadTalker::textOutline>()
        .runtime()
        .field<&NPCOverheadTalker::playerGo>()
        .runtime()
        .field<&NPCOverheadTalker::distance>()
        .runtime()
        .field<&NPCOverheadTalker::outlineTurner>()
        .runtime()
        .op("NpcTalk", &NPCOverheadTalker::NpcTalk);
}

} // namespace game
