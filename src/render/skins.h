// Skins: the built-in skin and the .bmp files of sys/skin, cut into the two pad backgrounds.
#pragma once

#include "platform/types.h"

namespace padly {

struct RenderView;

void listSkins(const RenderView& v);
void loadSkin(const RenderView& v);
SurfaceHandle makeSkinPart(const RenderView& v, WindowHandle window, int width, int height);

} // namespace padly
