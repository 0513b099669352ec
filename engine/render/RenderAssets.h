#pragma once

#include "engine/reflect/FieldValue.h"

#include <osg/Image>
#include <osg/Node>
#include <osg/Texture2D>
#include <osg/ref_ptr>
#include <osgText/Font>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace engine {

class Log;
class TextureLibrary;

// Pictures, models and fonts read from content/, once each. A file that cannot be read is
// named in one warning and stands in as plain white (a picture), nothing (a model) or the
// default font, so a missing asset never stops the game. Every picture is held as 8-bit RGBA
// with its colour premultiplied by its alpha, so filtering never mixes in the colour of clear
// texels (the dark fringe of a cut-out); what draws them blends accordingly (RenderState).
class RenderAssets {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Textures made at run time come from `made` (none without it).
    RenderAssets(Log& log, std::filesystem::path contentRoot, TextureLibrary* made = nullptr);

    // A texture of the picture: repeating (meshes, tiled sheets) or clamped at its edges
    // (sprites, widgets). White when there is no path or it cannot be read.
    osg::Texture2D* texture(const AssetPath& path, bool repeat);
    // The picture itself, for its size; nullptr when it cannot be read. A texture made at run
    // time is the library's pixels, taken once, and let go of once the library has let it go.
    osg::Image* image(const AssetPath& path);
    osg::Texture2D* white() const { return white_.get(); }
    // A round, soft-edged dot: the particles' default.
    osg::Texture2D* dot() const { return dot_.get(); }
    // A ring and a disc with smooth edges, for the touch controls.
    osg::Texture2D* ring() const { return ring_.get(); }
    osg::Texture2D* disc() const { return disc_.get(); }
    // A model file (Wavefront OBJ), read once and shared; nullptr when it cannot be read.
    osg::Node* model(const AssetPath& path);
    // The font of a text, or the game's default font.
    osgText::Font* font(const AssetPath& path);

private:
    void warnOnce(const std::string& path, const std::string& why);
    osg::Image* madeImage(const AssetPath& path);

    Log& log_;
    std::filesystem::path root_;
    TextureLibrary* made_;
    std::map<std::string, osg::ref_ptr<osg::Image>> images_;
    std::map<std::pair<std::string, bool>, osg::ref_ptr<osg::Texture2D>> textures_;
    std::map<std::string, osg::ref_ptr<osg::Node>> models_;
    std::map<std::string, osg::ref_ptr<osgText::Font>> fonts_;
    std::set<std::string> warned_;
    osg::ref_ptr<osg::Texture2D> white_;
    osg::ref_ptr<osg::Texture2D> dot_;
    osg::ref_ptr<osg::Texture2D> ring_;
    osg::ref_ptr<osg::Texture2D> disc_;
};

} // namespace engine
