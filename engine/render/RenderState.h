#pragma once

#include <osg/StateSet>

namespace engine {

// Blending states shared by the parts of the renderer.
class RenderState {
public:
    // Blended over what is behind, drawn back to front after the opaque things; `depthWrites`
    // off for things that must not hide one another (particles, glass).
    static void transparent(osg::StateSet& s, bool depthWrites);
    // The same for what samples the pictures of RenderAssets, whose colours are premultiplied
    // by their alpha: blended as (1, 1 - alpha), and the shaders told to write premultiplied
    // colour (uPremultiplied).
    static void premultiplied(osg::StateSet& s, bool depthWrites);
    // The blend of a drawable whose colour is already premultiplied (fixed-pipeline widgets).
    static void blendPremultiplied(osg::StateSet& s);
    // Not blended: the shaders write plain colour.
    static void opaque(osg::StateSet& s);
    // Drawn with OpenGL's fixed pipeline: no program from above, no lighting.
    static void unlit(osg::StateSet& s);
};

} // namespace engine
