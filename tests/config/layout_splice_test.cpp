#include "config/layout_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace padly {
namespace {

// A control's values without their lines: what must be the same after a change that is not about it.
std::string describe(const LayoutControl& c)
{
    std::string keys;
    for (int code : c.keys.value)
        keys += std::to_string(code) + " ";
    return std::to_string(c.table) + " " + kindName(c.kind.value) + " " + anchorName(c.anchor.value) + " " +
           std::to_string(c.x.value) + "," + std::to_string(c.y.value) + " " + std::to_string(c.width.value) + "x" +
           std::to_string(c.height.value) + " [" + keys + "] " + c.label.value + " " + shapeName(c.shape.value) +
           (c.toggle.value ? " toggle" : "") + (c.turbo.value ? " turbo" : "") + " layer " +
           std::to_string(c.layer.value) + " opacity " + (c.opacity.given() ? std::to_string(c.opacity.value) : "-") +
           " to " + std::to_string(c.to.value) + " " + modeName(c.mode.value);
}

std::vector<std::string> described(const std::string& bytes)
{
    std::vector<std::string> out;
    for (const LayoutControl& c : readLayoutText(bytes).controls)
        out.push_back(describe(c));
    return out;
}

// A layout as players write them: comments above, beside and between, blank lines, indents, a value in
// another notation.
const std::string Commented = "# My layout\n"
                              "\n"
                              "# save\n"
                              "[[control]]   # the first\n"
                              "kind = \"button\"\n"
                              "anchor = \"bottom-right\"\n"
                              "x = 500      # from the right\n"
                              "y = 0x64\n"
                              "width = 80.0\n"
                              "keys = \"CTRL s\"\n"
                              "\n"
                              "# map\n"
                              "[[control]]\n"
                              "  anchor = \"top\"\n"
                              "  y = 20\n"
                              "  width = 96  # wide\n"
                              "  keys = \"m\"\n"
                              "  # a note about the map\n"
                              "\n"
                              "[[control]]\n"
                              "anchor = \"left\"\n"
                              "keys = \"SHIFT\"\n";

struct SpliceCase {
    std::string before;
    int table;
    LayoutBoxValues values;
    std::string after;
};

std::string crlf(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

TEST(LayoutSplice, ANewBoxChangesOnlyTheTextOfItsValuesAndAddsTheLinesTheTableLacked)
{
    const SpliceCase cases[] = {
        // Every value in place: only the numbers change, in any notation, comments beside them kept.
        {Commented,
         0,
         {480, -3, 72, 64},
         "# My layout\n\n# save\n[[control]]   # the first\nkind = \"button\"\nanchor = \"bottom-right\"\n"
         "x = 480      # from the right\ny = -3\nwidth = 72\nheight = 64\nkeys = \"CTRL s\"\n\n# map\n[[control]]\n"
         "  anchor = \"top\"\n  y = 20\n  width = 96  # wide\n  keys = \"m\"\n  # a note about the map\n\n"
         "[[control]]\nanchor = \"left\"\nkeys = \"SHIFT\"\n"},
        // x missing (after the header) and height missing (after width, with width's indent).
        {Commented,
         1,
         {-15, 25, 100, 50},
         "# My layout\n\n# save\n[[control]]   # the first\nkind = \"button\"\nanchor = \"bottom-right\"\n"
         "x = 500      # from the right\ny = 0x64\nwidth = 80.0\nkeys = \"CTRL s\"\n\n# map\n[[control]]\n"
         "x = -15\n  anchor = \"top\"\n  y = 25\n  width = 100  # wide\n  height = 50\n  keys = \"m\"\n"
         "  # a note about the map\n\n[[control]]\nanchor = \"left\"\nkeys = \"SHIFT\"\n"},
        // None of them: all four after the header, in order; the file's last line had no line end.
        {"[[control]]\nanchor = \"left\"\nkeys = \"SHIFT\"",
         0,
         {1, 2, 3, 4},
         "[[control]]\nx = 1\ny = 2\nwidth = 3\nheight = 4\nanchor = \"left\"\nkeys = \"SHIFT\""},
        {"[[control]]\nanchor = \"left\"\nwidth = 80",
         0,
         {1, 2, 90, 90},
         "[[control]]\nx = 1\ny = 2\nanchor = \"left\"\nwidth = 90\nheight = 90"},
        // The file's own line ends, also for the lines added.
        {crlf(Commented),
         1,
         {-15, 25, 100, 50},
         crlf("# My layout\n\n# save\n[[control]]   # the first\nkind = \"button\"\nanchor = \"bottom-right\"\n"
              "x = 500      # from the right\ny = 0x64\nwidth = 80.0\nkeys = \"CTRL s\"\n\n# map\n[[control]]\n"
              "x = -15\n  anchor = \"top\"\n  y = 25\n  width = 100  # wide\n  height = 50\n  keys = \"m\"\n"
              "  # a note about the map\n\n[[control]]\nanchor = \"left\"\nkeys = \"SHIFT\"\n")},
        // A byte order mark and characters of several bytes before the value on its line.
        {"\xEF\xBB\xBF[[control]]\nlabel = \"\u00e9\u00e9\"; x = 1\n", 0, {7, 8, 9, 9}, ""},
        {"\xEF\xBB\xBF[[control]]\nlabel = \"\u00e9\u00e9\"\nx = 1 # \u00fc\ny=2\nwidth=3\nheight=4\n",
         0,
         {700, 800, 900, 1000},
         "\xEF\xBB\xBF[[control]]\nlabel = \"\u00e9\u00e9\"\nx = 700 # \u00fc\ny=800\nwidth=900\nheight=1000\n"},
        // Controls written inline.
        {"control = [ { anchor = \"top\", x = 1, width = 80 }, {} ]\n",
         0,
         {5, 6, 70, 60},
         "control = [ { anchor = \"top\", x = 5, y = 6, width = 70, height = 60 }, {} ]\n"},
        {"control = [ { anchor = \"top\", x = 1, width = 80 }, {} ]\n",
         1,
         {5, 6, 70, 60},
         "control = [ { anchor = \"top\", x = 1, width = 80 }, { x = 5, y = 6, width = 70, height = 60 } ]\n"},
        {"control = [ { anchor = \"top\" } ]\n",
         0,
         {5, 6, 70, 60},
         "control = [ { anchor = \"top\", x = 5, y = 6, width = 70, height = 60 } ]\n"},
    };
    for (const SpliceCase& c : cases) {
        std::string out = "untouched";
        const bool done = spliceControlBox(c.before, c.table, c.values, out);
        if (c.after.empty()) {
            EXPECT_FALSE(done) << c.before; // no TOML: two values on one line
            EXPECT_EQ(out, "untouched");
            continue;
        }
        ASSERT_TRUE(done) << c.before;
        EXPECT_EQ(out, c.after);
    }
}

TEST(LayoutSplice, ReadSpliceReadGivesTheNewBoxAndEveryOtherValueAsItWas)
{
    for (const std::string& text : {Commented, crlf(Commented)}) {
        const LayoutFile read = readLayoutText(text);
        ASSERT_EQ(read.controls.size(), 3u);
        for (const LayoutControl& c : read.controls) {
            std::string out;
            ASSERT_TRUE(spliceControlBox(text, c.table, {c.x.value + 7, c.y.value - 7, 120, 33}, out));
            const LayoutFile again = readLayoutText(out);
            EXPECT_TRUE(again.warnings.empty());
            ASSERT_EQ(again.controls.size(), read.controls.size());
            for (std::size_t i = 0; i < read.controls.size(); ++i) {
                LayoutControl expected = read.controls[i];
                if (expected.table == c.table) {
                    expected.x.value += 7;
                    expected.y.value -= 7;
                    expected.width.value = 120;
                    expected.height.value = 33;
                }
                EXPECT_EQ(describe(again.controls[i]), describe(expected));
            }
            // Once more with the same values: nothing to change.
            std::string same;
            ASSERT_TRUE(spliceControlBox(out, c.table, {c.x.value + 7, c.y.value - 7, 120, 33}, same));
            EXPECT_EQ(same, out);
        }
    }
}

TEST(LayoutSplice, WritersRefuseWhatTheyCannotChangeAndLeaveTheBytesAlone)
{
    const std::string dotted = "[[control]]\nanchor = \"top\"\nx.a = 1\n";
    const std::string cases[] = {"[[control]\nx = 1\n", "x = \"\n", dotted};
    for (const std::string& text : cases) {
        std::string out = "untouched";
        EXPECT_FALSE(spliceControlBox(text, 0, {1, 2, 3, 4}, out)) << text;
        EXPECT_EQ(out, "untouched");
    }
    std::string out = "untouched";
    EXPECT_FALSE(spliceControlBox(Commented, 3, {1, 2, 3, 4}, out));
    EXPECT_FALSE(spliceControlBox(Commented, -1, {1, 2, 3, 4}, out));
    EXPECT_FALSE(removeControl(Commented, 3, out));
    EXPECT_FALSE(removeControl("control = [{ anchor = \"top\" }]\n", 0, out));
    EXPECT_FALSE(appendControl("control = [{ anchor = \"top\" }]\n", LayoutControl{}, out));
    EXPECT_FALSE(appendControl("control = 1\n", LayoutControl{}, out));
    EXPECT_FALSE(appendControl("[[control]\n", LayoutControl{}, out));
    EXPECT_EQ(out, "untouched");
}

TEST(LayoutSplice, AnAddedControlComesAfterTheFileAsItWasAndReadsBackAsItWas)
{
    LayoutControl added;
    added.anchor.value = LayoutAnchor::Center;
    added.x.value = -40;
    added.y.value = 30;
    added.width.value = 90;
    added.height.value = 70;
    added.keys.value = {17, 106};
    added.label = {"Say \"hi\"\\", 1};
    added.shape.value = LayoutShape::Square;
    added.turbo.value = true;
    added.layer.value = 3;
    added.opacity = {0, 1};
    LayoutControl layer;
    layer.kind.value = LayoutKind::Layer;
    layer.anchor.value = LayoutAnchor::TopRight;
    layer.to.value = 5;
    layer.mode.value = LayerMode::Hold;
    for (const std::string& text : {Commented, crlf(Commented), std::string("# only a comment"), std::string()}) {
        const std::vector<std::string> before = described(text);
        for (LayoutControl c : {added, layer}) {
            std::string out;
            ASSERT_TRUE(appendControl(text, c, out));
            EXPECT_EQ(out.compare(0, text.size(), text), 0) << "the file as it was comes first";
            const LayoutFile again = readLayoutText(out);
            EXPECT_TRUE(again.warnings.empty()) << again.warnings.front().text;
            std::vector<std::string> expected = before;
            c.table = static_cast<int>(before.size());
            if (!c.label.given())
                c.label.value = "L5";
            expected.push_back(describe(c));
            EXPECT_EQ(described(out), expected);
            if (text == crlf(Commented)) {
                std::size_t feeds = 0, pairs = 0;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    feeds += out[i] == '\n';
                    pairs += out[i] == '\n' && i > 0 && out[i - 1] == '\r';
                }
                EXPECT_EQ(feeds, pairs) << "in the file's line ends";
            }
        }
    }
}

TEST(LayoutSplice, ARemovedControlTakesItsCommentsAlongAndLeavesTheOthersByteForByte)
{
    struct Case {
        int table;
        std::string after;
    };
    const Case cases[] = {
        {0, "# My layout\n\n# map\n[[control]]\n  anchor = \"top\"\n  y = 20\n  width = 96  # wide\n"
            "  keys = \"m\"\n  # a note about the map\n\n[[control]]\nanchor = \"left\"\nkeys = \"SHIFT\"\n"},
        {1, "# My layout\n\n# save\n[[control]]   # the first\nkind = \"button\"\nanchor = \"bottom-right\"\n"
            "x = 500      # from the right\ny = 0x64\nwidth = 80.0\nkeys = \"CTRL s\"\n\n"
            "[[control]]\nanchor = \"left\"\nkeys = \"SHIFT\"\n"},
        {2, "# My layout\n\n# save\n[[control]]   # the first\nkind = \"button\"\nanchor = \"bottom-right\"\n"
            "x = 500      # from the right\ny = 0x64\nwidth = 80.0\nkeys = \"CTRL s\"\n\n# map\n[[control]]\n"
            "  anchor = \"top\"\n  y = 20\n  width = 96  # wide\n  keys = \"m\"\n  # a note about the map\n\n"},
    };
    const std::vector<std::string> before = described(Commented);
    for (const Case& c : cases) {
        std::string out;
        ASSERT_TRUE(removeControl(Commented, c.table, out));
        EXPECT_EQ(out, c.after);
        std::vector<std::string> expected;
        for (const LayoutControl& control : readLayoutText(c.after).controls)
            expected.push_back(describe(control));
        EXPECT_EQ(expected.size(), before.size() - 1);
    }
    // A comment line inside a text of several lines is the text's, and a "[" at a line's start there is no
    // header.
    const std::string multiline = "[[control]]\nanchor = \"top\"\nlabel = \"\"\"\n[x]\n# in the label\"\"\"\n"
                                  "# above the next\n[[control]]\nanchor = \"left\"\n";
    std::string out;
    ASSERT_TRUE(removeControl(multiline, 0, out));
    EXPECT_EQ(out, "# above the next\n[[control]]\nanchor = \"left\"\n");
    ASSERT_TRUE(removeControl(multiline, 1, out));
    EXPECT_EQ(out, "[[control]]\nanchor = \"top\"\nlabel = \"\"\"\n[x]\n# in the label\"\"\"\n");
}

} // namespace
} // namespace padly
