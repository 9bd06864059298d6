// The settings menu picture: 13 x 13 cells of 50 units. The program draws the value texts as dark boxes
// over their rectangles, so the picture keeps those free and shows, around them, the labels, the − and +
// marks of the step cells and the command cells. Pure white is the menu window's transparent colour: it is
// used only outside the rounded panel.
#include "art.h"
#include "canvas.h"
#include "font.h"

#include <algorithm>
#include <vector>

namespace artgen {

namespace {

const Rgba Panel = colour(238, 235, 231);
const Rgba Tile = colour(221, 216, 211);
const Rgba Ink = colour(70, 67, 64);
const Rgba Rule = colour(222, 218, 213);
// The font pixel of the smallest captions: 7 of them high, 10.5 units, 11.6 pixels in a menu of 720.
constexpr double CaptionCell = 1.5;

struct Span {
    int left, right;
};

// The value text rectangles of each menu row (left and right, in units): 90 units wide round a value's cell,
// 150 round a key's, so that the step cells beside them are 30 and 25 units wide.
std::vector<Span> textSpans(int row)
{
    switch (row) {
    case 0:
        return {{230, 320}, {380, 470}};
    case 1:
        return {{130, 220}, {280, 370}, {530, 620}};
    case 2:
    case 3:
        return {{80, 170}, {230, 320}, {380, 470}, {530, 620}};
    default:
        return {{75, 225}, {275, 425}, {475, 625}};
    }
}

// The part of a cell the texts of its row leave visible.
Span visiblePart(int row, int column)
{
    Span s{column * 50, column * 50 + 50};
    for (const Span& t : textSpans(row)) {
        if (t.left <= s.left && t.right > s.left)
            s.left = std::min(t.right, s.right);
        if (t.right >= s.right && t.left < s.right)
            s.right = std::max(t.left, s.left);
    }
    return s;
}

void tile(Canvas& c, Span s, int row, Rgba fill)
{
    double top = row * 50 + 3, bottom = row * 50 + 47;
    // 4 units in from each side: neighbouring cells keep 8 units between them.
    c.fill(roundedRect(s.left + 4, top, s.right - 4, bottom, 5), fill,
           Box{double(s.left), top, double(s.right), bottom});
}

void sign(Canvas& c, double cx, double cy, char which)
{
    Box b = around(cx, cy, 8);
    c.fill(capsule(cx - 5, cy, cx + 5, cy, 1.7), Ink, b);
    if (which == '+')
        c.fill(capsule(cx, cy - 5, cx, cy + 5, 1.7), Ink, b);
    if (which == '>')
        c.replace(roundedRect(cx - 8, cy - 8, cx + 8, cy + 8, 0), Tile, b),
            c.fill(polygon({{cx + 5, cy}, {cx - 3, cy - 6}, {cx - 3, cy + 6}}), Ink, b);
}

// A step cell: its visible part as a tile with the sign, and an optional short label above the sign.
void stepCell(Canvas& c, int row, int column, char which, const char* label = nullptr)
{
    Span s = visiblePart(row, column);
    tile(c, s, row, Tile);
    double cx = (s.left + s.right) / 2.0;
    if (label) {
        drawTextCentred(c, label, cx, row * 50 + 13, CaptionCell, Ink);
        sign(c, cx, row * 50 + 30, which);
    } else {
        sign(c, cx, row * 50 + 25, which);
    }
}

void label(Canvas& c, int row, Span s, const char* text, double cell)
{
    drawTextCentred(c, text, (s.left + s.right) / 2.0, row * 50 + 25, cell, Ink);
}

// A 3 x 2 grid with one button filled: which grid button a key row drives.
void gridIcon(Canvas& c, int row, int gridRow, int gridColumn)
{
    const double size = 9, gap = 2;
    double left = 25 - (3 * size + 2 * gap) / 2, top = row * 50 + 25 - (2 * size + gap) / 2;
    for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 3; ++col) {
            double l = left + col * (size + gap), t = top + r * (size + gap);
            Box b{l - 1, t - 1, l + size + 1, t + size + 1};
            if (r == gridRow && col == gridColumn)
                c.fill(roundedRect(l, t, l + size, t + size, 1.5), Ink, b);
            else
                c.fill(outline(roundedRect(l + 0.6, t + 0.6, l + size - 0.6, t + size - 0.6, 1.5), 0.6), Ink, b);
        }
}

} // namespace

Picture makeMenuPicture()
{
    Canvas c(650, 650, 1.0);
    c.clear(colour(255, 255, 255));
    c.fill(roundedRect(0.5, 0.5, 649.5, 649.5, 14), Panel, Box{0, 0, 650, 650});
    for (int row = 1; row < 13; ++row)
        c.fill(capsule(8, row * 50, 642, row * 50, row == 4 ? 1.2 : 0.6), Rule,
               Box{0, row * 50.0 - 2, 650, row * 50.0 + 2});

    // Row 0: skin, input method switch, web page, close, quit.
    label(c, 0, {10, 200}, "SKIN", 2.5);
    stepCell(c, 0, 4, '>');
    label(c, 0, visiblePart(0, 6), "IME", CaptionCell);
    stepCell(c, 0, 7, '>');
    Span web = visiblePart(0, 9);
    web.right = 550;
    tile(c, web, 0, Tile);
    label(c, 0, web, "WEB", 2);
    tile(c, {550, 600}, 0, Tile);
    label(c, 0, {550, 600}, "CLOSE", CaptionCell);
    tile(c, {600, 650}, 0, colour(226, 196, 190));
    label(c, 0, {600, 650}, "QUIT", CaptionCell);

    // Row 1: input mode, guard margin, opacity.
    label(c, 1, {0, 100}, "INPUT", 2);
    stepCell(c, 1, 2, '>');
    label(c, 1, visiblePart(1, 4), "GRD", CaptionCell);
    stepCell(c, 1, 5, '-');
    stepCell(c, 1, 7, '+');
    label(c, 1, {400, 500}, "ALPHA", 2);
    stepCell(c, 1, 10, '-');
    stepCell(c, 1, 12, '+');

    // Rows 2 and 3: positions, then size and zones.
    label(c, 2, {0, 50}, "POS", 1.6);
    label(c, 3, {0, 50}, "SIZE", 1.6);
    const char* names[2][4] = {{"LX", "LY", "RX", "RY"}, {"SZ", "DZ", "CZ", "OV"}};
    for (int row = 2; row <= 3; ++row)
        for (int k = 0; k < 4; ++k) {
            stepCell(c, row, 1 + 3 * k, '-', names[row - 2][k]);
            stepCell(c, row, 3 + 3 * k, '+');
        }

    // Rows 4 to 12: the keys of grid buttons 1-1, 2-1, 1-2, 2-2, 1-3, 2-3, then L, S and R.
    for (int row = 4; row <= 12; ++row) {
        if (row <= 9)
            gridIcon(c, row, (row - 4) % 2, (row - 4) / 2);
        else
            label(c, row, {0, 50}, row == 10 ? "L" : row == 11 ? "S" : "R", 3);
        for (int k = 0; k < 3; ++k) {
            stepCell(c, row, 1 + 4 * k, '-');
            stepCell(c, row, 4 + 4 * k, '+');
        }
    }
    return Picture{"sys/img/Menu.bmp", encodeBmp24(650, 650, c.rgb8Over(colour(255, 255, 255)))};
}

} // namespace artgen
