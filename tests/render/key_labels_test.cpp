// Key labels: what each key button's label says, that it fits its button at every pad size, that it is
// drawn into the backgrounds only (and again when the keys change), and that it never makes a pixel
// transparent.
#include "app/pad_drawing.h"
#include "config/key_name_table.h"
#include "platform/sim/sim_font.h"
#include "render/composition.h"
#include "render/key_labels.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace padly {
namespace {

using test::RenderTest;

constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t TextPixel = 0xFAF8F4; // LabelTextColour as the model stores it
constexpr std::uint32_t EdgePixel = 0x2C2826; // LabelEdgeColour

// One pixel per tenth of the height for every character: a font where widths are easy to reason about.
int tenthsWidth(const std::string& text, int height)
{
    int characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80;
    return characters * height;
}

TEST(KeyLabelFit, ChoosesTheTextAndSizeOfALabel)
{
    struct Case {
        const char* what;
        KeySlots keys;
        int fullHeight, boxWidth;
        const char* text;
        int height;
    };
    const Case cases[] = {
        {"empty row", {0, 0, 0}, 20, 60, "", 0},
        {"one letter at full size", {90, 0, 0}, 20, 60, "Z", 20},
        {"the key in any slot", {0, 0, 27}, 20, 60, "ESC", 20},
        {"a long name shrinks to fit", {16, 0, 0}, 20, 60, "SHIFT", 12},
        {"a long name stops at the smallest size", {16, 0, 0}, 20, 30, "SHIFT", MinLabelHeight},
        {"a chord at three quarters", {17, 90, 0}, 20, 100, "CTRL+Z", 15},
        {"a chord shrinks further to fit", {17, 90, 0}, 20, 72, "CTRL+Z", 12},
        {"a chord skips empty slots", {17, 0, 90}, 20, 100, "CTRL+Z", 15},
        {"a chord too long shows its first key", {16, 17, 27}, 20, 60, "SHIFT", 12},
        {"an arrow counts as one character", {38, 0, 0}, 20, 20, "\u2191", 20},
    };
    for (const Case& c : cases) {
        const LabelFit fit = fitKeyLabel(c.keys, c.fullHeight, c.boxWidth, tenthsWidth);
        EXPECT_EQ(fit.text, c.text) << c.what;
        EXPECT_EQ(fit.height, c.height) << c.what;
    }
}

TEST(KeyLabelFit, TheSimulatedFontHasEveryCharacterOfEveryShortName)
{
    // A missing glyph would draw a box, so a test could not tell a label from a blot.
    const KeyNameEntry* entries = keyNameEntries();
    for (int i = 0; i < KeyNameCount; ++i) {
        const std::string text = fitKeyLabel({entries[i].code, 0, 0}, 20, 1000, tenthsWidth).text;
        ASSERT_FALSE(text.empty()) << entries[i].name;
        for (std::size_t k = 0; k < text.size();) {
            const unsigned char b = static_cast<unsigned char>(text[k]);
            char32_t c = b;
            std::size_t length = 1;
            if (b >= 0xE0) {
                c = (b & 0x0F) << 12 | (text[k + 1] & 0x3F) << 6 | (text[k + 2] & 0x3F);
                length = 3;
            }
            EXPECT_TRUE(simFontHasGlyph(c)) << entries[i].name;
            k += length;
        }
    }
}

class KeyLabels : public RenderTest {
protected:
    void SetUp() override
    {
        copyShippedArt();
        // The shipped keys of the nine buttons.
        const std::int32_t shipped[] = {27, 65, 90, 83, 88, 68, 67, 13, 16};
        for (int row = 5; row <= 13; ++row)
            app.config.keyRows[static_cast<std::size_t>(row)].key = {shipped[row - 5], 0, 0};
    }
    void build(int padSize)
    {
        setPadSize(padSize);
        if (!app.render.leftBackgroundSurface)
            renderSetup(renderView(app));
        else
            remakePadSurfaces(renderView(app));
        rebuildPadBackgrounds(renderView(app));
    }
    // The labelled controls of the layout at the pad size as it stands, in the layout's order.
    std::vector<const Control*> labelled()
    {
        std::vector<const Control*> out;
        for (const Control& c : layoutOf(app).controls)
            if (c.look.label.shown)
                out.push_back(&c);
        return out;
    }
    const SimSurface& background(const Control& place) const
    {
        return sim.surfaces.at(place.panel == Panel::Left ? app.render.leftBackgroundSurface
                                                          : app.render.rightBackgroundSurface);
    }
    // Rows of the label box (grown by the edge) that hold text pixels, and the pixels counted.
    struct Found {
        int textPixels = 0, edgePixels = 0, blackPixels = 0, top = 1 << 30, bottom = -1;
    };
    Found scan(const Control& place) const
    {
        const SimSurface& s = background(place);
        const Rect r = place.look.label.box;
        const int grow = 3;
        Found f;
        for (int y = std::max(0, r.top - grow); y < std::min(s.height, r.bottom + grow); ++y)
            for (int x = std::max(0, r.left - grow); x < std::min(s.width, r.right + grow); ++x) {
                const std::uint32_t p = s.pixels[static_cast<std::size_t>(y) * s.width + x];
                f.textPixels += p == TextPixel;
                f.edgePixels += p == EdgePixel;
                f.blackPixels += p == Black;
                if (p == TextPixel) {
                    f.top = std::min(f.top, y);
                    f.bottom = std::max(f.bottom, y);
                }
            }
        return f;
    }
    int textPixelsOutsideBoxes(const SimSurface& s, Panel pad)
    {
        int outside = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                if (s.pixels[static_cast<std::size_t>(y) * s.width + x] != TextPixel)
                    continue;
                bool inBox = false;
                for (const Control* place : labelled()) {
                    const Rect r = place->look.label.box;
                    inBox = inBox || (place->panel == pad && x >= r.left && x < r.right && y >= r.top && y < r.bottom);
                }
                outside += !inBox;
            }
        return outside;
    }
};

TEST_F(KeyLabels, EveryKeyButtonShowsItsShippedKeyAtEveryPadSize)
{
    const char* const expected[] = {"ESC", "A", "Z", "S", "X", "D", "C", "ENTER", "SHIFT"};
    int smallest = 1 << 30;
    for (int padSize : {150, 175, 200, 250, 300, 400}) {
        build(padSize);
        const std::vector<const Control*> places = labelled();
        ASSERT_EQ(places.size(), std::size(expected));
        for (std::size_t i = 0; i < places.size(); ++i) {
            const Control& place = *places[i];
            SCOPED_TRACE("pad size " + std::to_string(padSize) + ", row " + std::to_string(place.bindings[0]));
            const auto& texts = background(place).texts;
            const bool named = std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
                return t.first == expected[i] && t.second == place.look.label.box;
            });
            EXPECT_TRUE(named);
            const Found f = scan(place);
            EXPECT_GT(f.textPixels, 0);
            EXPECT_GT(f.edgePixels, f.textPixels / 4);
            EXPECT_EQ(f.blackPixels, 0);
            if (f.bottom >= f.top)
                smallest = std::min(smallest, f.bottom - f.top + 1);
        }
        EXPECT_EQ(textPixelsOutsideBoxes(sim.surfaces.at(app.render.leftBackgroundSurface), Panel::Left), 0);
        EXPECT_EQ(textPixelsOutsideBoxes(sim.surfaces.at(app.render.rightBackgroundSurface), Panel::Right), 0);
    }
    // Capitals at least 7 pixels high stay readable on a tablet at arm's length.
    EXPECT_GE(smallest, 7);
}

TEST_F(KeyLabels, NoKeyOnAnyButtonMakesALabelPixelPureBlack)
{
    // Pure black is the pads' transparent colour: a black pixel would let a touch through to the game.
    const KeyNameEntry* entries = keyNameEntries();
    for (int padSize : {150, 400}) {
        build(padSize);
        const std::vector<const Control*> places = labelled();
        const int count = static_cast<int>(places.size());
        for (int first = 0; first < KeyNameCount; first += count) {
            for (int i = 0; i < count; ++i) {
                const int code = entries[(first + i) % KeyNameCount].code;
                app.config.keyRows[static_cast<std::size_t>(places[static_cast<std::size_t>(i)]->bindings[0])].key = {
                    code, i % 3 == 0 ? 17 : 0, 0};
            }
            rebuildPadBackgrounds(renderView(app));
            for (const Control* place : places) {
                const Found f = scan(*place);
                EXPECT_GT(f.textPixels, 0) << "pad size " << padSize << ", row " << place->bindings[0];
                EXPECT_EQ(f.blackPixels, 0) << "pad size " << padSize << ", row " << place->bindings[0];
            }
        }
    }
}

TEST_F(KeyLabels, ChordShowsAllItsKeysWhereTheyFitAndItsFirstKeyWhereNot)
{
    app.config.keyRows[6].key = {17, 90, 0};   // grid top left: CTRL+Z fits a grid button
    app.config.keyRows[12].key = {16, 17, 27}; // Sbt: SHIFT+CTRL+ESC is too long for the narrow strip button
    build(300);
    const auto& texts = sim.surfaces.at(app.render.rightBackgroundSurface).texts;
    auto drawn = [&](const std::string& text) {
        return std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.first == text; });
    };
    EXPECT_TRUE(drawn("CTRL+Z"));
    EXPECT_TRUE(drawn("SHIFT"));
    EXPECT_FALSE(drawn("SHIFT+CTRL+ESC"));
}

TEST_F(KeyLabels, TurnedOffTheBackgroundsAreThoseOfButtonsWithoutKeys)
{
    app.settings().keyLabels = 0;
    build(200);
    const std::vector<std::uint32_t> left = sim.surfaces.at(app.render.leftBackgroundSurface).pixels;
    const std::vector<std::uint32_t> right = sim.surfaces.at(app.render.rightBackgroundSurface).pixels;
    // Off, the strip buttons show their letters and the grid buttons nothing.
    auto texts = [&](SurfaceHandle surface) {
        std::vector<std::string> out;
        for (const auto& t : sim.surfaces.at(surface).texts)
            out.push_back(t.first);
        return out;
    };
    EXPECT_EQ(texts(app.render.leftBackgroundSurface), (std::vector<std::string>{"L"}));
    EXPECT_EQ(texts(app.render.rightBackgroundSurface), (std::vector<std::string>{"S", "R"}));

    app.settings().keyLabels = 1;
    rebuildPadBackgrounds(renderView(app));
    EXPECT_NE(sim.surfaces.at(app.render.rightBackgroundSurface).pixels, right);

    for (auto& row : app.config.keyRows)
        row.key = {0, 0, 0};
    rebuildPadBackgrounds(renderView(app));
    EXPECT_EQ(sim.surfaces.at(app.render.leftBackgroundSurface).pixels, left);
    EXPECT_EQ(sim.surfaces.at(app.render.rightBackgroundSurface).pixels, right);
}

TEST_F(KeyLabels, AStripButtonShowsItsKeyInPlaceOfItsLetter)
{
    // At pad size 300 ESCAPE's label and the L used to lie over each other; now one or the other is drawn.
    for (int padSize : {150, 300}) {
        build(padSize);
        const auto& left = sim.surfaces.at(app.render.leftBackgroundSurface).texts;
        const auto& right = sim.surfaces.at(app.render.rightBackgroundSurface).texts;
        // The texts drawn in a strip button's box.
        auto drawnAt = [&](const auto& texts, int place) {
            const Rect box = labelled()[static_cast<std::size_t>(place)]->look.label.box;
            std::vector<std::string> out;
            for (const auto& t : texts)
                if (t.second == box)
                    out.push_back(t.first);
            return out;
        };
        EXPECT_EQ(drawnAt(left, 0), (std::vector<std::string>{"ESC"})) << padSize;
        EXPECT_EQ(drawnAt(right, 7), (std::vector<std::string>{"ENTER"})) << padSize;
        EXPECT_EQ(drawnAt(right, 8), (std::vector<std::string>{"SHIFT"})) << padSize;
    }
    // A strip button without a key keeps its letter, where the label would be.
    app.config.keyRows[RowSButton].key = {0, 0, 0};
    build(200);
    const auto& right = sim.surfaces.at(app.render.rightBackgroundSurface).texts;
    const Control& s = *labelled()[7];
    ASSERT_EQ(s.bindings[0], RowSButton);
    EXPECT_TRUE(std::any_of(right.begin(), right.end(),
                            [&](const auto& t) { return t.first == "S" && t.second == s.look.label.box; }));
}

TEST_F(KeyLabels, AKeyChangedAfterTheBackgroundsWereBuiltShowsAtTheNextComposition)
{
    build(200);
    composePads(app);
    const std::size_t textsBefore = sim.surfaces.at(app.render.rightBackgroundSurface).texts.size();
    const Rect box = labelled()[1]->look.label.box; // row 6, the grid's top left
    auto presentedBox = [&] {
        std::vector<std::uint32_t> pixels;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                pixels.push_back(presentedAt(app.windows.padWindow(Panel::Right), x, y));
        return pixels;
    };
    const std::vector<std::uint32_t> withA = presentedBox();

    // Compositions with the same keys draw no label again.
    composePads(app);
    composePads(app);
    EXPECT_EQ(sim.surfaces.at(app.render.rightBackgroundSurface).texts.size(), textsBefore);

    app.config.keyRows[6].key = {66, 0, 0}; // as the menu's key cell does
    composePads(app);
    const auto& texts = sim.surfaces.at(app.render.rightBackgroundSurface).texts;
    EXPECT_GT(texts.size(), textsBefore);
    EXPECT_TRUE(std::any_of(texts.begin() + static_cast<std::ptrdiff_t>(textsBefore), texts.end(),
                            [](const auto& t) { return t.first == "B"; }));
    EXPECT_NE(presentedBox(), withA);

    // The setting turned off between two compositions takes the labels away.
    app.settings().keyLabels = 0;
    composePads(app);
    const std::vector<std::uint32_t> off = presentedBox();
    EXPECT_EQ(std::count(off.begin(), off.end(), TextPixel), 0);
}

} // namespace
} // namespace padly
