// Skins: the built-in skin and the .bmp files of sys/skin, cut into the two pad backgrounds.
#pragma once

#include "platform/types.h"

namespace padly {

class Shell;
struct RenderState;
struct RenderView;

// The skin files of sys/skin, in the system's order.
void listSkins(Shell& shell, RenderState& render);
void loadSkin(const RenderView& v);
// Lets the skin's two parts go (0.44 MB for the built-in skin); a rebuild of the backgrounds cuts them again.
void releaseSkinParts(const RenderView& v);
SurfaceHandle makeSkinPart(const RenderView& v, WindowHandle window, int width, int height);

} // namespace padly
