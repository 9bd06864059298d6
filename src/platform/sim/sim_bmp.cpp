#include "platform/sim/sim_bmp.h"

#include "platform/image_header.h"

#if PADLY_HAVE_SDL2
#include <SDL_rwops.h>
#include <SDL_surface.h>
#endif

#include <climits>
#include <cstdint>
#include <cstring>

namespace padly {

namespace {

// What the file header and the start of the info header say, checked before SDL reads anything: a bitmap
// file, an info header SDL knows inside the file, the palette or masks after it, the pixels after them and
// inside the file, and sides from 1 to MaxBitmapSide (a negative height is a top-down bitmap, a negative
// width nothing).
bool headerSound(const std::string& bytes)
{
    if (bytes.size() < 14 + 12 || bytes.size() > INT_MAX || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const std::uint32_t pixelOffset = imageheader::le32(bytes, 10);
    const std::uint32_t headerSize = imageheader::le32(bytes, 14);
    if (headerSize != 12 && (headerSize < 40 || headerSize > 124))
        return false;
    if (headerSize > bytes.size() - 14 || pixelOffset < 14 + headerSize || pixelOffset >= bytes.size())
        return false;
    // The palette (and a 40-byte header's three masks) between the info header and the pixels.
    const bool core = headerSize == 12;
    const std::uint32_t bits = imageheader::le16(bytes, core ? 24 : 28);
    std::uint64_t tables = 0;
    if (bits <= 8) {
        const std::uint32_t used = core ? 0 : imageheader::le32(bytes, 46);
        const std::uint64_t entries = used == 0 || used > (1u << bits) ? (1u << bits) : used;
        tables = entries * (core ? 3 : 4);
    } else if (headerSize == 40 && imageheader::le32(bytes, 30) == 3) {
        tables = 12;
    }
    if (14 + headerSize + tables > pixelOffset)
        return false;
    std::int64_t width = 0, height = 0;
    if (!declaredBmpSize(bytes, width, height))
        return false;
    if (headerSize != 12 && static_cast<std::int32_t>(imageheader::le32(bytes, 18)) < 0)
        return false;
    return width > 0 && height > 0 && width <= MaxBitmapSide && height <= MaxBitmapSide;
}

} // namespace

bool decodeBmp(const std::string& bytes, SimImage& out)
{
    if (!headerSound(bytes))
        return false;
#if PADLY_HAVE_SDL2
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!loaded)
        return false;
    // Whatever the file's layout, 0x00RRGGBB words; the alpha of a 32-bit file is dropped, as a screen
    // bitmap drops it.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb)
        return false;
    const bool ok = rgb->w > 0 && rgb->h > 0 && rgb->w <= MaxBitmapSide && rgb->h <= MaxBitmapSide;
    if (ok) {
        out.width = rgb->w;
        out.height = rgb->h;
        out.argb.assign(static_cast<std::size_t>(rgb->w) * rgb->h, 0);
        for (int y = 0; y < rgb->h; ++y) {
            std::uint32_t* row = &out.argb[static_cast<std::size_t>(y) * rgb->w];
            std::memcpy(row, static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::size_t>(y) * rgb->pitch,
                        static_cast<std::size_t>(rgb->w) * 4);
            for (int x = 0; x < rgb->w; ++x)
                row[x] |= 0xFF000000u;
        }
    }
    SDL_FreeSurface(rgb);
    return ok;
#else
    (void)out;
    return false;
#endif
}

} // namespace padly
