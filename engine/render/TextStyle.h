#pragma once

#include "engine/graphics/TextAnchor.h"

#include <osgText/Text>

namespace engine {

// How the game's text placement reads in OpenSceneGraph's terms.
class TextStyle {
public:
    static osgText::Text::AlignmentType alignment(TextAnchor anchor);
    // The point of a box (0..1 in x and y from its lower left) that an anchor places text by.
    static osg::Vec2 anchorPoint(TextAnchor anchor);
    // A fresh text in the game's font settings: UTF-8, no backdrop, in object units.
    static osg::ref_ptr<osgText::Text> make();
};

} // namespace engine
