/*
 * Pins down how TOML text becomes controls, which defaults fill the gaps and which warnings come
 * with them. Most tests are tables of cases: a small text is built around one case, read, and both
 * the value and the complete list of warnings are compared as text. Damage is kept as small as
 * possible: a bad value falls back or is held to its range, a control without a usable kind or
 * place is skipped, and text that is not TOML gives no controls. Expected line numbers count from
 * 1 and include the lines put in front of a case, so those lines and the numbers have to change
 * together. The last tests read through files and tie the shipped example to the guide.
 */
#include "config/layout_file.h"

#include "platform/sim/sim_platform.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace padly {
namespace {

// Codes joined by commas without spaces, {17, 83} as 17,83; no keys give an empty text, which is
// how the cases write a control that presses nothing.
std::string keysText(const std::vector<int>& keys)
{
    std::string out;
    for (int code : keys)
        out += (out.empty() ? "" : ",") + std::to_string(code);
    return out;
}

// One value of a control as text, by its key in the file.
std::string valueOf(const LayoutControl& c, const std::string& key)
{
    if (key == "kind")
        return kindName(c.kind.value);
    if (key == "anchor")
        return anchorName(c.anchor.value);
    if (key == "x")
        return std::to_string(c.x.value);
    if (key == "y")
        return std::to_string(c.y.value);
    if (key == "width")
        return std::to_string(c.width.value);
    if (key == "height")
        return std::to_string(c.height.value);
    if (key == "keys")
        return keysText(c.keys.value);
    if (key == "label")
        return c.label.value;
    if (key == "shape")
        return shapeName(c.shape.value);
    if (key == "toggle")
        return c.toggle.value ? "true" : "false";
    if (key == "turbo")
        return c.turbo.value ? "true" : "false";
    if (key == "layer")
        return std::to_string(c.layer.value);
    // Left out is a state of its own and not a number: the value may read 0 while given() is
    // false, and 0 is also an opacity a file can ask for.
    if (key == "opacity")
        return c.opacity.given() ? std::to_string(c.opacity.value) : "unset";
    if (key == "to")
        return std::to_string(c.to.value);
    if (key == "mode")
        return modeName(c.mode.value);
    // A pause is told from a chord by its ms: CTRL c, 40, CTRL v gives 17,67 | 40ms | 17,86.
    if (key == "sequence") {
        std::string out;
        for (const SequenceStep& step : c.sequence.value) {
            out += out.empty() ? "" : " | ";
            if (step.isPause())
                out += std::to_string(step.pauseMs) + "ms";
            else
                out += keysText(std::vector<int>(step.keys.begin(), step.keys.end()));
        }
        return out;
    }
    // A chord without keys keeps its separators, so its place stays visible: 49, nothing, 51 gives
    // "49 |  | 51", with two spaces in the middle.
    if (key == "chords") {
        std::string out;
        for (const std::vector<int>& chord : c.chords.value)
            out += (out.empty() ? "" : " | ") + keysText(chord);
        return out;
    }
    // Gives both axes whichever of the sensitivity keys the file used. The stream prints 0.3 and 2
    // as the cases write them, where std::to_string would give 0.300000 and 2.000000.
    if (key == "sensitivity") {
        std::ostringstream out;
        out << c.sensitivityX.value << "," << c.sensitivityY.value;
        return out.str();
    }
    if (key == "acceleration") {
        std::ostringstream out;
        out << c.acceleration.value;
        return out.str();
    }
    if (key == "tap")
        return mouseButtonName(c.tap.value);
    if (key == "button")
        return mouseButtonName(c.button.value);
    if (key == "wheel")
        return wheelName(c.wheel.value);
    if (key == "hold")
        return std::to_string(c.hold.value);
    if (key == "tapKeys")
        return keysText(c.tapKeys.value);
    // Fails the test for a misspelt key in a case, which could otherwise pass where an empty value
    // is expected.
    ADD_FAILURE() << "no key " << key;
    return "";
}

// One line of text for each warning, in the order they came, so a single comparison covers number,
// order, lines and wording and a failure shows both lists in full. No warnings give an empty text.
std::string warningsText(const std::vector<LayoutWarning>& warnings)
{
    std::string out;
    for (const LayoutWarning& w : warnings)
        out += std::to_string(w.line) + ": " + w.text + "\n";
    return out;
}

TEST(LayoutFile, ReadsEveryValueOfAControlWithTheLineItStandsOn)
{
    const LayoutFile file = readLayoutText("# a comment\n"
                                           "\n"
                                           "[[control]]\n"
                                           "kind = \"button\"\n"
                                           "anchor = \"bottom-right\"  # corner\n"
                                           "x = 500\n"
                                           "y = 100\n"
                                           "width = 80\n"
                                           "height = 70\n"
                                           "keys = \"CTRL s\"\n"
                                           "label = \"Save\"\n"
                                           "shape = \"square\"\n"
                                           "toggle = true\n"
                                           "turbo = true\n"
                                           "layer = 3\n"
                                           "opacity = 180\n");
    EXPECT_EQ(warningsText(file.warnings), "");
    ASSERT_EQ(file.controls.size(), 1u);
    const LayoutControl& c = file.controls[0];
    EXPECT_EQ(c.table, 0);
    EXPECT_EQ(c.line, 3);
    struct Expected {
        const char* key;
        const char* value;
        int line;
    };
    const Expected expected[] = {
        {"kind", "button", 4},   {"anchor", "bottom-right", 5}, {"x", "500", 6},       {"y", "100", 7},
        {"width", "80", 8},      {"height", "70", 9},           {"keys", "17,83", 10}, {"label", "Save", 11},
        {"shape", "square", 12}, {"toggle", "true", 13},        {"turbo", "true", 14}, {"layer", "3", 15},
        {"opacity", "180", 16},
    };
    // Runs parallel to the expected values: entry i here belongs to row i there, so a key added to
    // one has to be added to the other at the same place.
    const int lines[] = {c.kind.line,   c.anchor.line, c.x.line,      c.y.line,     c.width.line,
                         c.height.line, c.keys.line,   c.label.line,  c.shape.line, c.toggle.line,
                         c.turbo.line,  c.layer.line,  c.opacity.line};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(valueOf(c, expected[i].key), expected[i].value) << expected[i].key;
        EXPECT_EQ(lines[i], expected[i].line) << expected[i].key;
    }
}

TEST(LayoutFile, LeftOutValuesTakeTheirDefaultsAndSayTheFileDidNotGiveThem)
{
    // Two controls, so that each kind's defaults are seen: the button gives a width but no height,
    // and the layer button gives no size, mode or label.
    const LayoutFile file = readLayoutText("[[control]]\nanchor = \"top-left\"\nkeys = \"CTRL UP\"\nwidth = 90\n"
                                           "[[control]]\nkind = \"layer\"\nanchor = \"center\"\nto = 4\n");
    EXPECT_EQ(warningsText(file.warnings), "");
    ASSERT_EQ(file.controls.size(), 2u);
    const LayoutControl& button = file.controls[0];
    EXPECT_EQ(button.kind.value, LayoutKind::Button); // a control without a kind is a key button
    EXPECT_FALSE(button.kind.given());
    EXPECT_EQ(button.x.value, 0);
    // Height follows the width the file gave, 90, and not the default size, so one value is enough
    // for a round button.
    EXPECT_EQ(button.height.value, 90); // the width
    EXPECT_FALSE(button.height.given());
    EXPECT_EQ(button.label.value, "CTRL \u2191"); // the keys' short names
    EXPECT_FALSE(button.label.given());
    EXPECT_EQ(button.shape.value, LayoutShape::Round);
    EXPECT_FALSE(button.opacity.given()); // the pads' alpha applies
    EXPECT_EQ(button.layer.value, 0);
    const LayoutControl& layer = file.controls[1];
    EXPECT_EQ(layer.table, 1);
    EXPECT_EQ(layer.width.value, DefaultControlSize);
    EXPECT_EQ(layer.height.value, DefaultControlSize);
    EXPECT_EQ(layer.mode.value, LayerMode::Toggle);
    // Made from the layer it turns on, to = 4.
    EXPECT_EQ(layer.label.value, "L4");
}

// One value of a key button, its warnings (the line's number and text), and the value read.
struct ValueCase {
    const char* lines; // from line 4 of the control, after kind and anchor
    // A name that valueOf knows, not always one that the lines contain: the case with the misspelt
    // "widht" looks at width to show that it kept its default.
    const char* key;
    const char* value;
    // The complete list in order; an empty one means that the text must read without any warning.
    std::vector<LayoutWarning> warnings;
};

std::string buttonWith(const std::string& lines)
{
    // Every case's button has a key, unless it is about the keys.
    const bool keys = lines.find("keys") != std::string::npos;
    return "[[control]]\nkind = \"button\"\nanchor = \"bottom-left\"\n" + lines + "\n" + (keys ? "" : "keys = \"a\"\n");
}

// The file of one control reads as one control with the case's value and warnings.
void expectValue(const std::string& text, const ValueCase& c)
{
    const LayoutFile file = readLayoutText(text);
    // An assertion that fails returns from this helper only, so the caller's loop goes on with the
    // next case. It has to come before the line that takes controls[0].
    ASSERT_EQ(file.controls.size(), 1u) << c.lines << "\n" << warningsText(file.warnings);
    EXPECT_EQ(valueOf(file.controls[0], c.key), c.value) << c.lines;
    EXPECT_EQ(warningsText(file.warnings), warningsText(c.warnings)) << c.lines;
}

// Three outcomes, told apart by value and warning. A number beyond its range is held to the nearer
// end, so x = 20000 gives 10000 and even inf gives 10000. A value of the wrong type, nan included,
// leaves the default. A key the control does not know is skipped, with a suggestion when a known
// name is close, as width is to "widht".
TEST(LayoutFile, EachValueIsUsedHeldToItsRangeOrLeftAtItsDefaultWithAWarningOnItsLine)
{
    // Positions take fractions and round halves away from zero, 12.5 to 13 and -12.5 to -13,
    // whereas layer wants a whole number and refuses even 1.0. Keys are split at spaces and tabs
    // and matched exactly, case included: in "Ctrl s" the first word is dropped and 83 remains,
    // and "CTRL+s" is one unknown word that presses nothing. At most three names count, so "a b c
    // d" gives 65,66,67, and a name given twice is pressed once.
    const ValueCase cases[] = {
        {"x = 12", "x", "12", {}},
        {"x = 12.5", "x", "13", {}},
        {"x = -12.5", "x", "-13", {}},
        {"x = -10000", "x", "-10000", {}},
        {"x = 20000", "x", "10000", {{4, "x 20000 is out of range, 10000 used"}}},
        {"y = -1e12", "y", "-10000", {{4, "y -1e+12 is out of range, -10000 used"}}},
        {"x = inf", "x", "10000", {{4, "x inf is out of range, 10000 used"}}},
        {"x = nan", "x", "0", {{4, "x should be a number, 0 used"}}},
        {"x = \"12\"", "x", "0", {{4, "x should be a number, 0 used"}}},
        {"x = 0x10", "x", "16", {}},
        {"width = 7", "width", "8", {{4, "width 7 is out of range, 8 used"}}},
        {"width = 10001", "width", "10000", {{4, "width 10001 is out of range, 10000 used"}}},
        {"width = 100", "height", "100", {}},
        {"height = 50\nwidth = 100", "height", "50", {}},
        {"width = 100\nheight = true", "height", "100", {{5, "height should be a number, 100 used"}}},
        {"layer = 8", "layer", "8", {}},
        {"layer = 9", "layer", "8", {{4, "layer 9 is out of range, 8 used"}}},
        {"layer = -1", "layer", "0", {{4, "layer -1 is out of range, 0 used"}}},
        {"layer = 1.0", "layer", "0", {{4, "layer should be a whole number, 0 used"}}},
        {"opacity = 0", "opacity", "0", {}},
        {"opacity = 256", "opacity", "255", {{4, "opacity 256 is out of range, 255 used"}}},
        {"opacity = \"half\"", "opacity", "unset", {{4, "opacity should be a whole number, 0 used"}}},
        {"toggle = true", "toggle", "true", {}},
        {"toggle = 1", "toggle", "false", {{4, "toggle should be true or false, false used"}}},
        {"turbo = \"yes\"", "turbo", "false", {{4, "turbo should be true or false, false used"}}},
        {"shape = \"square\"", "shape", "square", {}},
        {"shape = \"Square\"",
         "shape",
         "round",
         {{4, "shape \"Square\" is not one of \"round\" or \"square\"; did you mean \"square\"?; round used"}}},
        {"shape = \"oval\"",
         "shape",
         "round",
         {{4, "shape \"oval\" is not one of \"round\" or \"square\"; round used"}}},
        {"label = \"Save\"", "label", "Save", {}},
        {"label = \"\"", "label", "", {}},
        {"label = 5", "label", "A", {{4, "label should be text, \"A\" used"}}},
        {"label = \"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\"",
         "label",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
         {}},
        // Key names as a key row writes them, each word exactly a name: nothing is read letter by letter.
        {"keys = \"CTRL s\"", "keys", "17,83", {}},
        {"keys = \"  F1\tF12  \"", "keys", "112,123", {}},
        {"keys = \"MULTIPLY +\"", "keys", "106,107", {}},
        {"keys = \"N1\"", "keys", "49", {}},
        {"keys = \"Ctrl s\"", "keys", "83", {{4, "keys: \"Ctrl\" is not a key name, skipped; did you mean \"CTRL\"?"}}},
        {"keys = \"shift\"",
         "keys",
         "",
         {{4, "keys: \"shift\" is not a key name, skipped; did you mean \"SHIFT\"?"},
          {4, "keys names no key: the button presses nothing"}}},
        {"keys = \"CTRL+s\"",
         "keys",
         "",
         {{4, "keys: \"CTRL+s\" is not a key name, skipped; did you mean \"CTRL s\"?"},
          {4, "keys names no key: the button presses nothing"}}},
        {"keys = \"xyzzy a\"", "keys", "65", {{4, "keys: \"xyzzy\" is not a key name, skipped"}}},
        {"keys = \"a b c d\"", "keys", "65,66,67", {{4, "keys: more than three key names, \"d\" left out"}}},
        {"keys = \"a a\"", "keys", "65", {{4, "keys: \"a\" is named twice, pressed once"}}},
        {"keys = \"\"", "keys", "", {{4, "keys names no key: the button presses nothing"}}},
        {"keys = [\"a\"]", "keys", "", {{4, "keys should be text such as \"CTRL s\"; the button presses nothing"}}},
        {"label = \"x\"", "keys", "65", {}},
        // Keys a control does not take.
        {"widht = 5", "width", "80", {{4, "unknown key \"widht\" skipped; did you mean \"width\"?"}}},
        {"Width = 5", "width", "80", {{4, "unknown key \"Width\" skipped; did you mean \"width\"?"}}},
        {"colour = 5", "width", "80", {{4, "unknown key \"colour\" skipped"}}},
        {"to = 2", "to", "0", {{4, "to is only for layer buttons, skipped"}}},
        {"size.w = 5", "width", "80", {{4, "unknown key \"size\" skipped"}}},
    };
    // The row with label = "x" has no keys of its own and so reads 65, the "a" that buttonWith
    // adds.
    for (const ValueCase& c : cases)
        expectValue(buttonWith(c.lines), c);
}

TEST(LayoutFile, ALayerButtonTurnsOnALayerAndTakesNoKeys)
{
    // Layers to turn on run from 1 to 8, and the label follows the value used: to = 12 is held to
    // 8 and shows L8. A hold button placed on a layer other than its target would disappear under
    // the finger as that target comes on, so with to = 3 and layer = 2 it is moved to 0, which
    // shows on every layer; layer = 3 is kept.
    const ValueCase cases[] = {
        {"to = 3\nmode = \"hold\"", "mode", "hold", {}},
        {"to = 3", "to", "3", {}},
        {"to = 3\nmode = \"hold\"\nlayer = 3", "layer", "3", {}},
        {"to = 3\nmode = \"hold\"\nlayer = 2",
         "layer",
         "0",
         {{6, "a hold layer button on layer 2 would vanish when layer 3 comes on; it shows on every layer"}}},
        {"to = 0", "to", "1", {{4, "to 0 is out of range, 1 used"}}},
        {"to = 12", "label", "L8", {{4, "to 12 is out of range, 8 used"}}},
        {"to = 2\nmode = \"latch\"",
         "mode",
         "toggle",
         {{5, "mode \"latch\" is not one of \"toggle\" or \"hold\"; toggle used"}}},
        {"to = 2\nkeys = \"a\"\ntoggle = true",
         "to",
         "2",
         {{5, "keys is not used on a layer button, skipped"}, {6, "toggle is not used on a layer button, skipped"}}},
    };
    for (const ValueCase& c : cases)
        expectValue(std::string("[[control]]\nkind = \"layer\"\nanchor = \"top\"\n") + c.lines + "\n", c);
}

// The kinds beyond buttons and layers: each value read, and what a bad one gives. Every control is written from
// line 1 as [[control]], its kind, an anchor, then the case's lines from line 4.
TEST(LayoutFile, TheOtherKindsReadTheirOwnValues)
{
    // A case as for the buttons with the control's kind beside it, since here the kind decides
    // which keys are allowed and what the same key means: tap is a mouse button on a touchpad and
    // a chord on a ring.
    struct KindCase {
        const char* kind;
        ValueCase value;
    };
    // Lists treat a bad entry in two ways. A sequence drops a step it cannot use, so "a", true,
    // "shift", "b" plays as 65 | 66. Direction pads and rings keep the place empty, because
    // position carries the meaning there: a missing left way must not turn the right one into
    // left. Entries beyond 4 ways or 8 places are left out. For touchpads, sensitivity sets both
    // axes and a key for one axis then overrides it, so 2 with sensitivityY = -1.5 gives 2,-1.5.
    const KindCase cases[] = {
        // Sequences on a button: chords and pauses, the label from the first chord.
        {"button", {"sequence = [\"CTRL c\", 40, \"CTRL v\", \"ENTER\"]", "sequence", "17,67 | 40ms | 17,86 | 13", {}}},
        {"button", {"sequence = [\"CTRL c\", 40, \"CTRL v\"]", "label", "CTRL C...", {}}},
        {"button",
         {"sequence = [\"a\", -5, \"b\", 20000]",
          "sequence",
          "65 | 0ms | 66 | 10000ms",
          {{4, "sequence: a pause of -5 ms is out of range, 0 used"},
           {4, "sequence: a pause of 20000 ms is out of range, 10000 used"}}}},
        {"button",
         {"sequence = [\"a\", true, \"shift\", \"b\"]",
          "sequence",
          "65 | 66",
          {{4, "sequence: a step should be a chord such as \"CTRL s\" or a pause in milliseconds such as "
               "40; left out"},
           {4, "sequence: \"shift\" is not a key name, skipped; did you mean \"SHIFT\"?"},
           {4, "sequence names no key: the step is left out"}}}},
        {"button",
         {"sequence = [100]", "sequence", "100ms", {{4, "sequence holds no chord: the button presses nothing"}}}},
        {"button",
         {"sequence = \"a b\"",
          "sequence",
          "",
          {{4, "sequence should be a list of chords and pauses such as [\"CTRL c\", 40, \"CTRL v\"]; the "
               "button presses nothing"}}}},
        {"button",
         {"sequence = [\"a\"]\nkeys = \"b\"\nturbo = true",
          "keys",
          "",
          {{5, "keys is not used on a button with a sequence, skipped"},
           {6, "turbo does not apply to a sequence, skipped"}}}},
        // Touchpads: one sensitivity for both axes, each axis its own, the tap's button.
        {"touchpad", {"sensitivity = 0.3", "sensitivity", "0.3,0.3", {}}},
        {"touchpad", {"sensitivity = 2\nsensitivityY = -1.5", "sensitivity", "2,-1.5", {}}},
        {"touchpad",
         {"sensitivityX = 500", "sensitivity", "100,1", {{4, "sensitivityX 500 is out of range, 100 used"}}}},
        {"touchpad", {"sensitivity = \"fast\"", "sensitivity", "1,1", {{4, "sensitivity should be a number, 1 used"}}}},
        {"touchpad", {"acceleration = 0.5", "acceleration", "0.5", {}}},
        {"touchpad", {"acceleration = -1", "acceleration", "0", {{4, "acceleration -1 is out of range, 0 used"}}}},
        {"touchpad", {"tap = \"right\"", "tap", "right", {}}},
        {"touchpad", {"", "tap", "none", {}}},
        {"touchpad",
         {"tap = \"middle\"",
          "tap",
          "none",
          {{4, "tap \"middle\" is not one of \"none\", \"left\" or \"right\"; none used"}}}},
        {"touchpad", {"keys = \"a\"", "label", "", {{4, "keys is not used on a touchpad, skipped"}}}},
        // Mouse controls: a button held (left by default), or the wheel.
        {"mouse", {"", "button", "left", {}}},
        {"mouse", {"button = \"right\"\ntoggle = true", "label", "Right", {}}},
        {"mouse",
         {"button = \"side\"",
          "button",
          "left",
          {{4, "button \"side\" is not one of \"left\", \"right\" or \"middle\"; left used"}}}},
        {"mouse", {"wheel = \"down\"", "label", "Wheel down", {}}},
        {"mouse",
         {"wheel = \"up\"\nbutton = \"left\"\ntoggle = true",
          "wheel",
          "up",
          {{5, "button is not used on a mouse control that turns the wheel, skipped"},
           {6, "toggle is not used on a mouse control that turns the wheel, skipped"}}}},
        {"mouse", {"turbo = true", "button", "left", {{4, "turbo is only for buttons, skipped"}}}},
        // Direction pads: four chords, up, down, left, right.
        {"dpad", {"keys = [\"w\", \"s\", \"a\", \"d\"]", "chords", "87 | 83 | 65 | 68", {}}},
        {"dpad",
         {"keys = [\"UP\", \"DOWN CTRL\", \"\", \"RIGHT\"]",
          "chords",
          "38 | 40,17 |  | 39",
          {{4, "keys names no key: that way sends nothing"}}}},
        {"dpad",
         {"keys = [\"w\", \"s\"]",
          "chords",
          "87 | 83 |  | ",
          {{4, "keys: a direction pad takes four chords (up, down, left, right); the ways missing send "
               "nothing"}}}},
        {"dpad",
         {"keys = [\"w\", \"s\", \"a\", \"d\", \"e\"]",
          "chords",
          "87 | 83 | 65 | 68",
          {{4, "keys: a direction pad takes at most 4 chords, the rest are left out"}}}},
        // Rings: 2 to 8 chords, the hold time and the tap chord.
        {"ring", {"keys = [\"N1\", \"N2\", \"N3\"]", "chords", "49 | 50 | 51", {}}},
        {"ring", {"keys = [\"N1\", \"N2\"]", "hold", "250", {}}},
        {"ring",
         {"keys = [\"N1\", \"\", \"N3\"]",
          "chords",
          "49 |  | 51",
          {{4, "keys names no key: that place of the ring sends nothing"}}}},
        {"ring", {"keys = [\"N1\", \"N2\"]\nhold = 10", "hold", "50", {{5, "hold 10 is out of range, 50 used"}}}},
        {"ring", {"keys = [\"N1\", \"N2\"]\ntap = \"TAB\"", "tapKeys", "9", {}}},
        {"ring",
         {"keys = [\"N1\", \"N2\"]\ntap = 1",
          "tapKeys",
          "",
          {{5, "tap should be text such as \"CTRL s\"; the ring sends nothing on a tap"}}}},
        {"ring",
         {"keys = [\"N1\", \"N2\"]\ntoggle = true",
          "chords",
          "49 | 50",
          {{5, "toggle is not used on a ring, skipped"}}}},
        {"ring",
         {"keys = [\"N1\", \"N2\", \"N3\", \"N4\", \"N5\", \"N6\", \"N7\", \"N8\", \"N9\"]",
          "chords",
          "49 | 50 | 51 | 52 | 53 | 54 | 55 | 56",
          {{4, "keys: a ring takes at most 8 chords, the rest are left out"}}}},
    };
    for (const KindCase& c : cases)
        expectValue(std::string("[[control]]\nkind = \"") + c.kind + "\"\nanchor = \"top\"\n" + c.value.lines + "\n",
                    c.value);
}

TEST(LayoutFile, AControlOfUnknownKindOrPlaceIsSkippedWithAWarningAndTheOthersStay)
{
    struct Case {
        const char* control; // the second control of three, from line 5
        // A value that is there but wrong is reported on its own line, from 6 on; one that is
        // missing has no line and is reported on the header's, 5. Where both occur, as for to =
        // "2", the list goes by line, 5 before 8.
        std::vector<LayoutWarning> warnings;
    };
    // Only what a control cannot do without skips it: a known kind, an anchor, the layer for a
    // layer button, and the chords for a direction pad or a ring. A suggestion in the warning is
    // never applied, so "centre" is still skipped.
    const Case cases[] = {
        {"kind = \"slider\"\nanchor = \"top\"",
         {{6, "kind \"slider\" is not one of \"button\", \"layer\", \"touchpad\", \"mouse\", \"dpad\" or \"ring\"; the "
              "control is skipped"}}},
        {"kind = 1\nanchor = \"top\"", {{6, "kind should be text such as \"button\"; the control is skipped"}}},
        {"kind = \"button\"\nanchor = \"bottom_right\"",
         {{7, "anchor \"bottom_right\" is not one of \"bottom-left\", \"bottom-right\", \"top-left\", \"top-right\", "
              "\"bottom\", \"top\", \"left\", \"right\" or \"center\"; did you mean \"bottom-right\"?; the control is "
              "skipped"}}},
        {"kind = \"button\"\nanchor = \"centre\"",
         {{7, "anchor \"centre\" is not one of \"bottom-left\", \"bottom-right\", \"top-left\", \"top-right\", "
              "\"bottom\", \"top\", \"left\", \"right\" or \"center\"; did you mean \"center\"?; the control is "
              "skipped"}}},
        {"kind = \"button\"\nanchor = [\"top\"]",
         {{7, "anchor should be text such as \"bottom-left\"; the control is skipped"}}},
        {"kind = \"button\"\nkeys = \"a\"", {{5, "a control without an anchor is skipped"}}},
        {"kind = \"layer\"\nanchor = \"top\"", {{5, "a layer button without \"to\" is skipped"}}},
        {"kind = \"dpad\"\nanchor = \"top\"", {{5, "a direction pad without keys is skipped"}}},
        {"kind = \"dpad\"\nanchor = \"top\"\nkeys = \"w s a d\"",
         {{8, "keys should be a list of four chords such as [\"w\", \"s\", \"a\", \"d\"]; the direction pad is "
              "skipped"}}},
        {"kind = \"ring\"\nanchor = \"top\"\nkeys = [\"N1\"]", {{8, "keys: a ring takes at least 2 chords; skipped"}}},
        {"kind = \"layer\"\nanchor = \"top\"\nto = \"2\"",
         {{5, "a layer button without a layer to turn on is skipped"}, {8, "to should be a whole number, 0 used"}}},
    };
    for (const Case& c : cases) {
        // The good neighbours stand on both sides, so the test sees that reading goes on after the
        // skipped control and that nothing of it leaks into the others.
        const std::string text = std::string("[[control]]\nanchor = \"top\"\nkeys = \"a\"\n\n[[control]]\n") +
                                 c.control + "\n[[control]]\nanchor = \"left\"\nkeys = \"b\"\n";
        const LayoutFile file = readLayoutText(text);
        ASSERT_EQ(file.controls.size(), 2u) << c.control;
        EXPECT_EQ(file.controls[0].anchor.value, LayoutAnchor::Top);
        // The anchor tells which controls are left: the bad one, where it has an anchor, never
        // says left.
        EXPECT_EQ(file.controls[1].anchor.value, LayoutAnchor::Left);
        // Left at 1, the number would point an edit of this control at the skipped table, which is
        // still in the text.
        EXPECT_EQ(file.controls[1].table, 2) << "the writers count the skipped table";
        EXPECT_EQ(file.tables, 3);
        EXPECT_EQ(warningsText(file.warnings), warningsText(c.warnings)) << c.control;
    }
}

TEST(LayoutFile, AFileThatIsNoLayoutGivesOneWarningWithTheLineOfTheFault)
{
    struct Case {
        // A std::string and not a pointer, because one text holds a NUL byte that would end a C
        // string. Its length is given as 27: 12 for the header line, 1 for the NUL and 14 for the
        // anchor up to its closing quote.
        std::string text;
        int line;
        // Only the beginning, because what follows the colon in the first group of cases is the
        // detail of the fault.
        const char* start; // of the warning
    };
    // Two groups: texts that break TOML's rules, and valid TOML that is not a layout. The second
    // must not be called a broken file, and its warning names the key that does not belong or the
    // shape that control should have.
    const Case cases[] = {
        {"[[control]]\nanchor = \"top\n", 2, "not a TOML file, no controls read: "},
        {"[[control]]\nanchor = \"top\"\nx = 1\nx = 2\n", 4, "not a TOML file, no controls read: "},
        {"# note\r\n[[control]]\r\nanchor = top\r\n", 3, "not a TOML file, no controls read: "},
        {"[[control]]\nlabel = \"\xff\xfe\"\n", 2, "not a TOML file, no controls read: "},
        {std::string("[[control]]\n\0anchor = \"top\"\n", 27), 2, "not a TOML file, no controls read: "},
        // Characters beyond ASCII where TOML has none; the parser is given them as stand-ins of the same length.
        {"[[control]]\nanchor = \"top\"\nx = 1\u00e9\n", 3, "not a TOML file, no controls read: "},
        {"\xEF\xBB\xBF[[control]]\n\u00a7 = 1\n", 2, "not a TOML file, no controls read: "},
        {"[[control]]\n\n\u3001\n", 3, "not a TOML file, no controls read: "},
        {"[[control]]\nlabel = \"\"\"a\"\"\"\"\u00e9\n", 2, "not a TOML file, no controls read: "},
        {"\xcc\xaa", 1, "not a TOML file, no controls read: "},
        {"s = \"\"\"\\\n\u00a7\"\"\"\n", 1, "unknown key \"s\" skipped"},
        {"padLeft = 100\n", 1, "unknown key \"padLeft\" skipped"},
        {"controls = []\n", 1, "unknown key \"controls\" skipped; did you mean \"control\"?"},
        {"[control]\nanchor = \"top\"\n", 1, "control should be [[control]] tables, one for each control; skipped"},
        {"control = 5\n", 1, "control should be [[control]] tables, one for each control; skipped"},
        {"control = [1]\n", 1, "a control should be a table such as [[control]]; skipped"},
    };
    for (const Case& c : cases) {
        const LayoutFile file = readLayoutText(c.text);
        EXPECT_TRUE(file.controls.empty()) << c.text;
        // Exactly one: a single fault must not bring further warnings after it, and the lines
        // below need an entry 0 to look at.
        ASSERT_EQ(file.warnings.size(), 1u) << c.text << warningsText(file.warnings);
        EXPECT_EQ(file.warnings[0].line, c.line) << c.text << warningsText(file.warnings);
        // Searching backwards from position 0 can match only there, which makes this a test for
        // the beginning.
        EXPECT_EQ(file.warnings[0].text.rfind(c.start, 0), 0u) << file.warnings[0].text;
    }
    // Beyond ASCII in texts, keys and comments, as TOML has them: the texts come back as the file wrote them.
    struct Text {
        // TOML source with its quotes, so that each kind of string can be tried: basic, literal
        // and multi-line.
        std::string label;
        const char* value;
    };
    // In a multi-line string a backslash at the end of a line swallows the line ends and spaces up
    // to the next character, which is why the third text comes back as a and § with nothing
    // between them.
    const Text texts[] = {
        {"\"\u00e9\u00a7\u0416\u2c60\u07ff\ufb30\ue000\"", "\u00e9\u00a7\u0416\u2c60\u07ff\ufb30\ue000"},
        {"'\u00e9\u0416'", "\u00e9\u0416"},
        {"\"\"\"a\\ \r\n\n  \u00a7\"\"\"", "a\u00a7"},
        {"\"\"\"\\\n\u00a7\"\"\"", "\u00a7"},
        {"\"\\u07ff\u00e9\"", "\u07ff\u07ff"}, // an escape of a stand-in: nothing to tell them apart by
    };
    for (const Text& t : texts) {
        const LayoutFile read =
            readLayoutText("[[control]]\nanchor = \"top\"\nkeys = \"a\"\nlabel = " + t.label + "\n");
        ASSERT_EQ(read.controls.size(), 1u) << t.label << warningsText(read.warnings);
        EXPECT_EQ(read.controls[0].label.value, t.value);
    }
    // A quoted key may hold such characters too, and the warning has to name it as the file does.
    EXPECT_EQ(warningsText(readLayoutText("\"w\u00e9\" = 1\n").warnings), "1: unknown key \"w\u00e9\" skipped\n");
    // The same letter once as itself and once as an escape, beside an escaped quote and two bare
    // ones: the two do not close the string, only three in a row do.
    const LayoutFile text = readLayoutText("# \u00e9\n[[control]] # \u00a7\nanchor = \"top\"\nkeys = \"a\"\n"
                                           "label = \"\"\"\\\"\u00e9\\u00e9\"\"\u00a7\"\"\"\n");
    EXPECT_EQ(warningsText(text.warnings), "");
    ASSERT_EQ(text.controls.size(), 1u);
    EXPECT_EQ(text.controls[0].label.value, "\"\u00e9\u00e9\"\"\u00a7");
    // An empty file is a valid layout without controls, not a fault.
    EXPECT_TRUE(readLayoutText("").controls.empty());
    EXPECT_TRUE(readLayoutText("").warnings.empty());
}

TEST(LayoutFile, LinesAreCountedAsAnEditorCountsThemWhateverTheLineEndsAndAByteOrderMark)
{
    for (const std::string& end : {std::string("\n"), std::string("\r\n")}) {
        for (const std::string& start : {std::string(), std::string("\xEF\xBB\xBF")}) {
            const std::string text = start + "# one" + end + "[[control]]" + end + "anchor = \"top\"" + end +
                                     "label = \"\u00fc\u00fc\"  # two" + end + "keys = \"Shift\"" + end +
                                     "[[control]]" + end + "anchor = \"left\"" + end + "x = \"1\"" + end;
            const LayoutFile file = readLayoutText(text);
            ASSERT_EQ(file.controls.size(), 2u);
            EXPECT_EQ(file.controls[0].line, 2);
            EXPECT_EQ(file.controls[0].label.line, 4);
            EXPECT_EQ(file.controls[1].line, 6);
            // Keys that are given but name nothing are reported on their own line, 5; keys that
            // are left out have no line, so the second button is reported on its header's, 6.
            EXPECT_EQ(warningsText(file.warnings),
                      "5: keys: \"Shift\" is not a key name, skipped; did you mean \"SHIFT\"?\n"
                      "5: keys names no key: the button presses nothing\n"
                      "6: a button without keys presses nothing\n"
                      "8: x should be a number, 0 used\n");
        }
    }
}

TEST(LayoutFile, AHugeFileGivesItsFirstControlsAndCountsTheWarningsItDoesNotList)
{
    std::string text;
    // Every table has one value out of range, so the controls and the warnings both run past what
    // is kept.
    for (std::size_t i = 0; i < MaxLayoutControls + 20; ++i)
        text += "[[control]]\nanchor = \"top\"\nkeys = \"a\"\nx = 99999\n";
    const LayoutFile file = readLayoutText(text);
    EXPECT_EQ(file.controls.size(), MaxLayoutControls);
    // The closing line that counts the rest comes on top of the limit, hence the 1. The number in
    // its text hangs on both limits, as each control read brings a warning, so changing one of
    // them can change it.
    ASSERT_EQ(file.warnings.size(), MaxLayoutWarnings + 1);
    EXPECT_EQ(file.warnings.back().text, "and 1 more warnings");
    EXPECT_EQ(file.warnings.front().line, 4);
}

TEST(LayoutFile, IsReadThroughTheFilesRoleAndAFileThatCannotBeReadGivesNoControlsAndSaysSo)
{
    test::TempDir dir;
    SimPlatform sim;
    // The path below is relative and is looked up under this folder, the one the file is written
    // to.
    sim.root = dir.path();
    dir.write("sys/layouts/mine.toml", "[[control]]\nanchor = \"top\"\nkeys = \"a\"\n");
    EXPECT_EQ(readLayoutFile(sim, "sys/layouts/mine.toml").controls.size(), 1u);
    const LayoutFile missing = readLayoutFile(sim, "sys/layouts/none.toml");
    EXPECT_TRUE(missing.controls.empty());
    EXPECT_EQ(warningsText(missing.warnings), "0: sys/layouts/none.toml cannot be read: no controls of the layout\n");
}

// Opened as binary so that line ends arrive as they are stored, which the byte comparison with the
// guide needs. A file that cannot be opened gives an empty text and no error, so callers have to
// check for that.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LayoutFile, TheShippedExampleReadsWithoutAWarningAndIsTheOneTheGuideShows)
{
    const std::string example = fileText(test::shippedSysDir() / "layouts" / "example.toml");
    // Tells a missing example from one that reads wrongly.
    ASSERT_FALSE(example.empty());
    const LayoutFile file = readLayoutText(example);
    EXPECT_EQ(warningsText(file.warnings), "");
    ASSERT_EQ(file.controls.size(), 6u);
    EXPECT_EQ(file.controls[0].label.value, "Save");
    EXPECT_EQ(file.controls[3].kind.value, LayoutKind::Layer);
    EXPECT_EQ(file.controls[3].mode.value, LayerMode::Hold);
    EXPECT_EQ(file.controls[5].layer.value, 2);

    const std::string guide = fileText(test::sourceDir() / "docs" / "layouts.md");
    const std::string fence = "```toml\n";
    // Takes the first toml block of the guide, so the whole example has to stand before any other
    // such block.
    const std::size_t start = guide.find(fence);
    ASSERT_NE(start, std::string::npos);
    // Searches from behind the opening fence; the text between the two is start plus the fence's
    // length up to end.
    const std::size_t end = guide.find("```\n", start + fence.size());
    ASSERT_NE(end, std::string::npos);
    // Compared byte for byte, comments and the last line end included, so an edit to the example
    // has to be made in the guide as well.
    EXPECT_EQ(guide.substr(start + fence.size(), end - start - fence.size()), example)
        << "docs/layouts.md shows sys/layouts/example.toml as it is";
}

} // namespace
} // namespace padly
