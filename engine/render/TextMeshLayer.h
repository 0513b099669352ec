#pragma once

#include "engine/graphics/TextMesh.h"
#include "engine/render/ComponentNodes.h"

#include <osg/Group>
#include <osg/MatrixTransform>
#include <osg/ref_ptr>
#include <osgText/Text>

#include <string>

namespace engine {

class RenderAssets;
struct DrawList;
struct FrameView;

// Text meshes: text standing in the world at its node, turned about the world's up axis to
// face the camera like a sprite, so it reads the right way round from every side. A fontSize above
// 0 scales the line from the font's own size, taken as 14. The text has a thin dark outline.
class TextMeshLayer {
public:
    static constexpr float kFontOwnSize = 14;

    explicit TextMeshLayer(RenderAssets& assets);
    osg::Group* root() const { return root_.get(); }
    void sync(const DrawList& list, const FrameView& view);

private:
    struct Entry {
        osg::ref_ptr<osg::MatrixTransform> transform;
        osg::ref_ptr<osgText::Text> text;
        std::string shown;
        std::string font = "\n"; // no font is ever named so: the first frame sets it
        float size = -1;
        float spacing = -1;
        int anchor = -1;
        osg::Vec4 color{-1, -1, -1, -1};
    };
    Entry make();

    RenderAssets& assets_;
    osg::ref_ptr<osg::Group> root_;
    ComponentNodes<TextMesh, Entry> entries_;
};

} // namespace engine
