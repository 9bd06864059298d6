// Pad images, off-screen surfaces and the composition of each frame.
#pragma once

#include "platform/types.h"

#include <string>

namespace padly {

struct PadPicture;
struct RenderView;

// The start-up set-up of rendering: image set, pad surfaces, skin, guide pen and brush.
void renderSetup(const RenderView& v);
void loadPadImage(const RenderView& v, const std::string& path, int slot);
// x, y, w, h in design units (one unit = padSize / 200 pixels).
void drawPadImage(const RenderView& v, int slot, int x, int y, int w, int h, SurfaceHandle target);
void rebuildPadBackgrounds(const RenderView& v);
// The picture of the pads on their compose surfaces: the backgrounds and the state and pressed images the
// picture names, on each pad whose part of it differs from the one presented last (both until the system asks for
// the windows' content: presentedPictureValid cleared). False when neither does: the surfaces are left as they
// are. While the menu shows (menuShown) both are always drawn, since the menu draws on them.
bool composePadPicture(const RenderView& v, const PadPicture& picture, bool menuShown);
// The compose surfaces the composition drew into their pad windows, and the menu surface into the menu window
// while the picture has the menu open.
void presentPadPicture(const RenderView& v, const PadPicture& picture);
// The four pad surfaces made anew at the current sizes (after a layout edit of the menu).
void remakePadSurfaces(const RenderView& v);
// The menu's drawing surface (menuSize square) and its picture (sys/img/Menu.bmp) live only while the menu is
// open, 1.7 MB and more that a closed menu does not need: made when it opens (each one that is missing), released
// when it closes.
void makeMenuSurfaces(const RenderView& v);
void releaseMenuSurfaces(const RenderView& v);
// The shut-down tail's release of the compose surfaces, the menu's surfaces and the skin parts.
void releaseRenderSurfaces(const RenderView& v);

} // namespace padly
