/*
 * Sets or clears blending, depth, render bin and program on a state set the caller owns. The
 * premultiplied state is the transparent one with its blend replaced, and opaque takes both off
 * again.
 */
#include "engine/render/RenderState.h"

#include <osg/BlendFunc>
#include <osg/Depth>
#include <osg/Program>
#include <osg/Uniform>

namespace engine {

void RenderState::transparent(osg::StateSet& s, bool depthWrites) {
    s.setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA),
                           osg::StateAttribute::ON);
    s.setAttributeAndModes(new osg::Depth(osg::Depth::LEQUAL, 0, 1, depthWrites),
                           osg::StateAttribute::ON);
    s.setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
}

void RenderState::premultiplied(osg::StateSet& s, bool depthWrites) {
    transparent(s, depthWrites);
    // Must follow transparent(): a state set holds one BlendFunc, and the later one wins. White at
    // alpha 0.5 is stored as 0.5 and added as it is; the plain blend would halve it again to 0.25.
    blendPremultiplied(s);
    s.addUniform(new osg::Uniform("uPremultiplied", true));
}

void RenderState::blendPremultiplied(osg::StateSet& s) {
    s.setAttributeAndModes(new osg::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA),
                           osg::StateAttribute::ON);
}

// Removes the settings instead of turning them off, so blending and depth are inherited from the
// parents again.
void RenderState::opaque(osg::StateSet& s) {
    s.removeUniform("uPremultiplied");
    s.removeAttribute(osg::StateAttribute::BLENDFUNC);
    s.removeMode(GL_BLEND);
    s.removeAttribute(osg::StateAttribute::DEPTH);
    s.setRenderingHint(osg::StateSet::OPAQUE_BIN);
}

void RenderState::unlit(osg::StateSet& s) {
    // A program without shaders is OpenGL's fixed pipeline.
    s.setAttributeAndModes(new osg::Program, osg::StateAttribute::ON);
    s.setMode(GL_LIGHTING, osg::StateAttribute::OFF);
}

} // namespace engine
