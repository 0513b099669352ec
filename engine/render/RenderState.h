#pragma once

#include <osg/StateSet>

namespace engine {

// Blending states shared by the parts of the renderer.
class RenderState {
public:
    // Blended over what is behind, drawn back to front after the opaque things; `depthWrites`
    // off for things that must not hide one another (particles, glass).
    static void transparent(osg::StateSet& s, bool depthWrites);
    static void opaque(osg::StateSet& s);
    // Drawn with OpenGL's fixed pipeline: no program from above, no lighting.
    static void unlit(osg::StateSet& s);
};

} // namespace engine
