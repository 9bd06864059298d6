// Any bytes as a layout file: reading must not crash or misbehave, and what the writers make of a control
// must read back as that change and nothing else: a new box gives the same controls with that box, an added
// control comes back as it was added, a removed one is gone and the others stay.
#include "config/layout_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using padly::LayoutControl;

// Aborts by itself instead of using assert, so the properties also hold in builds with NDEBUG. The
// abort is what makes the fuzzer keep the input, and the message on stderr tells which property
// failed.
void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "layout fuzz: %s\n", what);
        std::abort();
    }
}

// Flattens a control into one string, and two controls count as equal here when their strings
// match. A field left out of this text is not compared by the checks below, so a new field of the
// layout file has to be added here too.
std::string describe(const LayoutControl& c)
{
    std::string out = std::to_string(c.table) + " " + padly::kindName(c.kind.value) + " " +
                      padly::anchorName(c.anchor.value) + " " + std::to_string(c.x.value) + " " +
                      std::to_string(c.y.value) + " " + std::to_string(c.width.value) + " " +
                      std::to_string(c.height.value) + " [";
    for (int code : c.keys.value)
        out += std::to_string(code) + " ";
    out += "] " + c.label.value + " " + padly::shapeName(c.shape.value) + " " + std::to_string(c.toggle.value) +
           std::to_string(c.turbo.value) + " " + std::to_string(c.layer.value) + " " +
           (c.opacity.given() ? std::to_string(c.opacity.value) : "-") + " " + std::to_string(c.to.value) + " " +
           padly::modeName(c.mode.value);
    // The values of the other kinds.
    out += " seq [";
    // Each key code ends in a plus and the pause closes the step: codes 17 and 67 with a pause of
    // 40 give "17+67+40 ".
    for (const padly::SequenceStep& step : c.sequence.value) {
        for (std::uint16_t code : step.keys)
            out += std::to_string(code) + "+";
        out += std::to_string(step.pauseMs) + " ";
    }
    out += "] chords [";
    for (const std::vector<int>& chord : c.chords.value) {
        for (int code : chord)
            out += std::to_string(code) + "+";
        out += " ";
    }
    out += "] " + std::to_string(c.sensitivityX.value) + " " + std::to_string(c.sensitivityY.value) + " " +
           std::to_string(c.acceleration.value) + " " + padly::mouseButtonName(c.tap.value) + " " +
           padly::mouseButtonName(c.button.value) + " " + padly::wheelName(c.wheel.value) + " " +
           std::to_string(c.hold.value) + " [";
    for (int code : c.tapKeys.value)
        out += std::to_string(code) + " ";
    return out + "]";
}

std::vector<std::string> described(const std::vector<LayoutControl>& controls)
{
    std::vector<std::string> out;
    for (const LayoutControl& c : controls)
        out.push_back(describe(c));
    return out;
}

// A value one step away, within the range the reader holds it to.
std::int32_t moved(std::int32_t value, std::int32_t high)
{
    // At the upper limit the step goes down, so the result differs from the value and stays within
    // the limit: with a high of 100, 99 becomes 100 and 100 becomes 99.
    return value < high ? value + 1 : value - 1;
}

} // namespace

// Reads the input once, then lets each writer start from those same original bytes, so the three
// changes never build on one another. A writer that returns false is accepted, and only text it
// did produce is read back and compared.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built with an explicit size, so zero bytes inside the input reach the reader.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const padly::LayoutFile file = padly::readLayoutText(bytes);
    check(file.controls.size() <= padly::MaxLayoutControls, "more controls than the limit");
    check(file.warnings.size() <= padly::MaxLayoutWarnings + 1, "more warnings than the limit");
    int last = 0;
    for (const padly::LayoutWarning& w : file.warnings) {
        check(w.line >= 0 && !w.text.empty(), "a warning without line or text");
        check(w.line >= last || w.line == 0, "warnings out of the order of their lines");
        last = w.line == 0 ? last : w.line;
    }
    const padly::LayoutScreen screen{1280, 800, 144};
    for (const LayoutControl& c : file.controls) {
        const padly::PlacedControl placed = padly::placeControl(c, screen);
        // The right and bottom edges may equal the screen's sides, so a box ending at 1280 passes
        // and one ending at 1281 fails.
        check(placed.box.left >= 0 && placed.box.top >= 0 && placed.box.right > placed.box.left &&
                  placed.box.bottom > placed.box.top && placed.box.right <= screen.width &&
                  placed.box.bottom <= screen.height,
              "a placed box off the screen");
    }
    const std::vector<std::string> before = described(file.controls);

    // The first few controls, so that a file of many stays quick.
    for (std::size_t i = 0; i < file.controls.size() && i < 3; ++i) {
        const LayoutControl& c = file.controls[i];
        // The new height is the control's old width: a width of 80 gives a box 81 wide and 80
        // high.
        const padly::LayoutBoxValues box{moved(c.x.value, padly::MaxLayoutOffset),
                                         moved(c.y.value, padly::MaxLayoutOffset),
                                         moved(c.width.value, padly::MaxControlSize), c.width.value};
        std::string spliced;
        if (padly::spliceControlBox(bytes, c.table, box, spliced)) {
            std::vector<LayoutControl> expected = file.controls;
            expected[i].x.value = box.x;
            expected[i].y.value = box.y;
            expected[i].width.value = box.width;
            expected[i].height.value = box.height;
            check(described(padly::readLayoutText(spliced).controls) == described(expected),
                  "a new box changed more than that control's box");
        }

        // A file of more tables than are read would bring one more in.
        std::string removed;
        if (file.tables <= static_cast<int>(padly::MaxLayoutControls) &&
            padly::removeControl(bytes, c.table, removed)) {
            std::vector<std::string> expected;
            for (const LayoutControl& other : file.controls) {
                if (other.table == c.table)
                    continue;
                LayoutControl shifted = other;
                // Tables behind the removed one move up by one: with table 2 gone, 3 becomes 2 and
                // 4 becomes 3, while 0 and 1 keep their numbers.
                shifted.table -= other.table > c.table ? 1 : 0;
                expected.push_back(describe(shifted));
            }
            check(described(padly::readLayoutText(removed).controls) == expected,
                  "removing a control changed the others");
        }

        std::string appended;
        if (padly::appendControl(bytes, c, appended)) {
            padly::LayoutFile again = padly::readLayoutText(appended);
            check(again.tables == file.tables + 1, "an added control is no table of the file");
            // In a file already at the limit only the table count is checked, since the added
            // control need not be among those read.
            if (file.tables < static_cast<int>(padly::MaxLayoutControls)) {
                check(again.controls.size() == file.controls.size() + 1, "an added control did not come back");
                LayoutControl expected = c;
                // Tables count from zero, so in a file of three the added one is number 3.
                expected.table = file.tables;
                check(describe(again.controls.back()) == describe(expected), "an added control came back changed");
                // The size check above guarantees an element to drop, and what remains must match
                // the first reading.
                again.controls.pop_back();
                check(described(again.controls) == before, "adding a control changed the others");
            }
        }
    }
    return 0;
}
