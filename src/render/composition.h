// Pad images, off-screen surfaces and the composition of each frame.
#pragma once

#include "platform/types.h"

#include <string>

namespace padly {

struct App;

// The start-up set-up of rendering: image set, surfaces, menu picture, skin, guide pen and brush.
void renderSetup(App& app);
void loadPadImage(App& app, const std::string& path, int slot);
// x, y, w, h in design units (one unit = padSize / 200 pixels).
void drawPadImage(App& app, int slot, int x, int y, int w, int h, SurfaceHandle target);
void rebuildPadBackgrounds(App& app);
void composePads(App& app);
// The four pad surfaces made anew at the current sizes (after a layout edit of the menu).
void remakePadSurfaces(App& app);
// The shut-down tail's release of the compose surfaces, the menu surface and the skin parts.
void releaseRenderSurfaces(App& app);

} // namespace padly
