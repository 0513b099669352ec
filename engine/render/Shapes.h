#pragma once

#include "engine/graphics/MeshRenderer.h"

#include <osg/Geometry>
#include <osg/ref_ptr>

#include <array>

namespace engine {

// The built-in meshes, made once per renderer and shared by every renderer that draws them:
// a cube one unit across, a sphere one unit across, a capsule and a cylinder one across and
// two high, a plane ten across in x and z facing up, a quad one across in x and y facing -z;
// all centred on their node. Triangles are generated the usual right-handed way and then
// turned around, because the game's left-handed world reaches the screen through a flip (see
// ViewMath): what faces out in the game faces out on screen.
class Shapes {
public:
    Shapes();
    // nullptr for Primitive::None.
    osg::Geometry* get(MeshRenderer::Primitive primitive) const;
    // The unit square (0..1 in x and y, facing -z) that sprites and panels are scaled onto.
    osg::Geometry* unitQuad() const { return unitQuad_.get(); }

private:
    std::array<osg::ref_ptr<osg::Geometry>, 7> shapes_;
    osg::ref_ptr<osg::Geometry> unitQuad_;
};

} // namespace engine
