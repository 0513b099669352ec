/*
 * Attaches prefab requirements to component types that are already in the registry. It first
 * extends the NPC type with tags, components, children and animator parameters, then gives the
 * damage sender the node it needs for sound. Types are found by name, so registration has to come
 * before this call.
 */
#include "game/npc/NpcPrefabContract.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/Schema.h"
#include "game/core/GamePaths.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCDamageSender.h"

#include <string>

namespace game {

void holdNpcsToTheirPrefab(engine::ComponentRegistry& registry) {
    engine::ComponentType* type = registry.findToExtend("NPC");
    // With no NPC type found, the whole function stops, and the damage sender gets no requirement
    // either.
    if (!type) {
        return;
    }
    const std::string body = "base";
    engine::Schema<NPC> s(*type);
    // Components and children are named by text, so renaming a class or node means changing it
    // here by hand. Children 3 and 4 are picked by position, so reordering the prefab's children
    // changes which ones are meant.
    s.needsOwnTag({std::string(paths::kNpcTag), std::string(paths::kSkeletonTag)},
                  "which the player's weapon and sight look for")
        .needsComponent("", "NPCAiNavmesh", "its behaviour")
        .needsComponent("", "NavAgent", "its agent on the navigation mesh")
        .needsComponent("", "CapsuleCollider", "its body for blows and rays")
        .needsComponent("", "BoxCollider", "its body for blows and rays")
        .needsComponent("", "BilboardLookAt", "which turns it to the camera")
        .needsComponent(body, "Animator", "its body")
        .needsComponent(body, "NPCDamageSender", "which deals its blows")
        .needsComponent(body, "GetHitSwitch", "which ends its flinch")
        .needsChild(std::string(paths::kNpcTarget), "its marker")
        .needsChild(std::string(paths::kNpcTargetRed), "its backstab marker")
        .needsComponent("", "BackstabChecker", "the backstab volume behind it", true)
        .needsComponent("", "NPCOverheadTalker", "its overhead talk", true)
        .needsComponent("", "SpriteFigure", "the figure it is drawn as", true)
        .needsChildAt(3, "hidden at its death")
        .needsChildAt(4, "hidden at its death");
    // All five are required as Bool parameters on the child "base", the same child that must carry
    // the Animator.
    for (const char* parameter : {"walk", "walk_back", "attack", "dead", "gethit"}) {
        s.needsChildParameter(body, parameter, engine::ParameterKind::Bool);
    }
    // The body's blows sound where they land on the player.
    if (engine::ComponentType* sender = registry.findToExtend("NPCDamageSender")) {
        // The path joins the player's name and the audio child's with a slash, so the sound source
        // is sought under the player, not the NPC.
        engine::Schema<NPCDamageSender>(*sender).needsNode(std::string(paths::kPlayer) + "/" +
                                                               std::string(paths::kShieldBashAudio),
                                                           "where the blows on the player sound");
    }
}

} // namespace game
