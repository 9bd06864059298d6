// Skins: the built-in skin and the .bmp files of sys/skin, each cut into the backgrounds of both pads.
#include "render/skins.h"

#include "platform/file_list.h"
#include "platform/platform.h"
#include "render/render_view.h"

namespace padly {

namespace {

constexpr const char* SkinFolder = "sys/skin";
constexpr const char* BuiltInSkinResource = "IDB_LEFTRIGHTZERO";
// Larger pictures are not skins we take: the cut parts would be enormous surfaces.
constexpr int MaxSkinSide = 8192;

struct LoadedSkin {
    SurfaceHandle surface = 0;
    int width = 0, height = 0, leftWidth = 0, rightWidth = 0;
};

LoadedSkin builtInSkin(const RenderView& v)
{
    LoadedSkin skin;
    int width = 0, height = 0;
    skin.surface = v.drawing.loadBitmapResource(BuiltInSkinResource, v.leftPadWindow, width, height);
    // The resource is ours and always 440 x 250: a 200-column left part and a 240-column right part.
    skin.width = 440;
    skin.height = 250;
    skin.leftWidth = 200;
    skin.rightWidth = 240;
    return skin;
}

// A skin file, or nothing when it cannot be read as a bitmap of a usable size.
LoadedSkin fileSkin(const RenderView& v, const std::string& path)
{
    LoadedSkin skin;
    int width = 0, height = 0;
    SurfaceHandle surface = v.drawing.loadBitmapFile(path, v.leftPadWindow, width, height);
    // Parts keep the pads' proportions: 4 : 5 on the left, 24 : 25 on the right.
    const int leftWidth = height * 4 / 5, rightWidth = height * 24 / 25;
    if (!surface || width <= 0 || height <= 0 || width > MaxSkinSide || height > MaxSkinSide || leftWidth <= 0 ||
        rightWidth <= 0) {
        if (surface)
            v.drawing.deleteSurface(surface);
        return skin;
    }
    skin.surface = surface;
    skin.width = width;
    skin.height = height;
    skin.leftWidth = leftWidth;
    skin.rightWidth = rightWidth;
    return skin;
}

} // namespace

void listSkins(Shell& shell, RenderState& r)
{
    r.skinList.clear();
    r.skinCount = listFiles(shell, SkinFolder, r.skinList, MaxSkins, "bmp");
    if (r.skinCount < 0 || r.skinCount > static_cast<int>(r.skinList.size()))
        r.skinCount = static_cast<int>(r.skinList.size());
}

SurfaceHandle makeSkinPart(const RenderView& v, WindowHandle window, int width, int height)
{
    SurfaceHandle part = v.drawing.createSurface(window, width, height);
    // Every skin pixel is ORed onto RGB(1, 1, 1): no part of a skin can be the pads' transparent black.
    v.drawing.fillRect(part, Rect{0, 0, width, height}, rgb(1, 1, 1));
    return part;
}

void loadSkin(const RenderView& v)
{
    Drawing& p = v.drawing;
    RenderState& r = v.render;
    for (SurfaceHandle* s : {&r.skinSurface, &r.leftSkinPart, &r.rightSkinPart}) {
        if (*s)
            p.deleteSurface(*s);
        *s = 0;
    }

    const int index = v.settings.skinIndex;
    LoadedSkin skin;
    if (index >= 1 && index <= r.skinCount && index <= static_cast<int>(r.skinList.size()))
        skin = fileSkin(v, r.skinList[index - 1]);
    // A skin file that cannot be used shows the built-in skin instead.
    if (!skin.surface)
        skin = builtInSkin(v);

    r.skinSurface = skin.surface;
    r.skinWidth = skin.width;
    r.skinHeight = skin.height;
    r.leftSkinWidth = skin.leftWidth;
    r.rightSkinWidth = skin.rightWidth;
    r.leftSkinPart = makeSkinPart(v, v.leftPadWindow, skin.leftWidth, skin.height);
    r.rightSkinPart = makeSkinPart(v, v.rightPadWindow, skin.rightWidth, skin.height);
    p.bitBlt(r.leftSkinPart, 0, 0, skin.leftWidth, skin.height, r.skinSurface, 0, 0, BlitOp::Paint);
    p.bitBlt(r.rightSkinPart, 0, 0, skin.rightWidth, skin.height, r.skinSurface, skin.width - skin.rightWidth, 0,
             BlitOp::Paint);
    // The whole skin is only needed to cut the two parts from it (0.4 MB for the built-in one).
    p.deleteSurface(r.skinSurface);
    r.skinSurface = 0;

    p.setStretchModeColorOnColor(r.leftBackgroundSurface);
    p.setStretchModeColorOnColor(r.rightBackgroundSurface);
}

void releaseSkinParts(const RenderView& v)
{
    RenderState& r = v.render;
    for (SurfaceHandle* s : {&r.leftSkinPart, &r.rightSkinPart}) {
        if (*s)
            v.drawing.deleteSurface(*s);
        *s = 0;
    }
}

} // namespace padly
