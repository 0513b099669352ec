#pragma once

#include "engine/core/Math.h"

#include <glm/gtc/type_ptr.hpp>
#include <osg/Matrixd>
#include <osg/Vec2>
#include <osg/Vec3>
#include <osg/Vec4>

namespace engine {

// The game's vectors and matrices as OpenSceneGraph's. Both keep matrices in the same memory
// order (OpenSceneGraph multiplies row vectors, glm column vectors, over the same sixteen
// numbers), so a matrix carries over as it is.
inline osg::Vec2 toOsg(const vec2& v) {
    return {v.x, v.y};
}
inline osg::Vec3 toOsg(const vec3& v) {
    return {v.x, v.y, v.z};
}
inline osg::Vec4 toOsg(const vec4& v) {
    return {v.x, v.y, v.z, v.w};
}
inline osg::Matrixd toOsg(const glm::mat4& m) {
    return osg::Matrixd(glm::value_ptr(m));
}

} // namespace engine
