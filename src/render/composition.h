// Pad images, off-screen surfaces and the composition of each frame.
#pragma once

#include "layout/layout.h"
#include "platform/types.h"

#include <functional>
#include <string>

namespace padly {

struct PadPicture;
struct RenderView;

// The start-up set-up of rendering: image set, pad surfaces, skin, guide pen and brush.
void renderSetup(const RenderView& v);
void loadPadImage(const RenderView& v, const std::string& path, int slot);
// The layout's picture of the slot at its pixels, when its image could be read.
void drawPicture(const RenderView& v, int slot, SurfaceHandle target);
void rebuildPadBackgrounds(const RenderView& v);
// Which pads the picture is drawn on: each whose part of it differs from the one presented last (both until the
// system asks for the windows' content: presentedPictureValid cleared, and both when what the menu draws on them
// changed, menuChanged: its opening and closing, a value it shows, the guide it draws). False when neither:
// nothing is drawn or presented.
bool choosePadsToDraw(const RenderView& v, const PadPicture& picture, bool menuChanged);
// What is drawn over a pad's picture before it is presented (the menu's edit guides while it is open).
using PadOverlay = std::function<void(Panel panel, SurfaceHandle surface)>;
// Pad after pad, the picture of each chosen pad drawn on the one compose surface (its background, and the state
// and pressed images the picture names), the overlay over it, and the surface copied into the pad's window.
void presentPadPicture(const RenderView& v, const PadPicture& picture, const PadOverlay& overlay);
// The menu surface copied into the menu window, when the menu drew since it was last presented or the system
// asked for the window's content (menuPresentPending), or only the area of the texts that changed.
void presentMenuIfPending(const RenderView& v);
// The pad surfaces made anew at the current sizes (after a layout edit of the menu).
void remakePadSurfaces(const RenderView& v);
// The menu's drawing surface and its background (menuSize square each) and its picture (sys/img/Menu.bmp) live
// only while the menu is open, 3.7 MB and more that a closed menu does not need: made when it opens (each one
// that is missing), released when it closes.
void makeMenuSurfaces(const RenderView& v);
void releaseMenuSurfaces(const RenderView& v);
// The shut-down tail's release of the compose surface, the menu's surfaces and the skin parts.
void releaseRenderSurfaces(const RenderView& v);

} // namespace padly
