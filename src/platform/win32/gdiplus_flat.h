// The few functions of the GDI+ flat API the backend uses, declared as the platform documents them, so that
// the C++ wrapper classes (and their min/max macros) stay out of the build.
#pragma once

#include <windows.h>

#include <objidl.h> // IStream; needs windows.h first

namespace padly::win32 {

struct GpImage;
struct GpGraphics;
using GpBitmap = GpImage;
using GpStatus = int;
constexpr GpStatus GpOk = 0;
constexpr INT PixelFormat32bppPARGB = 0x000E200B;

struct GdiplusStartupInput {
    UINT32 GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

extern "C" {
GpStatus WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
void WINAPI GdiplusShutdown(ULONG_PTR token);
GpStatus WINAPI GdipLoadImageFromFile(const WCHAR* filename, GpImage** image);
GpStatus WINAPI GdipLoadImageFromStream(IStream* stream, GpImage** image);
GpStatus WINAPI GdipDisposeImage(GpImage* image);
GpStatus WINAPI GdipCreateFromHDC(HDC dc, GpGraphics** graphics);
GpStatus WINAPI GdipDeleteGraphics(GpGraphics* graphics);
GpStatus WINAPI GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height);
GpStatus WINAPI GdipCreateBitmapFromScan0(INT width, INT height, INT stride, INT format, BYTE* scan0,
                                          GpBitmap** bitmap);
GpStatus WINAPI GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
}

} // namespace padly::win32
