/*
 * Makes BMP files as byte strings and sets up the simulated program that rendering tests draw
 * with. The constructor points the platform's root at the temporary folder before it builds the
 * program, so relative paths such as res/skin.bmp are looked up there. Pixels are read back from
 * the model's own tables, row by row from the top.
 */
#include "render_fixture.h"

#include "support/sim_program.h"

#include <filesystem>

namespace padly::test {

namespace {

// Low byte first, as BMP stores its numbers; bits above the low 16 are dropped.
void put16(std::string& s, std::uint32_t v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string& s, std::uint32_t v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

} // namespace

std::string makeBmp(int width, int height, int bits, bool topDown,
                    const std::function<std::uint32_t(int x, int y)>& colourAt)
{
    // BMP rows fill whole 4-byte units: 2 pixels of 24 bits are 48 bits, and (48 + 31) / 32 * 4
    // gives 8 bytes.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * bits + 31) / 32 * 4;
    const std::uint32_t size = stride * static_cast<std::uint32_t>(height);
    std::string s = "BM";
    put32(s, 54 + size);
    put32(s, 0);
    put32(s, 54);
    put32(s, 40);
    put32(s, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored from the top down; the cast keeps its two's complement
    // bits.
    put32(s, static_cast<std::uint32_t>(topDown ? -height : height));
    put16(s, 1);
    put16(s, static_cast<std::uint32_t>(bits));
    put32(s, 0);
    put32(s, size);
    put32(s, 2835);
    put32(s, 2835);
    put32(s, 0);
    put32(s, 0);
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        std::string line;
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = colourAt(x, y);
            line.push_back(static_cast<char>(c & 0xFF));
            line.push_back(static_cast<char>((c >> 8) & 0xFF));
            line.push_back(static_cast<char>((c >> 16) & 0xFF));
            if (bits == 32)
                line.push_back(0);
        }
        line.resize(stride, '\0');
        s += line;
    }
    return s;
}

RenderTest::RenderTest()
{
    sim.root = dir.path();
    // Drawing reads neither the screen's size nor the pads' places on it: the program is left without them.
    ProgramOptions o = drawingOptions(200);
    o.knowsScreen = false;
    o.settings.redrawDivisor = 0;
    buildProgram(sim, app, o);
}

void RenderTest::setPadSize(int padSize)
{
    app.settings().padSize = padSize;
    // The geometry is derived from padSize, so it would stay at the old size without this.
    deriveGeometry(app);
}

void RenderTest::copyShippedArt()
{
    namespace fs = std::filesystem;
    fs::create_directories(dir.path() / "res");
    fs::create_directories(dir.path() / "sys");
    fs::copy_file(sourceDir() / "res/skin.bmp", dir.path() / "res/skin.bmp");
    fs::copy(sourceDir() / "sys/img", dir.path() / "sys/img", fs::copy_options::recursive);
}

ImageHandle RenderTest::solidImage(std::uint32_t argb, int width, int height)
{
    // Numbers come from the count of images, so they stay distinct only while none is erased.
    ImageHandle h = 0x7000000 + sim.images.size();
    SimImage image;
    image.width = width;
    image.height = height;
    image.argb.assign(static_cast<std::size_t>(width) * height, argb);
    sim.images[h] = image;
    return h;
}

std::uint32_t RenderTest::presentedAt(WindowHandle window, int x, int y) const
{
    const SimWindow& w = sim.windows.at(window);
    // Only the combined index is checked: an x past the width reads from the next row.
    return w.presented.at(static_cast<std::size_t>(y) * w.presentedWidth + x);
}

std::uint32_t RenderTest::surfaceAt(SurfaceHandle surface, int x, int y) const
{
    const SimSurface& s = sim.surfaces.at(surface);
    return s.pixels.at(static_cast<std::size_t>(y) * s.width + x);
}

} // namespace padly::test
