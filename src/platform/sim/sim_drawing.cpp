// The simulated platform's software drawing: 32-bit surfaces with the semantics of the GDI and GDI+ calls
// the logic makes. Pixels are 0x00RRGGBB; surfaces start white like a fresh memory DC after WHITENESS.
#include "platform/image_header.h"
#include "platform/sim/sim_bmp.h"
#include "platform/sim/sim_font.h"
#include "platform/sim/sim_platform.h"
#include "platform/sim/sim_png.h"

#include <algorithm>
#include <cstring>

namespace padly {

namespace {

std::uint32_t toPixel(Colour c)
{
    return static_cast<std::uint32_t>(red(c)) << 16 | static_cast<std::uint32_t>(green(c)) << 8 |
           static_cast<std::uint32_t>(blue(c));
}

// The plain skin the model falls back to when it has no skin picture: the built-in skin's base colour.
constexpr std::uint32_t PaleSkin = 0xF7F4F2;
constexpr const char* BuiltInSkinResource = "IDB_LEFTRIGHTZERO";
constexpr const char* BuiltInSkinFile = "res/skin.bmp";

// One axis of a scaled draw: for each target pixel, the two source pixels and the weight (0..256) of the
// second. Source positions are taken at pixel centres, clamped at the image's edges.
struct Taps {
    std::vector<int> first, second, weight;
};

Taps bilinearTaps(int targetLength, int sourceLength)
{
    Taps t;
    t.first.resize(targetLength);
    t.second.resize(targetLength);
    t.weight.resize(targetLength);
    for (int i = 0; i < targetLength; ++i) {
        // Position in 1/256 source pixels: (i + 0.5) * source / target - 0.5.
        long long pos = ((2LL * i + 1) * sourceLength * 256) / (2LL * targetLength) - 128;
        if (pos < 0)
            pos = 0;
        int index = static_cast<int>(pos >> 8);
        int frac = static_cast<int>(pos & 255);
        if (index >= sourceLength - 1) {
            index = sourceLength - 1;
            frac = 0;
        }
        t.first[i] = index;
        t.second[i] = std::min(index + 1, sourceLength - 1);
        t.weight[i] = frac;
    }
    return t;
}

} // namespace

SimSurface* SimPlatform::surface(SurfaceHandle handle)
{
    auto it = surfaces.find(handle);
    return it == surfaces.end() ? nullptr : &it->second;
}

void SimPlatform::acquireWindowDc(WindowHandle) {}
void SimPlatform::releaseWindowDc(WindowHandle) {}
void SimPlatform::startImaging() {}
void SimPlatform::stopImaging() {}

SurfaceHandle SimPlatform::createSurface(WindowHandle, int width, int height)
{
    SurfaceHandle h = nextHandle_++;
    SimSurface s;
    s.width = std::max(0, width);
    s.height = std::max(0, height);
    s.pixels.assign(static_cast<std::size_t>(s.width) * s.height, 0xFFFFFF);
    surfaces[h] = std::move(s);
    return h;
}

void SimPlatform::deleteSurface(SurfaceHandle handle)
{
    surfaces.erase(handle);
}

void SimPlatform::fillRect(SurfaceHandle handle, const Rect& rect, Colour colour)
{
    SimSurface* s = surface(handle);
    if (!s)
        return;
    const std::uint32_t p = toPixel(colour);
    const int x0 = std::max(0, rect.left), x1 = std::min(s->width, rect.right);
    for (int y = std::max(0, rect.top); y < std::min(s->height, rect.bottom); ++y)
        if (x0 < x1)
            std::fill_n(&s->pixels[static_cast<std::size_t>(y) * s->width + x0], x1 - x0, p);
}

void SimPlatform::bitBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source, int sourceX,
                         int sourceY, BlitOp op)
{
    SimSurface* t = surface(target);
    SimSurface* s = surface(source);
    if (!t || !s)
        return;
    // Clip the columns to the target once; outside the source bitmap a memory DC reads as black.
    const int i0 = std::max(0, -x), i1 = std::min(width, t->width - x);
    if (i0 >= i1)
        return;
    const int inSource0 = std::clamp(-sourceX, i0, i1), inSource1 = std::clamp(s->width - sourceX, inSource0, i1);
    for (int j = 0; j < height; ++j) {
        const int ty = y + j, sy = sourceY + j;
        if (ty < 0 || ty >= t->height)
            continue;
        std::uint32_t* d = &t->pixels[static_cast<std::size_t>(ty) * t->width + x];
        const bool rowInSource = sy >= 0 && sy < s->height;
        const std::uint32_t* src =
            rowInSource ? &s->pixels[static_cast<std::size_t>(sy) * s->width] + sourceX : nullptr;
        const int a = rowInSource ? inSource0 : i1, b = rowInSource ? inSource1 : i1;
        if (op == BlitOp::Copy) {
            std::fill(d + i0, d + a, 0u);
            std::copy(src ? src + a : nullptr, src ? src + b : nullptr, d + a);
            std::fill(d + b, d + i1, 0u);
        } else {
            for (int i = a; i < b; ++i)
                d[i] |= src[i];
        }
    }
}

void SimPlatform::setStretchModeColorOnColor(SurfaceHandle handle)
{
    if (SimSurface* s = surface(handle))
        s->colorOnColor = true;
}

void SimPlatform::stretchBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source,
                             int sourceX, int sourceY, int sourceWidth, int sourceHeight)
{
    SimSurface* t = surface(target);
    SimSurface* s = surface(source);
    if (!t || !s || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    // Nearest pixel (COLORONCOLOR): the source pixel whose span holds the target pixel's left/top edge.
    std::vector<int> sourceColumn(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i)
        sourceColumn[i] = sourceX + static_cast<int>(static_cast<long long>(i) * sourceWidth / width);
    const int i0 = std::max(0, -x), i1 = std::min(width, t->width - x);
    for (int j = 0; j < height; ++j) {
        const int ty = y + j;
        if (ty < 0 || ty >= t->height)
            continue;
        const int sy = sourceY + static_cast<int>(static_cast<long long>(j) * sourceHeight / height);
        const bool rowInSource = sy >= 0 && sy < s->height;
        std::uint32_t* d = &t->pixels[static_cast<std::size_t>(ty) * t->width + x];
        const std::uint32_t* src = rowInSource ? &s->pixels[static_cast<std::size_t>(sy) * s->width] : nullptr;
        for (int i = i0; i < i1; ++i) {
            const int sx = sourceColumn[i];
            d[i] = (src && sx >= 0 && sx < s->width) ? src[sx] : 0;
        }
    }
}

SurfaceHandle SimPlatform::loadBitmapFile(const std::string& path, WindowHandle compatibleWith, int& width, int& height)
{
    width = height = 0;
    std::string bytes;
    SimImage picture;
    if (!readFile(path, bytes) || declaresOversizedImage(bytes.substr(0, ImageHeaderBytes)) ||
        !decodeBmp(bytes, picture))
        return 0;
    SurfaceHandle h = createSurface(compatibleWith, picture.width, picture.height);
    SimSurface& s = surfaces[h];
    for (std::size_t i = 0; i < s.pixels.size(); ++i)
        s.pixels[i] = picture.argb[i] & 0xFFFFFF;
    width = picture.width;
    height = picture.height;
    return h;
}

SurfaceHandle SimPlatform::loadBitmapResource(const char* name, WindowHandle compatibleWith, int& width, int& height)
{
    width = height = 0;
    if (!name || std::strcmp(name, BuiltInSkinResource) != 0)
        return 0;
    // The program's resource is res/skin.bmp; the model finds it below its root, or uses a picture a test
    // put in builtInSkin, or else a plain pale skin of the resource's size.
    if (builtInSkin.width <= 0 || builtInSkin.height <= 0) {
        SurfaceHandle fromFile = loadBitmapFile(BuiltInSkinFile, compatibleWith, width, height);
        if (fromFile)
            return fromFile;
    }
    const bool havePicture =
        builtInSkin.width > 0 && builtInSkin.height > 0 &&
        builtInSkin.argb.size() >= static_cast<std::size_t>(builtInSkin.width) * builtInSkin.height;
    width = havePicture ? builtInSkin.width : 440;
    height = havePicture ? builtInSkin.height : 250;
    SurfaceHandle h = createSurface(compatibleWith, width, height);
    SimSurface& s = surfaces[h];
    for (std::size_t i = 0; i < s.pixels.size(); ++i)
        s.pixels[i] = havePicture ? (builtInSkin.argb[i] & 0xFFFFFF) : PaleSkin;
    return h;
}

ImageHandle SimPlatform::loadImage(const std::string& path)
{
    std::string bytes;
    SimImage image;
    if (!readFile(path, bytes) || declaresOversizedImage(bytes.substr(0, ImageHeaderBytes)) || !decodePng(bytes, image))
        return 0;
    ImageHandle h = nextHandle_++;
    images[h] = std::move(image);
    return h;
}

void SimPlatform::disposeImage(ImageHandle image)
{
    images.erase(image);
}

// Scaled drawing as GDI+ does by default: bilinear sampling at pixel centres (edges clamped), then the
// image's alpha blended over the surface. An opaque source pixel replaces the surface pixel exactly, so the
// overlays' pure black stays pure black and keeps its colour-key transparency.
//
// Channels are worked two at a time in 32-bit words (red and blue, alpha and green), 8 bits apart.
namespace {

constexpr std::uint32_t LowPair = 0x00FF00FF;

// x * a / 255 for both channels of a pair, rounded.
inline std::uint32_t scalePair(std::uint32_t pair, std::uint32_t a)
{
    std::uint32_t t = pair * a + 0x00800080;
    return ((t + ((t >> 8) & LowPair)) >> 8) & LowPair;
}

inline std::uint32_t premultiply(std::uint32_t argb)
{
    const std::uint32_t a = argb >> 24;
    if (a == 255)
        return argb;
    return a << 24 | scalePair(argb & LowPair, a) | scalePair((argb >> 8) & 0xFF, a) << 8;
}

// Mix of two pixels, weight w (0..256) for the second, per channel rounded.
inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t w)
{
    const std::uint32_t rb = ((p & LowPair) * (256 - w) + (q & LowPair) * w + 0x00800080) >> 8 & LowPair;
    const std::uint32_t ag = (((p >> 8) & LowPair) * (256 - w) + ((q >> 8) & LowPair) * w + 0x00800080) >> 8 & LowPair;
    return ag << 8 | rb;
}

} // namespace

void SimPlatform::drawImage(SurfaceHandle target, ImageHandle image, int x, int y, int width, int height)
{
    SimSurface* t = surface(target);
    auto it = images.find(image);
    if (!t || it == images.end() || width <= 0 || height <= 0)
        return;
    const SimImage& img = it->second;
    if (img.width <= 0 || img.height <= 0 || img.argb.size() < static_cast<std::size_t>(img.width) * img.height)
        return;
    const int i0 = std::max(0, -x), i1 = std::min(width, t->width - x);
    const int j0 = std::max(0, -y), j1 = std::min(height, t->height - y);
    if (i0 >= i1 || j0 >= j1)
        return;
    const Taps cols = bilinearTaps(width, img.width);
    const Taps rows = bilinearTaps(height, img.height);

    for (int j = j0; j < j1; ++j) {
        const std::uint32_t* rowA = &img.argb[static_cast<std::size_t>(rows.first[j]) * img.width];
        const std::uint32_t* rowB = &img.argb[static_cast<std::size_t>(rows.second[j]) * img.width];
        const std::uint32_t wy = static_cast<std::uint32_t>(rows.weight[j]);
        std::uint32_t* d = &t->pixels[static_cast<std::size_t>(y + j) * t->width];
        for (int i = i0; i < i1; ++i) {
            const std::uint32_t wx = static_cast<std::uint32_t>(cols.weight[i]);
            std::uint32_t src = premultiply(rowA[cols.first[i]]);
            // Whole-pixel steps (scales of 1/2, 1/3, ...) often land on source pixels: no mixing needed.
            if (wx)
                src = mix(src, premultiply(rowA[cols.second[i]]), wx);
            if (wy) {
                std::uint32_t below = premultiply(rowB[cols.first[i]]);
                if (wx)
                    below = mix(below, premultiply(rowB[cols.second[i]]), wx);
                src = mix(src, below, wy);
            }
            const std::uint32_t a = src >> 24;
            if (a == 0)
                continue;
            std::uint32_t& out = d[x + i];
            if (a == 255) {
                out = src & 0xFFFFFF;
                continue;
            }
            const std::uint32_t keep = 255 - a;
            out = ((src & 0xFFFFFF) + (scalePair(out & LowPair, keep) | scalePair((out >> 8) & 0xFF, keep) << 8)) &
                  0xFFFFFF;
        }
    }
}

// Rectangle() with a solid pen: the brush fills the inside and a pen wider than one pixel is centred on the
// outline, so a width-5 pen reaches 2 pixels outside [left, right) x [top, bottom) on every side.
void SimPlatform::drawRectangle(SurfaceHandle target, const Rect& rect, Colour pen, int penWidth, Colour brush)
{
    const int width = std::max(1, penWidth);
    const int grow = width / 2;
    const int inner = width - grow; // pen pixels on and inside the outline
    fillRect(target, Rect{rect.left + inner, rect.top + inner, rect.right - inner, rect.bottom - inner}, brush);
    const Rect outer{rect.left - grow, rect.top - grow, rect.right - 1 + inner, rect.bottom - 1 + inner};
    fillRect(target, Rect{outer.left, outer.top, outer.right, rect.top + inner}, pen);
    fillRect(target, Rect{outer.left, rect.bottom - 1 - grow, outer.right, outer.bottom}, pen);
    fillRect(target, Rect{outer.left, outer.top, rect.left + inner, outer.bottom}, pen);
    fillRect(target, Rect{rect.right - 1 - grow, outer.top, outer.right, outer.bottom}, pen);
}

FontHandle SimPlatform::createFont(int height, const std::string& face)
{
    act("CreateFont height=" + std::to_string(height) + " face=" + face);
    FontHandle h = nextHandle_++;
    fontHeights[h] = height;
    return h;
}

void SimPlatform::deleteFont(FontHandle font)
{
    fontHeights.erase(font);
}

// Text is kept as text (the model has no fonts); the rectangle gets a box of the background colour, as
// the opaque background of a line that fills its cell.
void SimPlatform::drawText(SurfaceHandle target, const std::string& text, const Rect& rect, FontHandle,
                           Colour textColour, Colour backgroundColour)
{
    SimSurface* s = surface(target);
    if (!s)
        return;
    s->texts.emplace_back(text, rect);
    fillRect(target, rect, backgroundColour);
    (void)textColour;
}

void SimPlatform::present(WindowHandle window, SurfaceHandle handle, int width, int height)
{
    auto it = windows.find(window);
    SimSurface* s = surface(handle);
    if (it == windows.end() || !s)
        return;
    SimWindow& w = it->second;
    ++w.presentCount;
    w.presentedWidth = std::max(0, width);
    w.presentedHeight = std::max(0, height);
    w.presented.assign(static_cast<std::size_t>(w.presentedWidth) * w.presentedHeight, 0);
    const int rowsCopied = std::min(w.presentedHeight, s->height);
    const int columnsCopied = std::min(w.presentedWidth, s->width);
    for (int y = 0; y < rowsCopied && columnsCopied > 0; ++y)
        std::copy_n(&s->pixels[static_cast<std::size_t>(y) * s->width], columnsCopied,
                    &w.presented[static_cast<std::size_t>(y) * w.presentedWidth]);
}

void SimPlatform::presentArea(WindowHandle window, SurfaceHandle handle, const Rect& area)
{
    auto it = windows.find(window);
    SimSurface* s = surface(handle);
    if (it == windows.end() || !s)
        return;
    SimWindow& w = it->second;
    ++w.areaPresentCount;
    w.lastPresentedArea = area;
    // Only into what the window already shows: the pixels the last whole presentation gave it.
    const int x0 = std::max(0, area.left), y0 = std::max(0, area.top);
    const int x1 = std::min({area.right, w.presentedWidth, s->width});
    const int y1 = std::min({area.bottom, w.presentedHeight, s->height});
    for (int y = y0; y < y1 && x0 < x1; ++y)
        std::copy_n(&s->pixels[static_cast<std::size_t>(y) * s->width + x0], x1 - x0,
                    &w.presented[static_cast<std::size_t>(y) * w.presentedWidth + x0]);
}

FontHandle SimPlatform::createLabelFont(int height, const std::string& face)
{
    act("CreateLabelFont height=" + std::to_string(height) + " face=" + face);
    FontHandle h = nextHandle_++;
    fontHeights[h] = height;
    return h;
}

int SimPlatform::measureTextWidth(const std::string& text, FontHandle font)
{
    auto it = fontHeights.find(font);
    return it == fontHeights.end() ? 0 : simTextWidth(text, it->second);
}

// Real glyph pixels from the model's bitmap font, so that a test can find the text and its edge.
void SimPlatform::drawOutlinedText(SurfaceHandle target, const std::string& text, const Rect& rect, FontHandle font,
                                   Colour textColour, Colour edgeColour, int edgeWidth)
{
    SimSurface* s = surface(target);
    auto it = fontHeights.find(font);
    if (!s || it == fontHeights.end())
        return;
    s->texts.emplace_back(text, rect);
    const int height = it->second;
    const int x = rect.left + (rect.right - rect.left - simTextWidth(text, height)) / 2;
    const int y = rect.top + (rect.bottom - rect.top - simCapHeight(height)) / 2;
    const int e = std::max(0, edgeWidth);
    for (int dy = -e; dy <= e; ++dy)
        for (int dx = -e; dx <= e; ++dx)
            if (dx || dy)
                simDrawText(s->pixels, s->width, s->height, text, x + dx, y + dy, height, toPixel(edgeColour));
    simDrawText(s->pixels, s->width, s->height, text, x, y, height, toPixel(textColour));
}

} // namespace padly
