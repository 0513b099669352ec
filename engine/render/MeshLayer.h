#pragma once

#include "engine/graphics/MeshRenderer.h"
#include "engine/render/ComponentNodes.h"

#include <osg/Group>
#include <osg/MatrixTransform>
#include <osg/Uniform>
#include <osg/ref_ptr>

#include <string>

namespace engine {

class RenderAssets;
class Shapes;
struct DrawList;
struct FrameView;

// The mesh renderers: a built-in shape or a model under a transform that follows the node,
// with the renderer's colour, texture and its tiling and offset. A colour that is not opaque
// is blended, drawn after what is.
class MeshLayer {
public:
    MeshLayer(RenderAssets& assets, const Shapes& shapes);
    osg::Group* root() const { return root_.get(); }
    void sync(const DrawList& list, const FrameView& view);
    std::size_t drawn() const { return drawn_; }

private:
    struct Entry {
        osg::ref_ptr<osg::MatrixTransform> transform;
        osg::ref_ptr<osg::Uniform> color;
        osg::ref_ptr<osg::Uniform> texTransform;
        MeshRenderer::Primitive primitive = MeshRenderer::Primitive::None;
        std::string model;
        std::string texture;
        bool repeat = false;
        int transparent = -1;
    };
    Entry make();
    void update(Entry& e, const MeshRenderer& mesh, float alpha);

    RenderAssets& assets_;
    const Shapes& shapes_;
    osg::ref_ptr<osg::Group> root_;
    ComponentNodes<MeshRenderer, Entry> entries_;
    std::size_t drawn_ = 0;
};

} // namespace engine
