/*
 * Both conversions are one multiply-and-divide with the two DPI values swapped, so they share the
 * same rounding and limits.
 */
#include "config/display_scale.h"

#include <limits>

namespace padly {

namespace {

std::int32_t scaled(std::int32_t value, std::int64_t numerator, std::int64_t denominator)
{
    // Widened before multiplying: the product of two 32-bit values can overflow 32 bits but fits
    // 64.
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = denominator / 2;
    // Division truncates toward zero, so a negative product is rounded as its magnitude: -3 at 144
    // DPI gives -432, then -(480 / 96) = -5.
    const std::int64_t rounded = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    if (rounded > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (rounded < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

std::int32_t usable(std::int32_t dpi)
{
    // Also keeps the divisor in pixelsToLength from being zero.
    return dpi > 0 ? dpi : BaseDpi;
}

} // namespace

std::int32_t lengthToPixels(std::int32_t length, std::int32_t dpi)
{
    return scaled(length, usable(dpi), BaseDpi);
}

std::int32_t pixelsToLength(std::int32_t pixels, std::int32_t dpi)
{
    return scaled(pixels, BaseDpi, usable(dpi));
}

} // namespace padly
