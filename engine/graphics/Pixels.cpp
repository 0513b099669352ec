/*
 * Reads and writes colours as content lists, and loads PNG files into rows of Color32 ordered from
 * the bottom up. Both readers report failure in words, the colour through the content context and
 * the picture through the fault string. The colour reader changes its output only on success,
 * while the picture loader returns nothing on failure.
 */
#include "engine/graphics/Pixels.h"

#include "engine/core/ContentError.h"
#include "engine/reflect/ContentJson.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace engine {

// libpng writes straight into the pixel list.
static_assert(sizeof(Color32) == 4);

bool FieldValue<Color32>::read(Color32& out, const ContentValue& v, ContentContext& context) {
    if (!v.isList() || (v.size() != 3 && v.size() != 4)) {
        context.fail("expected a colour as [r, g, b] or [r, g, b, a] of 0 to 255, got " + v.kind());
        return false;
    }
    // Alpha starts at 255, so a list of three channels gives an opaque colour.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
        ListContext element(context, i);
        // The read stands before the && so that a bad channel does not stop the later ones from
        // being checked and reported.
        ok = FieldValue<std::uint8_t>::read(channels[i], v[i], element) && ok;
    }
    if (ok) {
        out = {channels[0], channels[1], channels[2], channels[3]};
    }
    return ok;
}

void FieldValue<Color32>::write(const Color32& v, ContentWriter out) {
    out.setList();
    for (const std::uint8_t c : {v.r, v.g, v.b, v.a}) {
        FieldValue<int>::write(c, out.append());
    }
}

std::optional<Pixels> Pixels::readPng(const std::filesystem::path& file, std::string& fault) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                             &std::fclose);
    if (!in) {
        fault = shownPath(file) + ": the picture cannot be opened";
        return std::nullopt;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&image, in.get())) {
        fault = shownPath(file) + ": not a readable PNG (" + image.message + ")";
        return std::nullopt;
    }
    // Asks libpng to convert to four 8-bit channels in the order of Color32's members, which lets
    // it fill the vector directly.
    image.format = PNG_FORMAT_RGBA;
    Pixels out(static_cast<int>(image.width), static_cast<int>(image.height));
    // A negative row stride hands the rows over from the bottom up.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (out.empty() ||
        !png_image_finish_read(&image, nullptr, out.pixels.data(), stride, nullptr)) {
        fault = shownPath(file) + ": not a readable PNG (" + image.message + ")";
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

} // namespace engine
