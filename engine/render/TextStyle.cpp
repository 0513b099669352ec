/*
 * Translates the nine text anchors into osgText alignments and into points of a unit box, and
 * makes text objects with common settings for callers to adjust.
 */
#include "engine/render/TextStyle.h"

namespace engine {

osgText::Text::AlignmentType TextStyle::alignment(TextAnchor anchor) {
    using A = osgText::Text::AlignmentType;
    switch (anchor) {
    case TextAnchor::UpperLeft:
        return A::LEFT_TOP;
    case TextAnchor::UpperCenter:
        return A::CENTER_TOP;
    case TextAnchor::UpperRight:
        return A::RIGHT_TOP;
    case TextAnchor::MiddleLeft:
        return A::LEFT_CENTER;
    case TextAnchor::MiddleCenter:
        return A::CENTER_CENTER;
    case TextAnchor::MiddleRight:
        return A::RIGHT_CENTER;
    case TextAnchor::LowerLeft:
        return A::LEFT_BOTTOM;
    case TextAnchor::LowerCenter:
        return A::CENTER_BOTTOM;
    case TextAnchor::LowerRight:
        return A::RIGHT_BOTTOM;
    }
    // Reached only by a value outside the nine anchors.
    return A::LEFT_TOP;
}

// Needs the anchors numbered 0..8, row by row from the upper left. Value 5 is then column 2, row
// 1, giving (1, 0.5); y is turned over because rows count downwards.
osg::Vec2 TextStyle::anchorPoint(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    const int column = i % 3;
    const int row = i / 3; // 0 upper, 1 middle, 2 lower
    return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

osg::ref_ptr<osgText::Text> TextStyle::make() {
    osg::ref_ptr<osgText::Text> t = new osgText::Text;
    // Marked dynamic because callers change the text between frames.
    t->setDataVariance(osg::Object::DYNAMIC);
    t->setCharacterSizeMode(osgText::Text::OBJECT_COORDS);
    t->setAxisAlignment(osgText::Text::XY_PLANE);
    t->setBackdropType(osgText::Text::NONE);
    t->setKerningType(osgText::KERNING_DEFAULT);
    return t;
}

} // namespace engine
