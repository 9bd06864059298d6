#include "platform/image_scale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace padly {

namespace {

// One axis of the scaling: for each target pixel, the source pixels it takes and their weights (summing
// to 1), all target pixels' taps in one list.
struct Axis {
    std::vector<int> start; // per target pixel: its first tap in the lists below, and one more at the end
    std::vector<int> index;
    std::vector<float> weight;
};

Axis makeAxis(int target, int source)
{
    Axis axis;
    axis.start.reserve(static_cast<std::size_t>(target) + 1);
    const double scale = static_cast<double>(source) / target;
    for (int i = 0; i < target; ++i) {
        axis.start.push_back(static_cast<int>(axis.index.size()));
        if (target < source) {
            // The area average: the part of each source pixel that [i, i + 1) covers once mapped back.
            const double low = i * scale, high = (i + 1) * scale;
            const int first = static_cast<int>(std::floor(low));
            const int end = std::min(source, static_cast<int>(std::ceil(high)));
            for (int k = first; k < end; ++k) {
                const double covered = std::min(high, k + 1.0) - std::max(low, static_cast<double>(k));
                if (covered > 0) {
                    axis.index.push_back(k);
                    axis.weight.push_back(static_cast<float>(covered / scale));
                }
            }
        } else {
            // Bilinear between the two source pixel centres round the target pixel's centre.
            double position = (i + 0.5) * scale - 0.5;
            position = std::max(0.0, std::min(position, source - 1.0));
            const int k = static_cast<int>(position);
            const double fraction = position - k;
            axis.index.push_back(k);
            axis.weight.push_back(static_cast<float>(1.0 - fraction));
            if (fraction > 0 && k + 1 < source) {
                axis.index.push_back(k + 1);
                axis.weight.push_back(static_cast<float>(fraction));
            }
        }
    }
    axis.start.push_back(static_cast<int>(axis.index.size()));
    return axis;
}

struct Premultiplied {
    float a = 0, r = 0, g = 0, b = 0;
};

Premultiplied premultiply(std::uint32_t argb)
{
    const float a = static_cast<float>(argb >> 24);
    const float f = a / 255.0f;
    return {a, static_cast<float>(argb >> 16 & 0xFF) * f, static_cast<float>(argb >> 8 & 0xFF) * f,
            static_cast<float>(argb & 0xFF) * f};
}

std::uint32_t toByte(float v)
{
    if (!(v > 0))
        return 0;
    const float rounded = v + 0.5f;
    return rounded >= 255.0f ? 255 : static_cast<std::uint32_t>(rounded);
}

} // namespace

bool scaleImage(const DecodedImage& image, int width, int height, std::uint32_t* out)
{
    if (!out || image.width <= 0 || image.height <= 0 ||
        image.argb.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) ||
        width <= 0 || height <= 0 || width > MaxScaledSide || height > MaxScaledSide)
        return false;
    const Axis columns = makeAxis(width, image.width);
    const Axis rows = makeAxis(height, image.height);

    // Across first: every source row scaled to the target's width, premultiplied.
    std::vector<Premultiplied> across(static_cast<std::size_t>(width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* source = &image.argb[static_cast<std::size_t>(y) * image.width];
        Premultiplied* row = &across[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            Premultiplied sum;
            for (int t = columns.start[x]; t < columns.start[x + 1]; ++t) {
                const Premultiplied p = premultiply(source[columns.index[t]]);
                const float w = columns.weight[t];
                sum.a += p.a * w;
                sum.r += p.r * w;
                sum.g += p.g * w;
                sum.b += p.b * w;
            }
            row[x] = sum;
        }
    }
    // Then down.
    for (int y = 0; y < height; ++y) {
        std::uint32_t* target = out + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            Premultiplied sum;
            for (int t = rows.start[y]; t < rows.start[y + 1]; ++t) {
                const Premultiplied& p = across[static_cast<std::size_t>(rows.index[t]) * width + x];
                const float w = rows.weight[t];
                sum.a += p.a * w;
                sum.r += p.r * w;
                sum.g += p.g * w;
                sum.b += p.b * w;
            }
            // AlphaBlend wants no colour above its alpha.
            const std::uint32_t a = toByte(sum.a);
            const std::uint32_t r = std::min(a, toByte(sum.r)), g = std::min(a, toByte(sum.g)),
                                b = std::min(a, toByte(sum.b));
            target[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return true;
}

} // namespace padly
