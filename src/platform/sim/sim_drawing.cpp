// The simulated platform's software drawing: 32-bit surfaces with the semantics of the GDI calls the
// logic makes. (PNG and BMP decoding come with the renderer's work.)
#include "platform/sim/sim_platform.h"

#include <algorithm>

namespace padly {

namespace {

std::uint32_t toPixel(Colour c)
{
    return static_cast<std::uint32_t>(red(c)) << 16 | static_cast<std::uint32_t>(green(c)) << 8 |
           static_cast<std::uint32_t>(blue(c));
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

void SimPlatform::deleteSurface(SurfaceHandle handle) { surfaces.erase(handle); }

void SimPlatform::fillRect(SurfaceHandle handle, const Rect& rect, Colour colour)
{
    SimSurface* s = surface(handle);
    if (!s)
        return;
    for (int y = std::max(0, rect.top); y < std::min(s->height, rect.bottom); ++y)
        for (int x = std::max(0, rect.left); x < std::min(s->width, rect.right); ++x)
            s->pixels[static_cast<std::size_t>(y) * s->width + x] = toPixel(colour);
}

void SimPlatform::bitBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source,
                         int sourceX, int sourceY, BlitOp op)
{
    SimSurface* t = surface(target);
    SimSurface* s = surface(source);
    if (!t || !s)
        return;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            int tx = x + i, ty = y + j, sx = sourceX + i, sy = sourceY + j;
            if (tx < 0 || ty < 0 || tx >= t->width || ty >= t->height)
                continue;
            // Outside the source bitmap a memory DC reads as black.
            std::uint32_t p = (sx < 0 || sy < 0 || sx >= s->width || sy >= s->height)
                                  ? 0
                                  : s->pixels[static_cast<std::size_t>(sy) * s->width + sx];
            std::uint32_t& d = t->pixels[static_cast<std::size_t>(ty) * t->width + tx];
            d = op == BlitOp::Paint ? (d | p) : p;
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
    if (!t || !s || width == 0 || height == 0)
        return;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            int tx = x + i, ty = y + j;
            if (tx < 0 || ty < 0 || tx >= t->width || ty >= t->height)
                continue;
            // Nearest pixel: the source pixel whose span holds the target pixel's left/top edge.
            int sx = sourceX + static_cast<int>(static_cast<long long>(i) * sourceWidth / width);
            int sy = sourceY + static_cast<int>(static_cast<long long>(j) * sourceHeight / height);
            std::uint32_t p = (sx < 0 || sy < 0 || sx >= s->width || sy >= s->height)
                                  ? 0
                                  : s->pixels[static_cast<std::size_t>(sy) * s->width + sx];
            t->pixels[static_cast<std::size_t>(ty) * t->width + tx] = p;
        }
}

SurfaceHandle SimPlatform::loadBitmapFile(const std::string&, WindowHandle, int& width, int& height)
{
    width = height = 0;
    return 0;
}

SurfaceHandle SimPlatform::loadBitmapResource(const char*, WindowHandle compatibleWith, int& width, int& height)
{
    width = builtInSkin.width > 0 ? builtInSkin.width : 440;
    height = builtInSkin.height > 0 ? builtInSkin.height : 250;
    SurfaceHandle h = createSurface(compatibleWith, width, height);
    SimSurface& s = surfaces[h];
    for (std::size_t i = 0; i < s.pixels.size(); ++i)
        s.pixels[i] = builtInSkin.argb.empty() ? 0xF7F4F2 : (builtInSkin.argb[i] & 0xFFFFFF);
    return h;
}

ImageHandle SimPlatform::loadImage(const std::string&) { return 0; }

void SimPlatform::disposeImage(ImageHandle image) { images.erase(image); }

void SimPlatform::drawImage(SurfaceHandle, ImageHandle, int, int, int, int) {}

void SimPlatform::drawRectangle(SurfaceHandle target, const Rect& rect, Colour pen, int penWidth, Colour brush)
{
    // The pen is centred on the outline; a filled rectangle with a pen of the brush's colour is one area.
    int grow = penWidth / 2;
    fillRect(target, Rect{rect.left + grow, rect.top + grow, rect.right - grow, rect.bottom - grow}, brush);
    Rect outer{rect.left - grow, rect.top - grow, rect.right + (penWidth - grow) - 1, rect.bottom + (penWidth - grow) - 1};
    fillRect(target, Rect{outer.left, outer.top, outer.right, rect.top + (penWidth - grow)}, pen);
    fillRect(target, Rect{outer.left, rect.bottom - grow - 1, outer.right, outer.bottom}, pen);
    fillRect(target, Rect{outer.left, outer.top, rect.left + (penWidth - grow), outer.bottom}, pen);
    fillRect(target, Rect{rect.right - grow - 1, outer.top, outer.right, outer.bottom}, pen);
}

FontHandle SimPlatform::createFont(int height, const std::string& face)
{
    act("CreateFont height=" + std::to_string(height) + " face=" + face);
    FontHandle h = nextHandle_++;
    fontHeights[h] = height;
    return h;
}

void SimPlatform::deleteFont(FontHandle font) { fontHeights.erase(font); }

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
    w.presentedWidth = width;
    w.presentedHeight = height;
    w.presented.assign(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height), 0);
    for (int y = 0; y < height && y < s->height; ++y)
        for (int x = 0; x < width && x < s->width; ++x)
            w.presented[static_cast<std::size_t>(y) * width + x] = s->pixels[static_cast<std::size_t>(y) * s->width + x];
}

} // namespace padly
