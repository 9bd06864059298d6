// The prepared key records: what each input mode tells the system about a key.
#include "app/app.h"
#include "input/key_events.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"

#include <gtest/gtest.h>

namespace padly {
namespace {

// The model's layout gives key k the scan code 0x100 + k.
constexpr std::uint16_t layoutScan(int k)
{
    // The sum is an int, hence the cast to the record's 16-bit scan field: key 0x41 gives 0x141.
    return static_cast<std::uint16_t>(0x100 + k);
}

// Builds the record a case expects. The key and scan code are narrowed to the 16-bit fields, while
// flags and extra information are taken as given, so the case table can spell out each mode's
// encoding directly.
KeyRecord record(int vk, int scan, std::uint32_t flags, std::uintptr_t extra)
{
    KeyRecord r;
    r.type = win::InputKeyboard;
    r.wVk = static_cast<std::uint16_t>(vk);
    r.wScan = static_cast<std::uint16_t>(scan);
    r.dwFlags = flags;
    r.dwExtraInfo = extra;
    return r;
}

bool samePair(const KeyEventPair& a, const KeyEventPair& b)
{
    return a.down == b.down && a.up == b.up;
}

bool sameTable(const KeyInjectionState& a, const KeyInjectionState& b)
{
    for (int row = FirstRow; row <= LastRow; ++row)
        for (int slot = 1; slot <= 3; ++slot)
            if (!samePair(a.bindings[row].records[slot], b.bindings[row].records[slot]))
                return false;
    return true;
}

TEST(KeyEvents, EachInputModeEncodesTheKeyAsItsTableSays)
{
    struct Case {
        int mode;
        int code;
        KeyRecord down;
        KeyRecord up;
    };
    const Case cases[] = {
        {0, 0x41, record(0x41, 0, 1, 0), record(0x41, 0, 3, 0)},
        {0, 0x26, record(0x26, 0, 1, 0), record(0x26, 0, 3, 0)},
        {1, 0x41, record(0x41, layoutScan(0x41), 1, 0), record(0x41, layoutScan(0x41), 3, 0)},
        // Mode 2: the arrow keys go by their layout scan code without the extended flag.
        {2, 0x26, record(0x26, layoutScan(0x26), 8, 77), record(0x26, layoutScan(0x26), 10, 77)},
        {2, 0x10, record(0x10, layoutScan(0x10), 8, 77), record(0x10, layoutScan(0x10), 10, 77)},
        {3, 0x41, record(0x41, 0x1C, 1, 0), record(0x41, 0x1C, 3, 0)},
        {3, 0x26, record(0x26, 0x75, 1, 0), record(0x26, 0x75, 3, 0)},
        // F13 has no set-2 code: it still travels by wVk with the extended flag.
        {3, 124, record(124, 0, 1, 0), record(124, 0, 3, 0)},
        // An empty slot is built like any other.
        {0, 0, record(0, 0, 1, 0), record(0, 0, 3, 0)},
    };
    for (const Case& c : cases) {
        SimPlatform sim;
        sim.messageExtraInfo = 77;
        App app(sim);
        app.settings().inputMode = c.mode;
        buildKeyEvents(keyOutput(app), 6, 2, c.code);
        const KeyEventPair& pair = app.keys.bindings[6].records[2];
        EXPECT_EQ(pair.down, c.down) << "mode " << c.mode << " code " << c.code;
        EXPECT_EQ(pair.up, c.up) << "mode " << c.mode << " code " << c.code;
        EXPECT_TRUE(samePair(app.keys.bindings[6].records[1], KeyEventPair{})) << "other slots stay untouched";
    }
}

TEST(KeyEvents, RebuildingAfterAModeChangeReencodesEveryRecord)
{
    SimPlatform sim;
    App app(sim);
    app.settings().inputMode = 0;
    for (int row = 1; row <= 13; ++row)
        for (int slot = 1; slot <= 3; ++slot)
            buildKeyEvents(keyOutput(app), row, slot, 0x40 + row + slot);
    app.settings().inputMode = 2;
    sim.messageExtraInfo = 5;
    for (int row = 1; row <= 13; ++row)
        for (int slot = 1; slot <= 3; ++slot)
            buildKeyEvents(keyOutput(app), row, slot, 0x40 + row + slot);
    for (int row = 1; row <= 13; ++row)
        for (int slot = 1; slot <= 3; ++slot) {
            const KeyEventPair& p = app.keys.bindings[row].records[slot];
            EXPECT_EQ(p.down.dwFlags, 8u);
            EXPECT_EQ(p.up.dwFlags, 10u);
            EXPECT_EQ(p.down.wScan, layoutScan(0x40 + row + slot));
            EXPECT_EQ(p.up.dwExtraInfo, 5u);
        }
}

TEST(KeyEvents, OutOfRangeRowsAndSlotsAreIgnored)
{
    SimPlatform sim;
    App app(sim);
    // A copy taken before the calls; the comparison at the end then shows whether a refused row or
    // slot wrote into a valid record.
    const KeyInjectionState before = app.keys;
    // The first pair gives the list its element type, which lets the others be bare braces. The
    // values lie just outside either end: rows 0 and 14, slots 0 and 4, and a negative row.
    for (auto [row, slot] : {std::pair{0, 1}, {14, 1}, {1, 0}, {1, 4}, {-1, 2}})
        buildKeyEvents(keyOutput(app), row, slot, 0x41);
    EXPECT_TRUE(sameTable(app.keys, before));
}

// The result 0 means that a key has no set-2 code. Scan codes are not unique, so they cannot be
// turned back into keys: 37 and 100 both give 0x6B, 45 and 96 both give 0x70. Codes outside a
// byte, such as -1 and 256, must give 0 as well.
TEST(KeyEvents, Set2ScanCodesOfListedAndUnlistedKeys)
{
    struct Case {
        int code;
        std::uint16_t scan;
    };
    const Case cases[] = {
        {8, 0x66},
        {9, 0x0D},
        {13, 0x5A},
        {16, 0x12},
        {17, 0x14},
        {18, 0x11},
        {27, 0x76},
        {32, 0x29},
        {37, 0x6B},
        {38, 0x75},
        {39, 0x74},
        {40, 0x72},
        {45, 0x70},
        {46, 0x71},
        {48, 0x45},
        {49, 0x16},
        {57, 0x46},
        {65, 0x1C},
        {77, 0x3A},
        {78, 0x31},
        {90, 0x1A},
        {96, 0x70},
        {100, 0x6B},
        {105, 0x7D},
        {106, 0x7C},
        {107, 0x79},
        {109, 0x4E},
        {110, 0x49},
        {111, 0x4A},
        {112, 0x05},
        {118, 0x83},
        {123, 0x07},
        {187, 0x4C},
        {188, 0x41},
        {219, 0x54},
        {221, 0x5B},
        // Not listed: F13 to F24, the mouse buttons, COLON, @, |, ^, the unnamed codes.
        {124, 0},
        {135, 0},
        {1, 0},
        {2, 0},
        {186, 0},
        {192, 0},
        {220, 0},
        {222, 0},
        {0, 0},
        {108, 0},
        {255, 0},
        {-1, 0},
        {256, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(set2ScanCode(c.code), c.scan) << "code " << c.code;
}

} // namespace
} // namespace padly
