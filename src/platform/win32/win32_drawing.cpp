// Drawing: window contexts, off-screen surfaces (a memory DC owning its bitmap), GDI copies, PNG images
// (decoded and scaled by the program itself into bitmaps that AlphaBlend copies), the menu font and text.
#include "platform/win32/win32_platform.h"

#include "platform/image_header.h"
#include "platform/image_scale.h"
#include "platform/png_decode.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_text.h"

#include <cstdio>

namespace padly {

using win32::hwnd;
using win32::widen;

HDC Win32Platform::compatibleDc(WindowHandle window, bool& temporary) const
{
    auto kept = windowDcs_.find(hwnd(window));
    if (kept != windowDcs_.end()) {
        temporary = false;
        return kept->second;
    }
    temporary = true;
    return GetDC(hwnd(window));
}

const Win32Platform::Surface* Win32Platform::findSurface(SurfaceHandle surface) const
{
    auto found = surfaces_.find(surface);
    return found == surfaces_.end() ? nullptr : &found->second;
}

HDC Win32Platform::surfaceDc(SurfaceHandle surface) const
{
    const Surface* s = findSurface(surface);
    return s ? s->dc : nullptr;
}

void Win32Platform::acquireWindowDc(WindowHandle window)
{
    if (windowDcs_.count(hwnd(window)))
        return;
    HDC dc = GetDC(hwnd(window));
    if (dc)
        windowDcs_[hwnd(window)] = dc;
}

void Win32Platform::releaseWindowDc(WindowHandle window)
{
    auto kept = windowDcs_.find(hwnd(window));
    if (kept == windowDcs_.end())
        return;
    ReleaseDC(kept->first, kept->second);
    windowDcs_.erase(kept);
}

// The images are decoded by the program's own reader: there is no imaging library to start.
void Win32Platform::startImaging() {}

void Win32Platform::stopImaging()
{
    images_.clear();
    for (auto& [id, scaled] : scaledImages_)
        releaseScaled(scaled);
    scaledImages_.clear();
}

SurfaceHandle Win32Platform::createSurface(WindowHandle compatibleWith, int width, int height)
{
    bool temporary = false;
    HDC reference = compatibleDc(compatibleWith, temporary);
    Surface surface;
    surface.dc = CreateCompatibleDC(reference);
    surface.bitmap = CreateCompatibleBitmap(reference, width, height);
    if (temporary)
        ReleaseDC(hwnd(compatibleWith), reference);
    if (!surface.dc || !surface.bitmap) {
        if (surface.bitmap)
            DeleteObject(surface.bitmap);
        if (surface.dc)
            DeleteDC(surface.dc);
        return 0;
    }
    surface.previousBitmap = SelectObject(surface.dc, surface.bitmap);
    PatBlt(surface.dc, 0, 0, width, height, WHITENESS);
    SurfaceHandle id = nextHandle_++;
    surfaces_[id] = surface;
    return id;
}

SurfaceHandle Win32Platform::adoptBitmap(HBITMAP bitmap, WindowHandle compatibleWith, int& width, int& height)
{
    width = 0;
    height = 0;
    if (!bitmap)
        return 0;
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof info, &info)) {
        DeleteObject(bitmap);
        return 0;
    }
    bool temporary = false;
    HDC reference = compatibleDc(compatibleWith, temporary);
    Surface surface;
    surface.dc = CreateCompatibleDC(reference);
    if (temporary)
        ReleaseDC(hwnd(compatibleWith), reference);
    if (!surface.dc) {
        DeleteObject(bitmap);
        return 0;
    }
    surface.bitmap = bitmap;
    surface.previousBitmap = SelectObject(surface.dc, bitmap);
    width = info.bmWidth;
    height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    SurfaceHandle id = nextHandle_++;
    surfaces_[id] = surface;
    return id;
}

namespace {

// The system decodes a picture whole, whatever its size: the file's own header is read first.
bool oversizedImageFile(const std::wstring& path)
{
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return false;
    std::string head(ImageHeaderBytes, '\0');
    head.resize(std::fread(&head[0], 1, head.size(), file));
    std::fclose(file);
    return declaresOversizedImage(head);
}

} // namespace

SurfaceHandle Win32Platform::loadBitmapFile(const std::string& path, WindowHandle compatibleWith, int& width,
                                            int& height)
{
    width = height = 0;
    const std::wstring file = localPath(path);
    if (oversizedImageFile(file))
        return 0;
    HANDLE loaded = LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    return adoptBitmap(static_cast<HBITMAP>(loaded), compatibleWith, width, height);
}

SurfaceHandle Win32Platform::loadBitmapResource(const char* name, WindowHandle compatibleWith, int& width, int& height)
{
    std::wstring wideName = widen(name ? name : "");
    // The built-in skin as a DIB section: it lives only while its two parts are cut from it, and under Wine a
    // DIB section's pages go back to the system when it is deleted, where a device bitmap's come from the C
    // library's heap, which keeps freed blocks of this size (0.4 MB less after start, measured). The pads' and
    // the menu's surfaces stay device bitmaps: made DIB sections too, they left the heap 1.3 to 3.6 MB larger
    // after a menu session.
    HANDLE loaded = LoadImageW(instance_, wideName.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    return adoptBitmap(static_cast<HBITMAP>(loaded), compatibleWith, width, height);
}

void Win32Platform::deleteSurface(SurfaceHandle surface)
{
    auto found = surfaces_.find(surface);
    if (found == surfaces_.end())
        return;
    SelectObject(found->second.dc, found->second.previousBitmap);
    DeleteObject(found->second.bitmap);
    DeleteDC(found->second.dc);
    surfaces_.erase(found);
}

void Win32Platform::fillRect(SurfaceHandle surface, const Rect& rect, Colour colour)
{
    const Surface* s = findSurface(surface);
    if (!s)
        return;
    RECT r{rect.left, rect.top, rect.right, rect.bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(s->dc, &r, brush);
    DeleteObject(brush);
}

void Win32Platform::bitBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source, int sourceX,
                           int sourceY, BlitOp op)
{
    const Surface* t = findSurface(target);
    const Surface* s = findSurface(source);
    if (!t || !s)
        return;
    BitBlt(t->dc, x, y, width, height, s->dc, sourceX, sourceY, op == BlitOp::Paint ? SRCPAINT : SRCCOPY);
}

void Win32Platform::setStretchModeColorOnColor(SurfaceHandle surface)
{
    if (const Surface* s = findSurface(surface))
        SetStretchBltMode(s->dc, COLORONCOLOR);
}

void Win32Platform::stretchBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source,
                               int sourceX, int sourceY, int sourceWidth, int sourceHeight)
{
    const Surface* t = findSurface(target);
    const Surface* s = findSurface(source);
    if (!t || !s)
        return;
    StretchBlt(t->dc, x, y, width, height, s->dc, sourceX, sourceY, sourceWidth, sourceHeight, SRCCOPY);
}

ImageHandle Win32Platform::loadImage(const std::string& path)
{
    if (oversizedImageFile(localPath(path)))
        return 0;
    std::string bytes;
    if (!readFile(path, bytes) || bytes.size() > 0x7FFFFFFF)
        return 0;
    // What does not decode is refused here as far as the chunks tell (decoding the pictures at start-up would
    // cost more than the rest of it); the pixels are made when the image is scaled, and data that does not
    // inflate then leaves the image undrawn.
    if (!pngChunksSound(bytes))
        return 0;
    ImageHandle id = nextHandle_++;
    images_[id] = std::move(bytes);
    return id;
}

void Win32Platform::disposeImage(ImageHandle image)
{
    auto found = images_.find(image);
    if (found == images_.end())
        return;
    images_.erase(found);
    auto scaled = scaledImages_.find(image);
    if (scaled != scaledImages_.end()) {
        releaseScaled(scaled->second);
        scaledImages_.erase(scaled);
    }
}

void Win32Platform::releaseScaled(ScaledImage& scaled)
{
    if (scaled.dc && scaled.previousBitmap)
        SelectObject(scaled.dc, scaled.previousBitmap);
    if (scaled.bitmap)
        DeleteObject(scaled.bitmap);
    if (scaled.dc)
        DeleteDC(scaled.dc);
    scaled = ScaledImage{};
}

const Win32Platform::ScaledImage* Win32Platform::scaledImage(ImageHandle image, int width, int height)
{
    auto found = images_.find(image);
    if (found == images_.end())
        return nullptr;
    ScaledImage& scaled = scaledImages_[image];
    if (scaled.dc && scaled.width == width && scaled.height == height)
        return &scaled;
    // Each image is drawn at one size until the pads are resized: it is decoded and scaled once into a
    // premultiplied bitmap that AlphaBlend copies, and only the file's bytes are kept beside it.
    if (scaled.undecodable)
        return nullptr;
    releaseScaled(scaled);
    DecodedImage decoded;
    if (width > MaxScaledSide || height > MaxScaledSide)
        return nullptr;
    if (!decodePngImage(found->second, decoded)) {
        scaled.undecodable = true; // never tried again at each composition
        return nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows, as the scaler writes them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    scaled.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    scaled.dc = CreateCompatibleDC(nullptr);
    // 0xAARRGGBB words are the B, G, R, A bytes of a 32-bit DIB's pixels.
    if (!scaled.bitmap || !scaled.dc || !bits ||
        !scaleImage(decoded, width, height, static_cast<std::uint32_t*>(bits))) {
        releaseScaled(scaled);
        return nullptr;
    }
    scaled.previousBitmap = SelectObject(scaled.dc, scaled.bitmap);
    scaled.width = width;
    scaled.height = height;
    return &scaled;
}

void Win32Platform::drawImage(SurfaceHandle target, ImageHandle image, int x, int y, int width, int height)
{
    const Surface* t = findSurface(target);
    if (!t || width <= 0 || height <= 0)
        return;
    const ScaledImage* scaled = scaledImage(image, width, height);
    if (!scaled)
        return;
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // gdi32's own: msimg32's AlphaBlend only forwards to it, and the program maps one library less.
    GdiAlphaBlend(t->dc, x, y, width, height, scaled->dc, 0, 0, width, height, blend);
}

void Win32Platform::forgetScaledImage(ImageHandle image)
{
    auto scaled = scaledImages_.find(image);
    if (scaled == scaledImages_.end())
        return;
    releaseScaled(scaled->second);
    scaledImages_.erase(scaled);
}

void Win32Platform::drawRectangle(SurfaceHandle target, const Rect& rect, Colour pen, int penWidth, Colour brush)
{
    const Surface* t = findSurface(target);
    if (!t)
        return;
    HPEN solidPen = CreatePen(PS_SOLID, penWidth, pen);
    HBRUSH solidBrush = CreateSolidBrush(brush);
    HGDIOBJ oldPen = SelectObject(t->dc, solidPen);
    HGDIOBJ oldBrush = SelectObject(t->dc, solidBrush);
    Rectangle(t->dc, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(t->dc, oldBrush);
    SelectObject(t->dc, oldPen);
    DeleteObject(solidBrush);
    DeleteObject(solidPen);
}

FontHandle Win32Platform::createFont(int height, const std::string& face)
{
    HFONT font = CreateFontW(height, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, widen(face).c_str());
    return reinterpret_cast<FontHandle>(font);
}

void Win32Platform::deleteFont(FontHandle font)
{
    if (font)
        DeleteObject(reinterpret_cast<HFONT>(font));
}

void Win32Platform::drawText(SurfaceHandle target, const std::string& text, const Rect& rect, FontHandle font,
                             Colour textColour, Colour backgroundColour)
{
    const Surface* t = findSurface(target);
    if (!t)
        return;
    HGDIOBJ oldFont = font ? SelectObject(t->dc, reinterpret_cast<HFONT>(font)) : nullptr;
    SetTextColor(t->dc, textColour);
    SetBkColor(t->dc, backgroundColour);
    SetBkMode(t->dc, OPAQUE);
    RECT r{rect.left, rect.top, rect.right, rect.bottom};
    std::wstring wide = widen(text);
    DrawTextW(t->dc, wide.c_str(), static_cast<int>(wide.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    if (oldFont)
        SelectObject(t->dc, oldFont);
}

void Win32Platform::present(WindowHandle window, SurfaceHandle surface, int width, int height)
{
    presentArea(window, surface, Rect{0, 0, width, height});
}

void Win32Platform::presentArea(WindowHandle window, SurfaceHandle surface, const Rect& area)
{
    const Surface* s = findSurface(surface);
    if (!s)
        return;
    bool temporary = false;
    HDC dc = compatibleDc(window, temporary);
    if (!dc)
        return;
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, s->dc, area.left, area.top,
           SRCCOPY);
    if (temporary)
        ReleaseDC(hwnd(window), dc);
}

FontHandle Win32Platform::createLabelFont(int height, const std::string& face)
{
    // A negative height asks for the character height; grey antialiasing only mixes the text's colour with
    // what is under it, so no pixel comes out darker than the darker of the two.
    HFONT font = CreateFontW(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, widen(face).c_str());
    return reinterpret_cast<FontHandle>(font);
}

int Win32Platform::measureTextWidth(const std::string& text, FontHandle font)
{
    HDC dc = GetDC(nullptr);
    if (!dc)
        return 0;
    HGDIOBJ oldFont = font ? SelectObject(dc, reinterpret_cast<HFONT>(font)) : nullptr;
    std::wstring wide = widen(text);
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    if (oldFont)
        SelectObject(dc, oldFont);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

void Win32Platform::drawOutlinedText(SurfaceHandle target, const std::string& text, const Rect& rect, FontHandle font,
                                     Colour textColour, Colour edgeColour, int edgeWidth)
{
    const Surface* t = findSurface(target);
    if (!t)
        return;
    HGDIOBJ oldFont = font ? SelectObject(t->dc, reinterpret_cast<HFONT>(font)) : nullptr;
    const int oldMode = SetBkMode(t->dc, TRANSPARENT);
    std::wstring wide = widen(text);
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOCLIP;
    auto draw = [&](int dx, int dy) {
        RECT r{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
        DrawTextW(t->dc, wide.c_str(), static_cast<int>(wide.size()), &r, format);
    };
    SetTextColor(t->dc, edgeColour);
    for (int dy = -edgeWidth; dy <= edgeWidth; ++dy)
        for (int dx = -edgeWidth; dx <= edgeWidth; ++dx)
            if (dx || dy)
                draw(dx, dy);
    SetTextColor(t->dc, textColour);
    draw(0, 0);
    SetBkMode(t->dc, oldMode);
    if (oldFont)
        SelectObject(t->dc, oldFont);
}

} // namespace padly
