/*
 * Shows tutorial panels, each guarded by its own counter so that it starts once. The Show methods
 * and the checks in lateUpdate() all lead to show(), which tests the counter, starts the timed
 * sequence and marks the hint as shown. ShowTutorialMessage() then runs on its own across frames,
 * holding its own reference to the panel, which is why several can overlap.
 */
#include "game/ui/TutorialUI.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/PlayerStats.h"

namespace game {

void TutorialUI::start() {
    pcStats = scene().findComponent<PlayerStats>(true);
}

// After the frame's updates, so that the player's first frame has given health and stamina their
// values before they are read as low.
void TutorialUI::lateUpdate() {
    const PlayerStats* stats = pcStats.get();
    // Without player stats the health and stamina hints never start; the hints started by the Show
    // methods do not depend on them.
    if (!stats) {
        return;
    }
    // The limit is included: 9 starts the hint, 10 does not. The test holds on every frame the
    // value stays low, and the counter in show() keeps it from starting the sequence again.
    if (stats->currentHealth <= kLowVital) {
        show(healthTutShown, healthTut);
    }
    if (stats->currentStamina <= kLowVital) {
        show(staminaTutShown, staminaTut);
    }
}

// The counter comes in by reference so that one method can serve every hint; each caller must pass
// the counter and the panel that belong together.
void TutorialUI::show(int& shown, const engine::Ref<engine::Node>& panel) {
    if (shown != 0) {
        return;
    }
    startSequence(ShowTutorialMessage(panel));
    // Marked as soon as the sequence starts, not when it ends, so a second report while the panel
    // is up does not start another. An empty panel reference uses up its hint as well.
    shown = 1;
}

// Game time: a hint up when the game is paused stays up until play has gone on long enough.
engine::Sequence TutorialUI::ShowTutorialMessage(engine::Ref<engine::Node> message) {
    if (engine::Node* panel = message.get()) {
        panel->setActive(true);
    }
    co_await engine::waitSeconds(tutorialTime);
    // Looked up again after the wait, because the node may have gone in the meantime and a pointer
    // kept from before would dangle.
    if (engine::Node* panel = message.get()) {
        panel->setActive(false);
    }
}

void TutorialUI::ShowMovingTutorial() {
    show(movingTutShown, movingTut);
}

void TutorialUI::ShowInteractTutorial() {
    show(interactTutShown, interactTut);
}

void TutorialUI::ShowCrimeTutorial() {
    show(crimeTutShown, crimeTut);
}

void TutorialUI::ShowWeaponTutorial() {
    show(wepMechTutShown, wepMechTut);
}

void TutorialUI::ShowWeightTutorial() {
    show(weightTutShown, weightTut);
}

void TutorialUI::ShowCraftingTutorial() {
    show(craftingTutShown, craftingTut);
}

void TutorialUI::ShowInventoryTutorial() {
    show(inventTutShown, inventTut);
}

void TutorialUI::describe(engine::Schema<TutorialUI>& s) {
    s.field<&TutorialUI::tutorialTime>()
        .field<&TutorialUI::movingTutShown>()
        .runtime()
        .field<&TutorialUI::interactTutShown>()
        .runtime()
        .field<&TutorialUI::inventTutShown>()
        .runtime()
        .field<&TutorialUI::wepMechTutShown>()
        .runtime()
        .field<&TutorialUI::mapTutShown>()
        .runtime()
        .field<&TutorialUI::staminaTutShown>()
        .runtime()
        .field<&TutorialUI::healthTutShown>()
        .runtime()
        .field<&TutorialUI::weightTutShown>()
        .runtime()
        .field<&TutorialUI::craftingTutShown>()
        .runtime()
        .field<&TutorialUI::crimeTutShown>()
        .runtime()
        .field<&TutorialUI::movingTut>()
        .field<&TutorialUI::interactTut>()
        .field<&TutorialUI::inventTut>()
        .field<&TutorialUI::wepMechTut>()
        .field<&TutorialUI::mapTut>()
        .field<&TutorialUI::staminaTut>()
        .field<&TutorialUI::healthTut>()
        .field<&TutorialUI::weightTut>()
        .field<&TutorialUI::craftingTut>()
        .field<&TutorialUI::crimeTut>()
        .field<&TutorialUI::pcStats>()
        .runtime()
        .op("ShowMovingTutorial", &TutorialUI::ShowMovingTutorial)
        .op("ShowInteractTutorial", &TutorialUI::ShowInteractTutorial)
        .op("ShowCrimeTutorial", &TutorialUI::ShowCrimeTutorial)
        .op("ShowWeaponTutorial", &TutorialUI::ShowWeaponTutorial)
        .op("ShowWeightTutorial", &TutorialUI::ShowWeightTutorial)
        .op("ShowCraftingTutorial", &TutorialUI::ShowCraftingTutorial)
        .op("ShowInventoryTutorial", &TutorialUI::ShowInventoryTutorial);
}

} // namespace game
