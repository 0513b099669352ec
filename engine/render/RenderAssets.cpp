/*
 * Loads pictures, models and fonts on first request and answers later requests from maps keyed by
 * path. Failed loads are stored as well, as null or as the default font, so a bad file is neither
 * read nor reported again. A texture is built on top of its image, which comes from disk or, for
 * textures made at run time, from the TextureLibrary. The pointers handed out are owned by the
 * maps, so a caller that keeps one longer needs a ref_ptr of its own.
 */
#include "engine/render/RenderAssets.h"

#include "engine/core/Log.h"
#include "engine/graphics/TextureLibrary.h"

#include <osg/MatrixTransform>
#include <osgDB/Options>
#include <osgDB/ReadFile>
#include <osgText/Font>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <system_error>

namespace engine {

namespace {

osg::ref_ptr<osg::Texture2D> makeTexture(osg::Image* image, bool repeat, bool mipmaps) {
    osg::ref_ptr<osg::Texture2D> t = new osg::Texture2D(image);
    const auto wrap = repeat ? osg::Texture::REPEAT : osg::Texture::CLAMP_TO_EDGE;
    t->setWrap(osg::Texture::WRAP_S, wrap);
    t->setWrap(osg::Texture::WRAP_T, wrap);
    t->setFilter(osg::Texture::MIN_FILTER,
                 mipmaps ? osg::Texture::LINEAR_MIPMAP_LINEAR : osg::Texture::LINEAR);
    t->setFilter(osg::Texture::MAG_FILTER, osg::Texture::LINEAR);
    // Otherwise OpenSceneGraph may rescale a picture whose sides are not powers of two when it is
    // uploaded.
    t->setResizeNonPowerOfTwoHint(false);
    // The image stays with the texture after the upload, so it can be uploaded again.
    t->setUnRefImageDataAfterApply(false);
    return t;
}

// A square picture drawn from a coverage function of the distance from its centre (0 at the
// centre, 1 at the edge of the inscribed circle).
osg::ref_ptr<osg::Texture2D> radial(int size, const std::function<float(float)>& alphaAt) {
    osg::ref_ptr<osg::Image> image = new osg::Image;
    image->allocateImage(size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    unsigned char* pixels = image->data();
    if (!pixels) {
        return makeTexture(image.get(), false, false);
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Takes the middle of the pixel and maps it to -1..1: with size 64, x = 0 gives -0.984
            // and x = 63 gives 0.984, so the picture is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
            // The coverage functions may leave 0..1, which is what makes their flat parts: the
            // disc's value at the centre is 1 / 0.03125 = 32, cut to 1.
            const float a = std::clamp(alphaAt(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
            unsigned char* p = pixels + (static_cast<std::size_t>(y * size + x) * 4);
            // White, premultiplied.
            p[0] = p[1] = p[2] = p[3] = static_cast<unsigned char>(std::lround(a * 255));
        }
    }
    return makeTexture(image.get(), false, false);
}

// The picture as 8-bit RGBA with its colour premultiplied by its alpha.
osg::ref_ptr<osg::Image> premultiplied(const osg::Image& source) {
    osg::ref_ptr<osg::Image> image = new osg::Image;
    image->allocateImage(source.s(), source.t(), 1, GL_RGBA, GL_UNSIGNED_BYTE);
    // Rows are copied index for index, so the origin must go along or the picture would turn
    // upside down.
    image->setOrigin(source.getOrigin());
    // Pictures already in this layout are copied byte for byte; others go through getColor, which
    // converts their format at a higher cost per pixel.
    const bool plain = source.getPixelFormat() == GL_RGBA &&
                       source.getDataType() == GL_UNSIGNED_BYTE && source.r() == 1;
    for (int y = 0; y < source.t(); ++y) {
        unsigned char* row = image->data(0, y);
        const unsigned char* from = plain ? source.data(0, y) : nullptr;
        if (!row) {
            return nullptr;
        }
        for (int x = 0; x < source.s(); ++x) {
            unsigned char* out = row + static_cast<std::size_t>(x) * 4;
            if (from) {
                std::memcpy(out, from + static_cast<std::size_t>(x) * 4, 4);
            } else {
                const osg::Vec4 c = source.getColor(x, y);
                for (int k = 0; k < 4; ++k) {
                    out[k] =
                        static_cast<unsigned char>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
                }
            }
            const unsigned a = out[3];
            for (int k = 0; k < 3; ++k) {
                // Integer product with rounding: colour 200 at alpha 128 gives (25600 + 127) / 255
                // = 100. Alpha 255 leaves the colour as it is and alpha 0 makes it black. Alpha
                // itself is not touched.
                out[k] = static_cast<unsigned char>((out[k] * a + 127) / 255);
            }
        }
    }
    return image;
}

} // namespace

// The built-in textures are made here, before any request, so that texture() has white_ to fall
// back on.
RenderAssets::RenderAssets(Log& log, std::filesystem::path contentRoot, TextureLibrary* made)
    : log_(log), root_(std::move(contentRoot)), made_(made) {
    osg::ref_ptr<osg::Image> white = new osg::Image;
    white->allocateImage(1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    if (unsigned char* pixels = white->data()) {
        std::fill_n(pixels, 4, static_cast<unsigned char>(255));
    }
    white_ = makeTexture(white.get(), true, false);
    const float edge = 2.0f / 64; // about one pixel of the 64-pixel pictures
    dot_ = radial(64, [](float d) { return (1 - d) * (1 - d) * 1.4f; });
    disc_ = radial(128, [edge](float d) { return (1 - d) / edge; });
    // The smaller of the outer and the inner ramp: 0 at d = 0.86 and at d = 1, and full between
    // them, as at 0.93, where both ramps give 0.07 / 0.03125 = 2.24 and are cut to 1.
    ring_ = radial(128, [edge](float d) { return std::min((1 - d) / edge, (d - 0.86f) / edge); });
}

// insert tells whether the path is new to the set. Pictures, models and fonts share the set, so a
// path is reported once whichever of them failed first.
void RenderAssets::warnOnce(const std::string& path, const std::string& why) {
    if (warned_.insert(path).second) {
        log_.warning(path + ": " + why);
    }
}

// Asks the library on every call, even when the image is held, since that is how a released
// texture is noticed. While the library still has the pixels, the copy taken first is returned, so
// later changes to them do not show.
osg::Image* RenderAssets::madeImage(const AssetPath& path) {
    const Pixels* pixels = made_ ? made_->pixels(path) : nullptr;
    auto it = images_.find(path.path);
    if (!pixels) {
        if (it != images_.end()) {
            images_.erase(it);
            // Both wrap variants go with the image; a texture left behind would show the old
            // picture if the path came into use again.
            textures_.erase({path.path, false});
            textures_.erase({path.path, true});
        }
        return nullptr;
    }
    if (it == images_.end()) {
        // The library's pixels are copied as they are and premultiplied in a second image, so the
        // library's own stay unchanged.
        osg::ref_ptr<osg::Image> straight = new osg::Image;
        straight->allocateImage(pixels->width, pixels->height, 1, GL_RGBA, GL_UNSIGNED_BYTE);
        straight->setOrigin(osg::Image::BOTTOM_LEFT);
        if (straight->data()) {
            std::memcpy(straight->data(), pixels->pixels.data(), pixels->pixels.size() * 4);
        }
        it = images_.emplace(path.path, premultiplied(*straight)).first;
    }
    return it->second.get();
}

osg::Image* RenderAssets::image(const AssetPath& path) {
    if (path.empty()) {
        return nullptr;
    }
    // Must come before the lookup in images_, or a made texture the library has dropped would
    // still be served from there.
    if (TextureLibrary::isMade(path)) {
        return madeImage(path);
    }
    auto it = images_.find(path.path);
    if (it == images_.end()) {
        const std::filesystem::path file = root_ / path.path;
        osg::ref_ptr<osgDB::Options> options = new osgDB::Options;
        // images_ is the cache; osgDB is told not to keep a second one.
        options->setObjectCacheHint(osgDB::Options::CACHE_NONE);
        osg::ref_ptr<osg::Image> img = osgDB::readRefImageFile(file.string(), options.get());
        if (img && img->valid()) {
            img = premultiplied(*img);
        }
        // Checked again after premultiplied(), which returns null when it gets no memory for the
        // pixels.
        if (!img || !img->valid()) {
            warnOnce(path.path, "the picture cannot be read; drawn plain white");
            img = nullptr;
        }
        it = images_.emplace(path.path, img).first;
    }
    return it->second.get();
}

// Goes through image() even when the texture is already held, because that call also clears out
// the textures of a released made picture. White is returned without being stored under the path.
osg::Texture2D* RenderAssets::texture(const AssetPath& path, bool repeat) {
    osg::Image* img = image(path);
    if (!img) {
        return white_.get();
    }
    auto& t = textures_[{path.path, repeat}];
    if (!t) {
        // Repeat doubles as the mipmap switch: tiled textures get mipmaps, clamped ones plain
        // linear filtering.
        t = makeTexture(img, repeat, repeat);
    }
    return t.get();
}

// The node is shared by all who ask for the path, so a change made to it shows wherever it is
// drawn.
osg::Node* RenderAssets::model(const AssetPath& path) {
    if (path.empty()) {
        return nullptr;
    }
    auto it = models_.find(path.path);
    if (it == models_.end()) {
        const std::filesystem::path file = root_ / path.path;
        osg::ref_ptr<osg::Node> node;
        std::string ext = file.extension().string();
        // Lower-cased so that .OBJ passes too; the unsigned char matters because tolower is
        // undefined for negative values.
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext != ".obj") {
            warnOnce(path.path, "models are Wavefront OBJ files; not drawn");
        } else {
            // The file's own axes as they are: no turning from y-up to z-up.
            osg::ref_ptr<osgDB::Options> options = new osgDB::Options("noRotation");
            options->setObjectCacheHint(osgDB::Options::CACHE_NONE);
            osg::ref_ptr<osg::Node> loaded = osgDB::readRefNodeFile(file.string(), options.get());
            if (!loaded) {
                warnOnce(path.path, "the model cannot be read; not drawn");
            } else {
                // Modelling tools are right-handed: mirrored in z, a model keeps the shape it
                // was made with and faces a camera that looks at it along +z as it faced the
                // modeller's front view.
                osg::ref_ptr<osg::MatrixTransform> mirror = new osg::MatrixTransform;
                // (1, 2, 3) becomes (1, 2, -3). A mirror also reverses the winding of the
                // triangles, which matters to anything that culls faces.
                mirror->setMatrix(osg::Matrixd::scale(1, 1, -1));
                mirror->addChild(loaded);
                node = mirror;
            }
        }
        it = models_.emplace(path.path, node).first;
    }
    return it->second.get();
}

// The empty key stands for the default font. A path whose font fails is stored with the default
// font, or with null if that cannot be read either, so callers must expect null.
osgText::Font* RenderAssets::font(const AssetPath& path) {
    const std::string key = path.empty() ? std::string() : path.path;
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        osg::ref_ptr<osgText::Font> f;
        if (!key.empty()) {
            f = osgText::readRefFontFile((root_ / key).string());
            if (!f) {
                warnOnce(key, "the font cannot be read; the default font is used");
            }
        }
        if (!f) {
            f = osgText::readRefFontFile(kDefaultFont);
        }
        // Recorded under the default font's own path, so several failing fonts bring this warning
        // once.
        if (!f && warned_.insert(kDefaultFont).second) {
            log_.warning(std::string(kDefaultFont) +
                         ": the default font cannot be read (is fonts-dejavu-core installed?)");
        }
        it = fonts_.emplace(key, f).first;
    }
    return it->second.get();
}

} // namespace engine
