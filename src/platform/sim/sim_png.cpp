/*
 * Converts between the model's 32-bit 0xAARRGGBB pixels and PNG data through libpng's simplified
 * API. The save and encode functions look up a window or surface in the SimPlatform and pass its
 * pixels to a helper, which packs them to RGB and writes to a file or a string; decoding goes the
 * other way and keeps alpha. Builds without PADLY_HAVE_PNG get the same functions returning false,
 * so callers need no conditionals of their own.
 */
#include "platform/sim/sim_png.h"
#include "platform/sim/sim_bmp.h"

#if PADLY_HAVE_PNG
#include <png.h>
#endif

#include <cstdint>
#include <vector>

namespace padly {

namespace {

#if PADLY_HAVE_PNG
// The pixels as 8-bit RGB, with the image description libpng's simplified writer takes.
bool prepareRgb(const std::vector<std::uint32_t>& pixels, int width, int height, png_image& image,
                std::vector<std::uint8_t>& rgb)
{
    // Widening before the multiplication keeps the product out of int arithmetic. A vector longer
    // than the picture is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height)
        return false;
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        // The narrowing casts keep the low byte, so 0x80FF4020 becomes FF 40 20 and the alpha 0x80
        // is dropped.
        rgb[i * 3] = static_cast<std::uint8_t>(pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<std::uint8_t>(pixels[i]);
    }
    // Callers pass an uninitialised png_image; libpng needs its internal pointer null before the
    // first call.
    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    return true;
}

bool writeRgb(const std::vector<std::uint32_t>& pixels, int width, int height, const std::string& path)
{
    png_image image;
    std::vector<std::uint8_t> rgb;
    if (!prepareRgb(pixels, width, height, image, rgb))
        return false;
    // A row stride of 0 tells libpng the rows are tightly packed, as prepareRgb lays them out.
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

bool encodeRgb(const std::vector<std::uint32_t>& pixels, int width, int height, std::string& out)
{
    png_image image;
    std::vector<std::uint8_t> rgb;
    if (!prepareRgb(pixels, width, height, image, rgb))
        return false;
    // The first call gives the size, the second writes.
    png_alloc_size_t size = 0;
    bool ok = png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) != 0;
    if (ok) {
        out.resize(size);
        ok = png_image_write_to_memory(&image, &out[0], &size, 0, rgb.data(), 0, nullptr) != 0;
        // The second call sets size to the bytes really written, so the string is cut to exactly
        // the file's length.
        out.resize(size);
    }
    png_image_free(&image);
    return ok;
}
#else
bool writeRgb(const std::vector<std::uint32_t>&, int, int, const std::string&)
{
    return false;
}

bool encodeRgb(const std::vector<std::uint32_t>&, int, int, std::string&)
{
    return false;
}
#endif

} // namespace

bool decodePng(const std::string& bytes, SimImage& out)
{
#if PADLY_HAVE_PNG
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return false;
    // Only the header has been read here, so oversized pictures are turned away before the buffer
    // is allocated.
    if (image.width == 0 || image.height == 0 || image.width > MaxBitmapSide || image.height > MaxBitmapSide) {
        png_image_free(&image);
        return false;
    }
    // BGRA in memory is 0xAARRGGBB in a little-endian 32-bit word; spell the bytes out to stay portable.
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // A successful finish has already released libpng's read state. Until this point out is
    // untouched, so a failed decode leaves it as it was.
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.argb.resize(static_cast<std::size_t>(out.width) * out.height);
    for (std::size_t i = 0; i < out.argb.size(); ++i) {
        const std::uint8_t* p = &buffer[i * 4];
        // Bytes 20 40 FF 80 give 0x80FF4020.
        out.argb[i] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
                      static_cast<std::uint32_t>(p[1]) << 8 | p[0];
    }
    return true;
#else
    (void)bytes;
    (void)out;
    return false;
#endif
}

bool savePresentedPng(const SimPlatform& sim, WindowHandle window, const std::string& path)
{
    auto it = sim.windows.find(window);
    if (it == sim.windows.end())
        return false;
    // A presented size of zero is rejected in prepareRgb.
    return writeRgb(it->second.presented, it->second.presentedWidth, it->second.presentedHeight, path);
}

bool saveSurfacePng(const SimPlatform& sim, SurfaceHandle surface, const std::string& path)
{
    auto it = sim.surfaces.find(surface);
    if (it == sim.surfaces.end())
        return false;
    return writeRgb(it->second.pixels, it->second.width, it->second.height, path);
}

bool encodeSurfacePng(const SimPlatform& sim, SurfaceHandle surface, std::string& bytes)
{
    auto it = sim.surfaces.find(surface);
    if (it == sim.surfaces.end())
        return false;
    return encodeRgb(it->second.pixels, it->second.width, it->second.height, bytes);
}

} // namespace padly
