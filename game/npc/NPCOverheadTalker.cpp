/*
 * Shows a spoken line on an NPC's overhead text mesh and keeps the mesh and its outline visible
 * only near the player. NpcTalk stores the line and restarts a timer; update copies the line to
 * the mesh while the timer runs and clears both once it is spent. Visibility is worked out
 * separately from the text, so a line can run out while hidden. start must find the mesh, outline
 * and player first, since update works through those references.
 */
#include "game/npc/NPCOverheadTalker.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/graphics/TextMesh.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/npc/TextOutline.h"

#include <string_view>
#include <utility>

namespace game {

namespace {
constexpr float kLineSeconds = 5;
constexpr float kHearingDistance = 10;

bool marksAnimal(std::string_view name) {
    return name.find(paths::kAnimalWord) != std::string_view::npos ||
           name.find(paths::kBeastWord) != std::string_view::npos;
}

void showOutlines(TextOutline& outline, bool shown) {
    for (const engine::Ref<engine::TextMesh>& copy : outline.outlines) {
        if (copy) {
            copy->visible = shown;
        }
    }
}
} // namespace

void NPCOverheadTalker::NpcTalk(std::string text) {
    textTimer = kLineSeconds;
    // Content writes a line break as a backslash and an "n".
    for (std::size_t at = text.find("\\n"); at != std::string::npos;
         at = text.find("\\n", at + 1)) {
        // Two characters shrink to one, so the search can resume right after the new break: the
        // four characters a, backslash, n, b become three.
        text.replace(at, 2, "\n");
    }
    textToShow = std::move(text);
}

void NPCOverheadTalker::start() {
    const engine::Node* parent = node().parent();
    const engine::Node* root = parent ? parent->parent() : nullptr;
    // The name tested is the grandparent's; for an animal or beast the node is switched off before
    // any reference is looked up.
    if (root && marksAnimal(root->name())) {
        node().setActive(false);
        return;
    }
    // Taken as shown at first, so a player who starts out of range makes the first update hide the
    // outline.
    outlineTurner = true;
    overheadTxtMesh = getComponent<engine::TextMesh>();
    for (const auto& child : node().children()) {
        if (auto* outline = child->getComponentInChildren<TextOutline>(true)) {
            textOutline = outline;
            break;
        }
    }
    if (Level* level = Level::of(*this)) {
        playerGo = level->player();
    }
}

void NPCOverheadTalker::update() {
    engine::TextMesh* mesh = overheadTxtMesh.get();
    // The timer is tested before it is reduced, so a new line gets at least one update on the
    // mesh, and clearing waits for the update after it runs out.
    if (textTimer > 0 && !textToShow.empty()) {
        if (mesh) {
            mesh->text = textToShow;
        }
    } else if (textTimer <= 0) {
        if (mesh) {
            mesh->text.clear();
        }
        textToShow.clear();
    }
    // A line holds for its seconds of game time, then goes.
    if (textTimer > 0) {
        textTimer -= time().deltaTime();
    }

    if (!playerGo) {
        return;
    }
    distance = glm::distance(node().position(), playerGo->position());
    const bool near = distance < kHearingDistance;
    if (mesh) {
        mesh->visible = near;
    }
    TextOutline* outline = textOutline.get();
    // Copies are touched only when the range is crossed. While the list is empty outlineTurner
    // keeps its old value, so the change stays pending.
    if (outline && !outline->outlines.empty() && outlineTurner != near) {
        showOutlines(*outline, near);
        outlineTurner = near;
    }
}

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
    Level::neededBy(s);
}

} // namespace game
