/*
 * Measures single lines of text and draws them with an edge into a pixel buffer, using the first
 * bold font file that FreeType can open. The constructor opens the face, and both measuring and
 * drawing go through that one face, whose pixel size is state they share: drawing measures first,
 * which sets the size its metrics and glyphs are then read at. Glyphs are gathered in a coverage
 * box before a pixel of the target changes, so the edge can be worked out from the whole text.
 * Built without FreeType, the class has the same members but reports that it is not ready,
 * measures 0 and draws nothing.
 */
#include "label_face.h"

#include <algorithm>
#include <array>

#if PADLY_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace padly::tool {

#if PADLY_HAVE_FREETYPE

namespace {

// Code points of UTF-8 text; a broken sequence gives U+FFFD.
std::vector<char32_t> codePoints(const std::string& text)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes, from the lead byte's top bits: 110 means one, 1110
        // two, 11110 three. Another byte from 0x80 up cannot start a sequence and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Also true when the text ends inside a sequence. One byte is skipped, so decoding goes on
        // with the very next one.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte, five, four or three of them. C3 A9
        // gives 3, then 3 * 64 + 0x29 = 233, which is U+00E9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// c over under with coverage 0..255.
std::uint32_t blend(Colour c, std::uint32_t under, int coverage)
{
    const int channels[3] = {red(c), green(c), blue(c)};
    std::uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
        const int shift = 16 - 8 * k;
        const int b = static_cast<int>((under >> shift) & 0xFF);
        // Adding 127 rounds to the nearest value: 200 over 100 at coverage 128 gives 38427 / 255 =
        // 150. Coverage 0 returns the old channel exactly and 255 the new one.
        out |= static_cast<std::uint32_t>((channels[k] * coverage + b * (255 - coverage) + 127) / 255) << shift;
    }
    return out;
}

} // namespace

struct LabelFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    Impl()
    {
        // A null library tells the destructor that there is nothing to release.
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            return;
        }
        static const std::array<const char*, 4> files{
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
        };
        for (const char* file : files) {
            if (FT_New_Face(library, file, 0, &face) == 0)
                return;
            // Null after a failed attempt, so that face is set only when a file was opened;
            // ready() and the drawing rely on that.
            face = nullptr;
        }
    }
    ~Impl()
    {
        // The face goes first, since closing the library also destroys the faces opened from it.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

LabelFace::LabelFace() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr must be able to delete it.
LabelFace::~LabelFace() = default;

bool LabelFace::ready() const
{
    return impl_->face != nullptr;
}

int LabelFace::textWidth(const std::string& text, int height)
{
    FT_Face face = impl_->face;
    // A width of 0 means the same as the height. The size stays set on the face after the return,
    // which drawOutlined needs.
    if (!face || height <= 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(height)) != 0)
        return 0;
    long width = 0;
    for (char32_t cp : codePoints(text)) {
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0)
            width += face->glyph->advance.x;
    }
    // Advances are in 1/64 pixel, and 32 is half a pixel: a sum of 1000 gives 1032 / 64, so 16.
    return static_cast<int>((width + 32) >> 6);
}

void LabelFace::drawOutlined(std::vector<std::uint32_t>& pixels, int width, int height, const std::string& text,
                             const Rect& rect, int emHeight, Colour textColour, Colour edgeColour, int edgeWidth)
{
    FT_Face face = impl_->face;
    if (!face || emHeight <= 0)
        return;
    // Must come before the metrics are read, as this call sets the face's size.
    const int textW = textWidth(text, emHeight);
    const long ascent = face->size->metrics.ascender >> 6;
    // FreeType gives the descender as a negative number below the baseline.
    const long descent = -(face->size->metrics.descender >> 6);
    // The line box centred in the rectangle, as a single line drawn centred both ways is.
    const int e = std::max(0, edgeWidth);
    // Room for the edge and one spare pixel on both sides: a text 30 wide with an edge of 2 gets a
    // box of 36.
    const int boxW = textW + 2 * e + 2, boxH = static_cast<int>(ascent + descent) + 2 * e + 2;
    // The text starts e + 1 pixels inside the box, so the box starts that much further left. In a
    // rectangle from 0 to 100, a width of 30 puts the text at 35 and the box at 32.
    const int boxLeft = rect.left + (rect.right - rect.left - textW) / 2 - e - 1;
    const int boxTop = rect.top + (rect.bottom - rect.top - static_cast<int>(ascent + descent)) / 2 - e - 1;
    std::vector<int> coverage(static_cast<std::size_t>(boxW) * boxH, 0);
    long pen = 0; // 26.6 fixed point
    for (char32_t cp : codePoints(text)) {
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot g = face->glyph;
        const int gx = e + 1 + static_cast<int>((pen + 32) >> 6) + g->bitmap_left;
        // bitmap_top counts upwards from the baseline, which lies in box row e + 1 + ascent.
        const int gy = e + 1 + static_cast<int>(ascent) - g->bitmap_top;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const int x = gx + static_cast<int>(col), y = gy + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= boxW || y >= boxH)
                    continue;
                int& c = coverage[static_cast<std::size_t>(y) * boxW + x];
                // Where glyphs overlap the stronger coverage wins; a sum could exceed 255.
                c = std::max(c, static_cast<int>(g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col]));
            }
        pen += g->advance.x;
    }
    for (int y = 0; y < boxH; ++y)
        for (int x = 0; x < boxW; ++x) {
            const int sx = boxLeft + x, sy = boxTop + y;
            // Clipped to the picture, not to the rectangle.
            if (sx < 0 || sy < 0 || sx >= width || sy >= height)
                continue;
            // The edge: the text moved by every offset of up to e pixels.
            int edge = 0;
            // The strongest coverage in a square of 2e + 1 pixels a side, 25 places for an edge of
            // 2. The search ends early once a row has brought 255, as nothing can exceed it.
            for (int dy = -e; dy <= e && edge < 255; ++dy)
                for (int dx = -e; dx <= e; ++dx) {
                    const int ux = x + dx, uy = y + dy;
                    if (ux >= 0 && uy >= 0 && ux < boxW && uy < boxH)
                        edge = std::max(edge, coverage[static_cast<std::size_t>(uy) * boxW + ux]);
                }
            const int inside = coverage[static_cast<std::size_t>(y) * boxW + x];
            if (edge == 0 && inside == 0)
                continue;
            std::uint32_t& p = pixels[static_cast<std::size_t>(sy) * width + sx];
            // The edge is laid down first and the text over it, so a half-covered rim of a letter
            // blends into the edge colour and not into the background.
            p = blend(textColour, blend(edgeColour, p, edge), inside);
        }
}

#else

// Empty but complete, so that the unique_ptr in the header works in this build too.
struct LabelFace::Impl {};

LabelFace::LabelFace() : impl_(std::make_unique<Impl>()) {}
LabelFace::~LabelFace() = default;

bool LabelFace::ready() const
{
    // Tells the caller to draw the labels by other means.
    return false;
}

int LabelFace::textWidth(const std::string&, int)
{
    return 0;
}

void LabelFace::drawOutlined(std::vector<std::uint32_t>&, int, int, const std::string&, const Rect&, int, Colour,
                             Colour, int)
{
}

#endif

} // namespace padly::tool
