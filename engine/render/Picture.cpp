/*
 * Moves RGBA pictures between memory and PNG files through OpenSceneGraph's images and its PNG
 * plugin. Writing makes the folder, encodes into a neighbouring .part file and then gives that
 * file the wanted name, by rename or by hard link. Reading brings what the plugin decodes to 8-bit
 * RGBA with its rows from the bottom up, the layout at() and writePng() index by. Failures come
 * back as a text in the caller's string, with false or an empty optional.
 */
#include "engine/render/Picture.h"

#include "engine/core/ContentError.h"
#include <osg/Image>
#include <osgDB/Options>
#include <osgDB/ReadFile>
#include <osgDB/Registry>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

// Outside the picture the answer is Color(0), so callers may sample past the edges.
Color Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return Color(0);
    }
    // Four bytes a pixel, row after row: in a picture 10 wide, (3, 2) starts at (2 * 10 + 3) * 4 =
    // 92. The casts come before the products, so a large picture does not overflow int.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return Color(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

bool Picture::writePng(const std::filesystem::path& file, std::string& fault, bool replace) const {
    if (empty()) {
        fault = shownPath(file) + ": there is no picture to write";
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            fault = shownPath(file.parent_path()) + ": cannot make the folder: " + ec.message();
            return false;
        }
    }
    osg::ref_ptr<osg::Image> image = new osg::Image;
    image->allocateImage(width, height, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    image->setOrigin(osg::Image::BOTTOM_LEFT);
    // Copies all of rgba, so it must hold exactly width * height * 4 bytes; a longer vector would
    // run past the image's memory.
    std::memcpy(image->data(), rgba.data(), rgba.size());
    // Always a PNG, whatever the name ends in, and written beside the file first so that a
    // failed write leaves no half picture under the name.
    osgDB::ReaderWriter* png = osgDB::Registry::instance()->getReaderWriterForExtension("png");
    if (!png) {
        fault = shownPath(file) + ": no PNG writer (OpenSceneGraph's png plugin is missing)";
        return false;
    }
    std::filesystem::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) {
            fault = shownPath(part) + ": cannot be written (is the folder writable?)";
            return false;
        }
        osg::ref_ptr<osgDB::Options> options = new osgDB::Options;
        const bool written = png->writeImage(*image, out, options.get()).success();
        // Closed before the check, because the last buffered bytes are flushed here and a full
        // disk may show up only now.
        out.close();
        if (!written || !out) {
            std::filesystem::remove(part, ec);
            fault = shownPath(file) + ": the PNG cannot be written";
            return false;
        }
    }
    if (!replace) {
        // A hard link never replaces what is at the name, where a rename would.
        const int linked = ::link(part.c_str(), file.c_str());
        // Kept at once: removing the part file may change errno before the message is made.
        const int why = errno;
        std::filesystem::remove(part, ec);
        if (linked != 0) {
            fault = shownPath(file) + ": the PNG cannot be put in place: " +
                    std::error_code(why, std::generic_category()).message();
            return false;
        }
        return true;
    }
    // The part file lies in the same folder, so this is a rename within one directory, which
    // replaces a file already at the name.
    std::filesystem::rename(part, file, ec);
    if (ec) {
        fault = shownPath(file) + ": the PNG cannot be put in place: " + ec.message();
        // Comes after the message is built, since it overwrites ec.
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

std::optional<Picture> Picture::readPng(const std::filesystem::path& file, std::string& fault) {
    osg::ref_ptr<osgDB::Options> options = new osgDB::Options;
    options->setObjectCacheHint(osgDB::Options::CACHE_NONE);
    // Read as a PNG whatever the name ends in, as it was written.
    osgDB::ReaderWriter* png = osgDB::Registry::instance()->getReaderWriterForExtension("png");
    std::ifstream in(file, std::ios::binary);
    osg::ref_ptr<osg::Image> image =
        png && in ? png->readImage(in, options.get()).getImage() : nullptr;
    if (!image || !image->valid()) {
        fault = shownPath(file) + ": not a readable picture";
        return std::nullopt;
    }
    if (image->getPixelFormat() != GL_RGBA || image->getDataType() != GL_UNSIGNED_BYTE) {
        // Whatever the file holds (grey, RGB, 16 bits), the picture is 8-bit RGBA.
        osg::ref_ptr<osg::Image> converted = new osg::Image;
        converted->allocateImage(image->s(), image->t(), 1, GL_RGBA, GL_UNSIGNED_BYTE);
        for (int y = 0; y < image->t(); ++y) {
            for (int x = 0; x < image->s(); ++x) {
                const osg::Vec4 c = image->getColor(x, y);
                unsigned char* p = converted->data(x, y);
                for (int k = 0; k < 4; ++k) {
                    // Adding a half before the cut rounds to the nearest step: 0.5 gives 127.5 +
                    // 0.5 = 128.
                    p[k] = static_cast<unsigned char>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
                }
            }
        }
        image = converted;
    }
    Picture p;
    p.width = image->s();
    p.height = image->t();
    p.rgba.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
    for (int y = 0; y < p.height; ++y) {
        // osgDB hands rows over from the bottom up, unless the picture says otherwise.
        const int from = image->getOrigin() == osg::Image::TOP_LEFT ? p.height - 1 - y : y;
        // One row at a time, with the source row found by data(), so padding between the image's
        // rows stays out of rgba. For a top-left picture 4 rows high, row 0 here comes from row 3
        // there.
        std::memcpy(p.rgba.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) * 4,
                    image->data(0, from), static_cast<std::size_t>(p.width) * 4);
    }
    return p;
}

} // namespace engine
