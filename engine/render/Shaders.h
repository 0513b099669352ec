#pragma once

#include <osg/Program>
#include <osg/ref_ptr>

namespace engine {

// The programs the world is drawn with (GLSL 1.20 on a compatibility context, so that the
// lights, fog and ambient light set through OpenSceneGraph's state reach them).
class Shaders {
public:
    // Meshes and sprites: the texture (shifted and repeated by uTexTransform) times uColor
    // times the material, lit per pixel by up to eight lights (uLightCount) and the ambient
    // light, fogged when uFog is set. uFlat lights by distance only, for sprites that face
    // the camera whatever their shape.
    static osg::ref_ptr<osg::Program> lit();
    // Particles: quads around points, turned to the camera in the vertex stage (corner and
    // size in texture unit 1), coloured per vertex.
    static osg::ref_ptr<osg::Program> particles();
    // One direction of a separable blur of uImage, uStep apart in texture units.
    static osg::ref_ptr<osg::Program> blur();
};

} // namespace engine
