#pragma once

#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/ComponentNodes.h"

#include <osg/Group>
#include <osg/MatrixTransform>
#include <osg/Uniform>
#include <osg/ref_ptr>

#include <optional>
#include <string>

namespace engine {

class RenderAssets;
class Shapes;
struct DrawList;
struct FrameView;

// Sprite renderers: flat pictures that turn about the world's up axis to face the player's
// camera, as the figures of the game's people and beasts do. A figure is several renderers on
// child nodes; each is drawn a hair closer to the camera per step of sortingOrder, so that the
// layers stack in order and the whole figure is still hidden by what stands in front of it.
// Sheets play by textureTiling and textureOffset, or by an animator's sprite-frame track.
class SpriteLayer {
public:
    // How far towards the camera one step of sortingOrder draws a sprite, in world units.
    static constexpr float kLayerStep = 0.002f;

    SpriteLayer(RenderAssets& assets, const Shapes& shapes);
    osg::Group* root() const { return root_.get(); }
    void sync(const DrawList& list, const FrameView& view);
    std::size_t drawn() const { return drawn_; }

    // The texture transform (scale in x, y; offset in z, w) that maps the unit quad onto a
    // sprite's region of a texture of `textureSize` pixels, after its tiling, offset and
    // flips; an animator's frame, when given, picks the cell of a tiled sheet.
    static vec4 uvTransform(const SpriteRenderer& sprite, const vec2& textureSize,
                            std::optional<int> frame);

private:
    struct Entry {
        osg::ref_ptr<osg::MatrixTransform> transform;
        osg::ref_ptr<osg::Uniform> color;
        osg::ref_ptr<osg::Uniform> texTransform;
        std::string texture;
        bool repeat = false;
    };
    Entry make();

    RenderAssets& assets_;
    const Shapes& shapes_;
    osg::ref_ptr<osg::Group> root_;
    ComponentNodes<SpriteRenderer, Entry> entries_;
    std::size_t drawn_ = 0;
};

} // namespace engine
