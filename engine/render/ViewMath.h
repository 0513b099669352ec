#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;

// The game's left-handed world (x right, y up, z forward) seen through OpenGL's right-handed
// eye space (x right, y up, looking down -z): the view matrix turns the world into the
// camera's frame and then flips z, so nothing is mirrored and what lies to a camera's right is
// drawn on the right. The flip turns the winding of every triangle on screen around too, which
// is why the shapes are wound clockwise as the game's axes see them from outside (see Shapes).
class ViewMath {
public:
    static glm::mat4 view(const vec3& position, const quat& rotation);
    static glm::mat4 projection(const Camera& camera, float aspect);
    // The rotation about the world's up axis that turns a sprite at `position`, whose front
    // faces -z, towards a camera at `eye`; none when the camera is straight above or below.
    static quat faceCamera(const vec3& position, const vec3& eye);
};

} // namespace engine
