// preview_probe PNG BACKGROUND GUARD [X0 Y0 X1 Y1]...: what a preview picture holds where. For each
// rectangle: how many of its pixels differ from the background and the box around them; then how many pixels
// outside every rectangle are neither background nor guard outline, and how many are guard outline.
// preview_probe --diff A.png B.png X0 Y0 X1 Y1: how many pixels of the rectangle differ between two pictures
// of the same size, and how many different colours those pixels have in A (a text drawn with antialiasing
// has many, one in a flat pixel font a few).
#include "platform/sim/sim_png.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool readPng(const char* file, padly::SimImage& image)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (padly::decodePng(bytes.str(), image))
        return true;
    std::fprintf(stderr, "preview_probe: cannot read %s\n", file);
    return false;
}

int diff(int argc, char** argv)
{
    padly::SimImage a, b;
    if (argc != 8 || !readPng(argv[2], a) || !readPng(argv[3], b) || a.width != b.width || a.height != b.height)
        return 2;
    const int x0 = std::max(0, std::atoi(argv[4])), y0 = std::max(0, std::atoi(argv[5]));
    const int x1 = std::min(a.width, std::atoi(argv[6])), y1 = std::min(a.height, std::atoi(argv[7]));
    long differing = 0;
    std::vector<std::uint32_t> colours;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * a.width + x;
            const std::uint32_t pa = a.argb[i] & 0xFFFFFF, pb = b.argb[i] & 0xFFFFFF;
            if (pa == pb)
                continue;
            ++differing;
            colours.push_back(pa);
        }
    std::sort(colours.begin(), colours.end());
    const long distinct = static_cast<long>(std::unique(colours.begin(), colours.end()) - colours.begin());
    std::printf("differing %ld colours %ld\n", differing, distinct);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--diff")
        return diff(argc, argv);
    if (argc < 4 || (argc - 4) % 4 != 0) {
        std::fprintf(stderr, "usage: preview_probe PNG BACKGROUND GUARD [X0 Y0 X1 Y1]...\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    padly::SimImage image;
    if (!padly::decodePng(bytes.str(), image)) {
        std::fprintf(stderr, "preview_probe: cannot read %s\n", argv[1]);
        return 2;
    }
    const std::uint32_t background = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 16));
    const std::uint32_t guard = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 16));
    struct Box {
        int x0, y0, x1, y1;
        long changed = 0;
        int bx0 = 1 << 30, by0 = 1 << 30, bx1 = -1, by1 = -1;
    };
    std::vector<Box> boxes;
    for (int i = 4; i < argc; i += 4)
        boxes.push_back(
            Box{std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3])});
    long outside = 0, guardPixels = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = image.argb[static_cast<std::size_t>(y) * image.width + x] & 0xFFFFFF;
            bool inBox = false;
            for (Box& b : boxes) {
                if (x < b.x0 || x >= b.x1 || y < b.y0 || y >= b.y1)
                    continue;
                inBox = true;
                if (p != background) {
                    ++b.changed;
                    b.bx0 = std::min(b.bx0, x);
                    b.by0 = std::min(b.by0, y);
                    b.bx1 = std::max(b.bx1, x + 1);
                    b.by1 = std::max(b.by1, y + 1);
                }
            }
            if (!inBox) {
                outside += p != background && p != guard;
                guardPixels += p == guard;
            }
        }
    std::printf("size %d %d\n", image.width, image.height);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        std::printf("rect %zu changed %ld of %ld box %d %d %d %d\n", i, b.changed,
                    static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0), b.bx0, b.by0, b.bx1, b.by1);
    }
    std::printf("outside %ld\nguard %ld\n", outside, guardPixels);
    return 0;
}
