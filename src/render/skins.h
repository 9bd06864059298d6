// Skins: the built-in skin and the .bmp files of sys/skin, cut into the two pad backgrounds.
#pragma once

#include "platform/types.h"

namespace padly {

struct App;

void listSkins(App& app);
void loadSkin(App& app);
SurfaceHandle makeSkinPart(App& app, WindowHandle window, int width, int height);

} // namespace padly
