// PNG files in the simulated platform: decoding for loadImage, and writing what a window shows or what a
// surface holds, for headless screenshots. Without libpng (the Windows build of the sim) decoding gives
// nothing and writing fails.
#pragma once

#include "platform/sim/sim_platform.h"

#include <string>

namespace padly {

// Decodes PNG bytes into straight-alpha ARGB; false when they cannot be decoded or a side exceeds 8192.
bool decodePng(const std::string& bytes, SimImage& out);
// Writes what was last presented into the window as an RGB PNG; false when there is nothing or on failure.
bool savePresentedPng(const SimPlatform& sim, WindowHandle window, const std::string& path);
// Writes a surface's pixels as an RGB PNG.
bool saveSurfacePng(const SimPlatform& sim, SurfaceHandle surface, const std::string& path);
// A surface's pixels as the bytes of an RGB PNG file.
bool encodeSurfacePng(const SimPlatform& sim, SurfaceHandle surface, std::string& bytes);

} // namespace padly
