/*
 * Switches off the listed components when the active scene is the one named by itemSelectionScene,
 * and leaves them alone elsewhere. validate() and start() both resolve entries through scriptOf().
 */
#include "game/armoury/DisableScriptsInItemScene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace game {

namespace {

// Returns the first component on the node whose type name matches exactly, or null when the node
// is unset or has none.
engine::Component* scriptOf(const DisableScriptsInItemScene::Script& script) {
    if (engine::Node* at = script.node.get()) {
        for (const auto& component : at->components()) {
            if (component->typeName() == script.component) {
                return component.get();
            }
        }
    }
    return nullptr;
}

} // namespace

void DisableScriptsInItemScene::validate(const DisableScriptsInItemScene& disabler,
                                         std::vector<std::string>& faults) {
    for (std::size_t i = 0; i < disabler.scripts.size(); ++i) {
        const Script& script = disabler.scripts[i];
        if (!scriptOf(script)) {
            // The node's path is read only when the node is set; an unset one gets its own
            // message.
            faults.push_back("scripts element " + std::to_string(i) + ": " +
                             (script.node
                                  ? "node " + script.node->path() + " has no " + script.component
                                  : std::string("names no node")));
        }
    }
}

void DisableScriptsInItemScene::start() {
    if (engine().scenes().activeSceneName() != itemSelectionScene) {
        return;
    }
    for (const Script& script : scripts) {
        // An entry that resolves to nothing is passed over, and the rest are still switched off.
        if (engine::Component* behaviour = scriptOf(script)) {
            behaviour->setEnabled(false);
        }
    }
}

} // namespace game
