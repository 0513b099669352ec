/*
 * Walks the scene's node tree depth first and sorts the enabled components of active nodes into
 * one list per drawn type, in most cases with their node's world matrix. Animators met on the way
 * are set aside and read once the walk is done; the sprite frames and alphas their tracks have
 * written go into `looks`, keyed by target node, where alphaOf() and frameOf() find them. The
 * lists hold plain pointers into the scene, so collect() has to run again once components may have
 * been destroyed.
 */
#include "engine/render/DrawList.h"

#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/ui/Canvas.h"

#include <typeinfo>

namespace engine {

namespace {

struct Walker {
    DrawList& list;
    std::vector<const Animator*> animators;
    bool underCanvas = false;

    void visit(const Node& node, const glm::mat4& parentWorld) {
        // Returning here skips the children too, so one inactive node takes its whole branch out
        // of the frame.
        if (!node.activeSelf() || node.destroyPending()) {
            return;
        }
        ++list.activeNodes;
        const glm::mat4 world = parentWorld * node.localMatrix();
        bool canvasRoot = false;
        for (const auto& owned : node.components()) {
            Component* c = owned.get();
            if (!c->enabled() || c->destroyPending()) {
                continue;
            }
            // The drawn types are final, so comparing exact types is enough (and cheap).
            const std::type_info& t = typeid(*c);
            if (t == typeid(MeshRenderer)) {
                list.meshes.push_back({static_cast<MeshRenderer*>(c), world});
            } else if (t == typeid(SpriteRenderer)) {
                list.sprites.push_back({static_cast<SpriteRenderer*>(c), world});
            } else if (t == typeid(TextMesh)) {
                list.texts.push_back({static_cast<TextMesh*>(c), world});
            } else if (t == typeid(ParticleSystem)) {
                list.particles.push_back({static_cast<ParticleSystem*>(c), world});
            } else if (t == typeid(Light)) {
                list.lights.push_back({static_cast<Light*>(c), world});
            } else if (t == typeid(Camera)) {
                list.cameras.push_back({static_cast<Camera*>(c), world});
            } else if (t == typeid(Canvas) && !underCanvas) {
                // `underCanvas` changes after this loop, so two canvases on one node are both
                // listed; those on nodes below are not.
                list.canvases.push_back(static_cast<Canvas*>(c));
                canvasRoot = true;
            } else if (t == typeid(RenderSettings) && !list.settings) {
                // The first enabled settings in walk order win; later ones are ignored.
                list.settings = static_cast<RenderSettings*>(c);
            } else if (t == typeid(Animator)) {
                animators.push_back(static_cast<const Animator*>(c));
            }
        }
        // Put back after the children, so that a canvas marks its own branch and not the siblings
        // visited next.
        const bool wasUnder = underCanvas;
        underCanvas = underCanvas || canvasRoot;
        for (const auto& child : node.children()) {
            visit(*child, world);
        }
        underCanvas = wasUnder;
    }
};

} // namespace

void DrawList::collect(const Scene& scene) {
    meshes.clear();
    sprites.clear();
    texts.clear();
    particles.clear();
    lights.clear();
    cameras.clear();
    canvases.clear();
    settings = nullptr;
    looks.clear();
    activeNodes = 0;

    Walker walker{*this, {}};
    for (const auto& root : scene.roots()) {
        walker.visit(*root, glm::mat4(1));
    }
    // Where two animators write the same property of one node, the later in walk order wins.
    for (const Animator* animator : walker.animators) {
        for (const AnimatedValue& v : animator->animatedValues()) {
            if (!v.written ||
                (v.property != TrackProperty::SpriteFrame && v.property != TrackProperty::Alpha)) {
                continue;
            }
            const Node* target = v.node.get();
            if (!target) {
                continue;
            }
            // Creates the entry with both fields empty; a node with an animated frame alone has no
            // alpha here, and alphaOf() then gives 1.
            AnimatedLook& look = looks[target];
            if (v.property == TrackProperty::SpriteFrame) {
                // Cut towards zero: 2.9 shows frame 2.
                look.frame = static_cast<int>(v.value.x);
            } else {
                look.alpha = v.value.x;
            }
        }
    }
}

float DrawList::alphaOf(const Node& node) const {
    if (looks.empty()) {
        return 1;
    }
    const auto it = looks.find(&node);
    return it != looks.end() && it->second.alpha ? *it->second.alpha : 1.0f;
}

std::optional<int> DrawList::frameOf(const Node& node) const {
    if (looks.empty()) {
        return std::nullopt;
    }
    const auto it = looks.find(&node);
    return it != looks.end() ? it->second.frame : std::nullopt;
}

} // namespace engine
