/*
 * Reads a layout the way a command-line tool needs it, then reports it as text or draws it as
 * outlined boxes. readToolLayout has to fill the ConfigState first, since printing, warnings and
 * drawing all work from it. Boxes are not stored: each of those three steps calls placeControl
 * again, so they agree only when given the same LayoutScreen, which layoutScreen derives from the
 * settings.
 */
#include "layout_show.h"

#include "config/options_file.h"
#include "platform/sim/sim_platform.h"
#include "render/key_labels.h"

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace padly::tool {

namespace {

// The outline of a control's box (its label is in the pads' key label colours and face).
constexpr Colour ControlOutline = rgb(88, 200, 240);
constexpr const char* LabelFace = "Segoe UI";

// A line one pixel wide along each edge of the box, through the platform's drawing.
void outlineBox(SimPlatform& sim, SurfaceHandle screen, const Rect& r, Colour colour)
{
    // Right and bottom are exclusive, so the lines stay inside the box: with right at 50, the
    // right edge fills column 49.
    sim.fillRect(screen, Rect{r.left, r.top, r.right, r.top + 1}, colour);
    sim.fillRect(screen, Rect{r.left, r.bottom - 1, r.right, r.bottom}, colour);
    sim.fillRect(screen, Rect{r.left, r.top, r.left + 1, r.bottom}, colour);
    sim.fillRect(screen, Rect{r.right - 1, r.top, r.right, r.bottom}, colour);
}

// A line of 0 or below means the warning has no line of its own, and the path stands alone.
std::string warningPlace(const ConfigState& config, int line)
{
    return config.layoutPath + (line > 0 ? " line " + std::to_string(line) : std::string());
}

} // namespace

// Finds the folder that holds sys, going by folder names alone. For example, /p/sys/a.ini and
// /p/sys/profiles/a.ini both give /p, while /p/other/a.ini gives the current directory.
std::string layoutRoot(const std::string& optionsFile)
{
    // Made absolute first, because a bare file name has an empty parent path and its folder could
    // not be compared.
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(optionsFile, ec).parent_path();
    if (folder.filename() == "profiles" && folder.parent_path().filename() == "sys")
        folder = folder.parent_path();
    if (folder.filename() == "sys")
        return folder.parent_path().string();
    return std::filesystem::current_path(ec).string();
}

// The simulated platform lives only for this call; what was read stays in config. Its root must be
// set before the read.
void readToolLayout(const std::string& optionsFile, ConfigState& config)
{
    SimPlatform files;
    files.root = layoutRoot(optionsFile);
    files.keepActions = false;
    readConfigLayout(files, config);
}

LayoutScreen layoutScreen(const ConfigState& config, int width, int height, int dpi)
{
    // The given dpi counts only when displayScale is 1. Otherwise 96, Windows' unscaled dpi, is
    // used, so a 144 dpi screen is then laid out as if at 96.
    return {width, height, config.settings.displayScale == 1 ? dpi : 96};
}

// Codes 17 and 65 print as 17+65, and an empty chord as none. No space or newline is added, so
// callers print their own separator.
void printChord(const std::vector<int>& codes)
{
    if (codes.empty())
        std::printf("none");
    for (std::size_t i = 0; i < codes.size(); ++i)
        std::printf("%s%d", i == 0 ? "" : "+", codes[i]);
}

// What a control of each kind sends beyond its keys: a sequence's steps (chords as key codes joined by +, pauses
// in ms), a direction pad's or ring's chords (up, down, left, right; or from the top, clockwise), a touchpad's
// sensitivity per axis, acceleration and tap, a mouse control's button or wheel, a ring's hold time and tap.
void printKindValues(const LayoutControl& c)
{
    // Sequence and chords are printed whenever the control gives them, whatever its kind. A chord,
    // a pause and a key come out as: sequence 17+67 50ms 13.
    if (c.sequence.given()) {
        std::printf(" sequence");
        for (const SequenceStep& step : c.sequence.value) {
            if (step.isPause()) {
                std::printf(" %ums", static_cast<unsigned>(step.pauseMs));
                continue;
            }
            std::printf(" ");
            printChord(std::vector<int>(step.keys.begin(), step.keys.end()));
        }
    }
    if (c.chords.given()) {
        std::printf(" chords");
        for (const std::vector<int>& chord : c.chords.value) {
            std::printf(" ");
            printChord(chord);
        }
    }
    switch (c.kind.value) {
    case LayoutKind::Touchpad:
        std::printf(" sensitivity %g %g acceleration %g tap %s", c.sensitivityX.value, c.sensitivityY.value,
                    c.acceleration.value, mouseButtonName(c.tap.value));
        break;
    case LayoutKind::Mouse:
        // A wheel direction takes precedence: the button and its toggle are printed only when
        // there is none.
        if (c.wheel.value != WheelWay::None)
            std::printf(" wheel %s", wheelName(c.wheel.value));
        else
            std::printf(" button %s%s", mouseButtonName(c.button.value), c.toggle.value ? " toggle" : "");
        break;
    case LayoutKind::Ring:
        std::printf(" hold %d tap ", static_cast<int>(c.hold.value));
        printChord(c.tapKeys.value);
        break;
    case LayoutKind::Layer:
        std::printf(" to %d %s", static_cast<int>(c.to.value), modeName(c.mode.value));
        break;
    case LayoutKind::Button:
    case LayoutKind::Dpad:
        break;
    }
}

// Prints one line per control, with the box as left, top, width and height: edges 10, 20, 110, 70
// print as 10 20 100 50. The label comes last and unquoted, so spaces in it cannot shift the
// fields before it.
void printLayout(const ConfigState& config, const LayoutScreen& screen)
{
    const std::string& name = config.settings.layoutFile;
    std::printf("layoutFile%s%s\n", name.empty() ? "" : " ", name.c_str());
    for (const LayoutControl& c : config.layout.controls) {
        const Rect box = placeControl(c, screen).box;
        std::printf("control %d line %d %s %s box %d %d %d %d keys", c.table, c.line, kindName(c.kind.value),
                    anchorName(c.anchor.value), static_cast<int>(box.left), static_cast<int>(box.top),
                    static_cast<int>(box.right - box.left), static_cast<int>(box.bottom - box.top));
        for (int code : c.keys.value)
            std::printf(" %d", code);
        if (c.keys.value.empty())
            std::printf(" none");
        printKindValues(c);
        std::printf(" label %s\n", c.label.value.c_str());
    }
}

void printLayoutWarnings(const ConfigState& config, const LayoutScreen& screen)
{
    // Works on a copy, since config is const and the warnings added below depend on the screen
    // passed in.
    std::vector<LayoutWarning> warnings = config.layout.warnings;
    for (const LayoutControl& c : config.layout.controls) {
        const PlacedControl placed = placeControl(c, screen);
        if (placed.moved)
            warnings.push_back(placed.warning);
    }
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const LayoutWarning& a, const LayoutWarning& b) { return a.line < b.line; });
    for (const LayoutWarning& w : warnings) {
        // A warning about the file as a whole names it already.
        if (w.line == 0 && w.text.compare(0, config.layoutPath.size(), config.layoutPath) == 0)
            std::printf("warning: %s\n", w.text.c_str());
        else
            std::printf("warning: %s: %s\n", warningPlace(config, w.line).c_str(), w.text.c_str());
    }
}

void drawLayout(SimPlatform& sim, SurfaceHandle screen, const ConfigState& config, const LayoutScreen& layout)
{
    if (config.layout.controls.empty())
        return;
    for (const LayoutControl& c : config.layout.controls) {
        const Rect box = placeControl(c, layout).box;
        outlineBox(sim, screen, box, ControlOutline);
        // The label a third of the box high, inside its outline.
        const int height = std::max(8, static_cast<int>(box.bottom - box.top) / 3);
        // A box 60 high gets text of height 20; one 15 high would get 5 and is raised to 8. The
        // inset of 2 leaves one pixel between the outline and the text's rectangle.
        if (!c.label.value.empty())
            sim.drawOutlinedText(screen, c.label.value, Rect{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2},
                                 sim.createLabelFont(height, LabelFace), LabelTextColour, LabelEdgeColour, 1);
    }
}

} // namespace padly::tool
