#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Light;
class MeshRenderer;
class Node;
class ParticleSystem;
class RenderSettings;
class Scene;
class SpriteRenderer;
class TextMesh;

// A component to draw this frame and its node's place in the world.
template <class T> struct Placed {
    T* component;
    glm::mat4 world;
    vec3 position() const { return vec3(world[3]); }
};

// What an animator's tracks say about a node's look: a sprite frame, an alpha.
struct AnimatedLook {
    std::optional<int> frame;
    std::optional<float> alpha;
};

// Everything the renderer draws this frame, gathered in one pass over the active nodes (the
// nodes and components asked to be destroyed are already gone from it).
struct DrawList {
    std::vector<Placed<MeshRenderer>> meshes;
    std::vector<Placed<SpriteRenderer>> sprites;
    std::vector<Placed<TextMesh>> texts;
    std::vector<Placed<ParticleSystem>> particles;
    std::vector<Placed<Light>> lights;
    std::vector<Placed<Camera>> cameras;
    // The outermost canvases, in scene order.
    std::vector<Canvas*> canvases;
    RenderSettings* settings = nullptr;
    std::unordered_map<const Node*, AnimatedLook> looks;
    std::size_t activeNodes = 0;

    void collect(const Scene& scene);
    float alphaOf(const Node& node) const;
    std::optional<int> frameOf(const Node& node) const;
};

} // namespace engine
