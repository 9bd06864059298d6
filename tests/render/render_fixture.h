// Shared set-up of the rendering tests: a program on the simulated platform with its three drawn windows,
// a working folder, bitmap files made on the spot, and a platform that notes every scaled image draw.
#pragma once

#include "app/app.h"
#include "platform/sim/sim_platform.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace padly::test {

struct ImageDraw {
    SurfaceHandle target;
    ImageHandle image;
    int x, y, w, h;
};

// The simulated platform, noting the rectangle of every drawImage call.
class NotingSim : public SimPlatform {
public:
    std::vector<ImageDraw> imageDraws;
    void drawImage(SurfaceHandle target, ImageHandle image, int x, int y, int width, int height) override
    {
        imageDraws.push_back(ImageDraw{target, image, x, y, width, height});
        SimPlatform::drawImage(target, image, x, y, width, height);
    }
};

// A .bmp file: colourAt(x, y) gives 0x00RRGGBB with y counted from the top.
std::string makeBmp(int width, int height, int bits, bool topDown,
                    const std::function<std::uint32_t(int x, int y)>& colourAt);

class RenderTest : public ::testing::Test {
protected:
    RenderTest();
    // padSize and the sizes derived from it, as the options reader leaves them.
    void setPadSize(int padSize);
    // Copies the shipped art (res/skin.bmp and sys/img) into the working folder.
    void copyShippedArt();
    // A solid opaque image of the given colour, put straight into the model.
    ImageHandle solidImage(std::uint32_t argb, int width = 8, int height = 8);
    std::uint32_t presentedAt(WindowHandle window, int x, int y) const;
    std::uint32_t surfaceAt(SurfaceHandle surface, int x, int y) const;

    TempDir dir;
    NotingSim sim;
    App app{sim};
};

} // namespace padly::test
