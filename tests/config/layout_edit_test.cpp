/*
 * Checks that edits to a TOML layout change only the text they concern and leave comments, indents
 * and line ends alone. The cases go from one value spliced into one table, through a whole session
 * of changed, removed and added controls, to the name chosen for a new layout file. A session test
 * reads a text, edits a copy of its controls, and hands the text with both lists to the writer,
 * which works from their difference; the result is then read back. An edit that is refused has to
 * return false and leave the output string as it was.
 */
#include "config/layout_edit.h"

#include "config/layout_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace padly {
namespace {

// The tables count from 0: a button with comments beside its header and values, an indented one
// without a kind and with a comment after its last value, and a touchpad whose one sensitivity
// line stands for both axes. The session test below uses line numbers of this text, 4 for the
// first header and 10 for its keys, so a line added above those has to be followed there.
const std::string Commented = "# My layout\n"
                              "\n"
                              "# save\n"
                              "[[control]]   # the first\n"
                              "kind = \"button\"\n"
                              "anchor = \"bottom-right\"\n"
                              "x = 500      # from the right\n"
                              "y = 100\n"
                              "width = 80\n"
                              "keys = \"CTRL s\"  # save\n"
                              "\n"
                              "# map\n"
                              "[[control]]\n"
                              "  anchor = \"top\"\n"
                              "  y = 20\n"
                              "  keys = \"m\"\n"
                              "  # a note about the map\n"
                              "\n"
                              "# pad\n"
                              "[[control]]\n"
                              "kind = \"touchpad\"\n"
                              "anchor = \"left\"\n"
                              "width = 200\n"
                              "sensitivity = 1.5\n";

// Expects bare \n only: every \n gets a \r whatever stands before it, so a \r\n already in the
// text would come out as \r\r\n.
std::string crlf(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

struct ValueCase {
    std::string before;
    // Counts from 0 over the [[control]] tables, or over the entries of an inline control array.
    int table;
    std::string key;
    // TOML source as it goes into the file, so a string brings its own quotes while true or 90 has
    // none.
    std::string text;
    // The whole file, so that a byte changed anywhere else fails the case as well.
    std::string after;
};

TEST(LayoutEdit, AValueChangesOnlyItsOwnTextOrGetsALineAfterItsTable)
{
    // A file without a final line end does not gain one: with opacity added, the line break goes
    // before the new line and nothing follows the 90.
    const ValueCase cases[] = {
        // In place: the comment beside it stays.
        {Commented, 0, "keys", "\"ALT F4\"",
         "# My layout\n\n# save\n[[control]]   # the first\nkind = \"button\"\nanchor = \"bottom-right\"\n"
         "x = 500      # from the right\ny = 100\nwidth = 80\nkeys = \"ALT F4\"  # save\n\n# map\n[[control]]\n"
         "  anchor = \"top\"\n  y = 20\n  keys = \"m\"\n  # a note about the map\n\n# pad\n[[control]]\n"
         "kind = \"touchpad\"\nanchor = \"left\"\nwidth = 200\nsensitivity = 1.5\n"},
        // Missing: after the table's last value, in its indent, before its trailing comment.
        {Commented, 1, "turbo", "true",
         "# My layout\n\n# save\n[[control]]   # the first\nkind = \"button\"\nanchor = \"bottom-right\"\n"
         "x = 500      # from the right\ny = 100\nwidth = 80\nkeys = \"CTRL s\"  # save\n\n# map\n[[control]]\n"
         "  anchor = \"top\"\n  y = 20\n  keys = \"m\"\n  turbo = true\n  # a note about the map\n\n# pad\n"
         "[[control]]\nkind = \"touchpad\"\nanchor = \"left\"\nwidth = 200\nsensitivity = 1.5\n"},
        // The last table of a file without a final line end; a number in place of another.
        {"[[control]]\nkeys = \"a\"\nlayer = 2", 0, "layer", "0", "[[control]]\nkeys = \"a\"\nlayer = 0"},
        {"[[control]]\nkeys = \"a\"", 0, "opacity", "90", "[[control]]\nkeys = \"a\"\nopacity = 90"},
        // An empty table: right after its header.
        {"[[control]]\n\n[[control]]\nkeys = \"b\"\n", 0, "keys", "\"a\"",
         "[[control]]\nkeys = \"a\"\n\n[[control]]\nkeys = \"b\"\n"},
        // The file's line ends.
        {crlf("[[control]]\nkeys = \"a\"\n"), 0, "toggle", "true", crlf("[[control]]\nkeys = \"a\"\ntoggle = true\n")},
        // Inline tables.
        {"control = [{ keys = \"a\" }]\n", 0, "keys", "\"b\"", "control = [{ keys = \"b\" }]\n"},
        {"control = [{ keys = \"a\" }]\n", 0, "turbo", "true", "control = [{ keys = \"a\", turbo = true }]\n"},
    };
    for (const ValueCase& c : cases) {
        // Has to be gone afterwards, which shows that the result replaces what the string held and
        // is not added to it.
        std::string out = "untouched";
        ASSERT_TRUE(spliceControlValue(c.before, c.table, c.key, c.text, out)) << c.before;
        EXPECT_EQ(out, c.after) << c.before;
    }
}

TEST(LayoutEdit, AValueThatCannotBeWrittenLeavesTheBytesAlone)
{
    // Commented has tables 0 to 2, so 3 is the first number past its end. The last two texts are
    // valid TOML, but the key names a table there: the dotted keys.a makes keys one, and
    // [control.layer] puts layer under the control above it. Neither has a single value whose text
    // could be replaced.
    const struct {
        std::string bytes;
        int table;
        std::string key;
    } refused[] = {
        {"not = toml = here\n", 0, "keys"},
        {Commented, 3, "keys"},
        {Commented, -1, "keys"},
        {"[[control]]\nkeys.a = 1\n", 0, "keys"},
        {"[[control]]\nkeys = \"a\"\n[control.layer]\nb = 1\n", 0, "layer"},
    };
    for (const auto& r : refused) {
        std::string out = "untouched";
        EXPECT_FALSE(spliceControlValue(r.bytes, r.table, r.key, "1", out)) << r.bytes;
        EXPECT_EQ(out, "untouched");
    }
}

TEST(LayoutEdit, ASessionWritesItsChangesRemovalsAndAdditionsAndNothingElse)
{
    const LayoutFile before = readLayoutText(Commented);
    ASSERT_EQ(before.controls.size(), 3u);
    ASSERT_TRUE(before.warnings.empty());
    // A copy, because the writer needs the controls as they were read to see what changed.
    std::vector<LayoutControl> after = before.controls;
    // The first: two keys picked and turbo on; the map's table goes; the touchpad's sensitivity steps up; a new
    // button at the end.
    after[0].keys.value = {16, 65};
    after[0].keys.line = 10;
    after[0].turbo = {true, 4};
    // Both axes move together, so the single sensitivity line can take the new value and no line
    // for one axis is needed.
    after[2].sensitivityX.value = 1.75;
    after[2].sensitivityY.value = 1.75;
    LayoutControl added;
    // The first number past the tables in the text, here 3; 0 to 2 stand for tables that are
    // already there.
    added.table = before.tables;
    added.kind.value = LayoutKind::Button;
    added.anchor.value = LayoutAnchor::TopLeft;
    added.x.value = 100;
    added.y.value = 50;
    added.width.value = 48;
    added.height.value = 48;
    added.keys.value = {32};
    after.push_back(added);
    // Comes last because the lines above go by position. The list now holds tables 0, 2 and 3,
    // with the touchpad at position 1, yet its change must reach table 2: an entry is tied to its
    // place in the file by its table number, not by its position.
    after.erase(after.begin() + 1);

    std::string out;
    ASSERT_TRUE(writeLayoutEdits(Commented, before, after, out));
    // The removed table takes both its comments along, the one above its header and the one after
    // its last value. Key codes are written as names: 16 and 65 give SHIFT a, 32 gives SPACE.
    EXPECT_EQ(out, "# My layout\n"
                   "\n"
                   "# save\n"
                   "[[control]]   # the first\n"
                   "kind = \"button\"\n"
                   "anchor = \"bottom-right\"\n"
                   "x = 500      # from the right\n"
                   "y = 100\n"
                   "width = 80\n"
                   "keys = \"SHIFT a\"  # save\n"
                   "turbo = true\n"
                   "\n"
                   "# pad\n"
                   "[[control]]\n"
                   "kind = \"touchpad\"\n"
                   "anchor = \"left\"\n"
                   "width = 200\n"
                   "sensitivity = 1.75\n"
                   "\n"
                   "[[control]]\n"
                   "kind = \"button\"\n"
                   "anchor = \"top-left\"\n"
                   "x = 100\n"
                   "y = 50\n"
                   "width = 48\n"
                   "height = 48\n"
                   "keys = \"SPACE\"\n");
    const LayoutFile read = readLayoutText(out);
    EXPECT_TRUE(read.warnings.empty());
    ASSERT_EQ(read.controls.size(), 3u);
    EXPECT_EQ(read.controls[0].keys.value, (std::vector<int>{16, 65}));
    EXPECT_TRUE(read.controls[0].turbo.value);
    EXPECT_DOUBLE_EQ(read.controls[1].sensitivityX.value, 1.75);
    EXPECT_EQ(read.controls[2].keys.value, std::vector<int>{32});

    // Nothing changed: the bytes as they were.
    ASSERT_TRUE(writeLayoutEdits(Commented, before, before.controls, out));
    // The string still held the session's text before this call, so an unchanged session also has
    // to fill it.
    EXPECT_EQ(out, Commented);
}

TEST(LayoutEdit, AControlOfEveryKindAddedReadsBackAsItWasWithoutAWarning)
{
    const LayoutKind kinds[] = {LayoutKind::Button, LayoutKind::Layer, LayoutKind::Touchpad,
                                LayoutKind::Mouse,  LayoutKind::Dpad,  LayoutKind::Ring};
    // Nothing to append to, a comment without any control, and a file with one control and CRLF
    // line ends.
    for (const std::string& start :
         {std::string(), std::string("# mine\n"), crlf("[[control]]\nanchor = \"top\"\nkeys = \"a\"\n")}) {
        const LayoutFile before = readLayoutText(start);
        std::vector<LayoutControl> after = before.controls;
        int table = before.tables;
        for (LayoutKind kind : kinds) {
            LayoutControl c;
            // New controls continue the file's numbering, from 0 for the first two starts and from
            // 1 for the third. The increment runs before x is computed, so table 0 gets x = 10 and
            // each kind a different x.
            c.table = table++;
            c.kind.value = kind;
            c.anchor.value = LayoutAnchor::BottomRight;
            c.x.value = 10 * table;
            c.y.value = 20;
            c.width.value = 48;
            c.height.value = 48;
            c.layer.value = 3;
            c.shape.value = LayoutShape::Square;
            c.opacity = {200, 1};
            // Each kind gets only values it takes: a key on the wrong kind brings a warning when
            // read, and any warning fails this test.
            if (kind == LayoutKind::Button) {
                c.keys.value = {17, 83};
                c.toggle.value = true;
            }
            if (kind == LayoutKind::Layer)
                c.to.value = 2;
            if (kind == LayoutKind::Touchpad) {
                c.sensitivityX.value = c.sensitivityY.value = 2.25;
                c.tap.value = MouseButtonName::Right;
            }
            if (kind == LayoutKind::Dpad)
                c.chords.value = {{38}, {40}, {37, 16}, {39}};
            if (kind == LayoutKind::Ring) {
                c.chords.value = {{49}, {50}, {51}};
                c.hold.value = 400;
                c.tapKeys.value = {27};
            }
            if (kind == LayoutKind::Touchpad)
                c.acceleration.value = 0.5;
            if (kind == LayoutKind::Mouse)
                c.button.value = MouseButtonName::Middle;
            after.push_back(c);
        }
        // A button that plays a sequence, and a mouse control that turns the wheel.
        LayoutControl played = after[after.size() - 6];
        played.table = table++;
        played.keys.value.clear();
        played.toggle.value = false; // a sequence is played once a touch: it neither latches nor repeats
        SequenceStep first, pause, second;
        first.keys = {17, 67};
        pause.pauseMs = 40;
        second.keys = {17, 86};
        played.sequence.value = {first, pause, second};
        after.push_back(played);
        // With the sequence button added, the order from the end is sequence, ring, dpad, mouse:
        // the fourth. The assertion below catches a change to the list of kinds that shifts this.
        LayoutControl wheel = after[after.size() - 4];
        ASSERT_EQ(wheel.kind.value, LayoutKind::Mouse);
        wheel.table = table++;
        wheel.wheel.value = WheelWay::Down;
        wheel.button.value = MouseButtonName::Left; // a wheel holds no button
        after.push_back(wheel);
        std::string out;
        ASSERT_TRUE(writeLayoutEdits(start, before, after, out)) << start;
        // New tables go after the text that was there, which stays byte for byte as the beginning
        // of the result.
        EXPECT_EQ(out.compare(0, start.size(), start), 0);
        // Both sides are true for a start without CRLF, the empty one included, and both false for
        // the CRLF one; a single \r\n in a file of plain line ends fails it.
        EXPECT_EQ(out.find('\n') != std::string::npos && out.find("\r\n") == std::string::npos,
                  start.find("\r\n") == std::string::npos);
        const LayoutFile read = readLayoutText(out);
        for (const LayoutWarning& w : read.warnings)
            ADD_FAILURE() << "line " << w.line << ": " << w.text << "\n" << out;
        ASSERT_EQ(read.controls.size(), after.size()) << out;
        // Starts behind the controls the file already had and compares the added ones only.
        for (std::size_t i = before.controls.size(); i < after.size(); ++i) {
            const LayoutControl& a = after[i];
            const LayoutControl& r = read.controls[i];
            EXPECT_EQ(r.kind.value, a.kind.value);
            EXPECT_EQ(r.anchor.value, a.anchor.value);
            EXPECT_EQ(r.x.value, a.x.value);
            EXPECT_EQ(r.width.value, a.width.value);
            EXPECT_EQ(r.height.value, a.height.value);
            EXPECT_EQ(r.keys.value, a.keys.value);
            EXPECT_EQ(r.shape.value, a.shape.value);
            EXPECT_EQ(r.toggle.value, a.toggle.value);
            EXPECT_EQ(r.layer.value, a.layer.value);
            EXPECT_EQ(r.opacity.value, a.opacity.value);
            EXPECT_EQ(r.to.value, a.to.value);
            EXPECT_DOUBLE_EQ(r.sensitivityX.value, a.sensitivityX.value);
            EXPECT_EQ(r.tap.value, a.tap.value);
            EXPECT_EQ(r.chords.value, a.chords.value);
            EXPECT_EQ(r.sequence.value, a.sequence.value);
            EXPECT_EQ(r.button.value, a.button.value);
            EXPECT_EQ(r.wheel.value, a.wheel.value);
            EXPECT_DOUBLE_EQ(r.acceleration.value, a.acceleration.value);
            EXPECT_EQ(r.hold.value, a.hold.value);
            EXPECT_EQ(r.tapKeys.value, a.tapKeys.value);
        }
    }
}

TEST(LayoutEdit, ASessionThatCannotBeWrittenLeavesTheBytesAlone)
{
    // A control removed from a file whose controls are inline: refused as a whole.
    const std::string inlineFile =
        "control = [{ anchor = \"top\", keys = \"a\" }, { anchor = \"top\", keys = \"b\" }]\n";
    const LayoutFile before = readLayoutText(inlineFile);
    ASSERT_EQ(before.controls.size(), 2u);
    // Leaves out table 1, which asks for its removal. A value in an inline table can be spliced,
    // but this removal is refused.
    std::vector<LayoutControl> after = {before.controls[0]};
    std::string out = "untouched";
    EXPECT_FALSE(writeLayoutEdits(inlineFile, before, after, out));
    EXPECT_EQ(out, "untouched");
}

TEST(LayoutEdit, ANewLayoutIsNamedAfterTheFileInUseWithANumberWhenTaken)
{
    const std::vector<std::string> none;
    // Bare file names, as the name is looked up without a folder. Both game.exe.toml and
    // game.exe.2.toml are taken, so the count has to go on to 3; only the last extension of the
    // path is replaced, which keeps the .exe.
    const std::vector<std::string> some = {"options.toml", "game.exe.toml", "game.exe.2.toml"};
    const struct {
        std::string path;
        const std::vector<std::string>* taken;
        std::string name;
    } cases[] = {
        {"sys/options.txt", &none, "options.toml"},
        {"sys/options.txt", &some, "options.2.toml"},
        {"sys/profiles/game.exe.txt", &none, "game.exe.toml"},
        {"sys/profiles/game.exe.txt", &some, "game.exe.3.toml"},
    };
    for (const auto& c : cases) {
        const auto taken = [&](const std::string& name) {
            return std::find(c.taken->begin(), c.taken->end(), name) != c.taken->end();
        };
        EXPECT_EQ(newLayoutName(c.path, taken), c.name) << c.path;
    }
    // When every name is taken the search has to end, with an empty name for the caller to check.
    EXPECT_EQ(newLayoutName("sys/options.txt", [](const std::string&) { return true; }), "");
}

} // namespace
} // namespace padly
