#include "input/key_events.h"

#include "config/settings.h"
#include "input/key_chords.h"
#include "platform/platform.h"
#include "platform/win_constants.h"

#include <array>

namespace padly {

namespace {

struct ModeFields {
    bool layoutScan; // wScan from the keyboard layout
    bool set2Scan;   // wScan from the PS/2 set 2 table
    bool extraInfo;  // dwExtraInfo from the thread's message extra info
    std::uint32_t downFlags;
    std::uint32_t upFlags;
};

// By input mode: all but InputModeScanCode name the key by wVk (the extended flag on every key); that one by
// the scan code alone.
constexpr std::array<ModeFields, InputModeSet2Scan + 1> Modes{{
    /* InputModeVirtualKey */ {false, false, false, win::KeyEventExtendedKey,
                               win::KeyEventExtendedKey | win::KeyEventKeyUp},
    /* InputModeLayoutScan */
    {true, false, false, win::KeyEventExtendedKey, win::KeyEventExtendedKey | win::KeyEventKeyUp},
    /* InputModeScanCode */ {true, false, true, win::KeyEventScanCode, win::KeyEventScanCode | win::KeyEventKeyUp},
    /* InputModeSet2Scan */
    {false, true, false, win::KeyEventExtendedKey, win::KeyEventExtendedKey | win::KeyEventKeyUp},
}};

KeyRecord makeRecord(const KeyOutput& out, const ModeFields& mode, int code, std::uint32_t flags)
{
    KeyRecord r;
    r.type = win::InputKeyboard;
    r.wVk = static_cast<std::uint16_t>(code);
    if (mode.layoutScan)
        r.wScan = out.input.mapVirtualKey(static_cast<std::uint32_t>(code));
    else if (mode.set2Scan)
        r.wScan = set2ScanCode(code);
    r.dwFlags = flags;
    if (mode.extraInfo)
        r.dwExtraInfo = out.input.getMessageExtraInfo();
    return r;
}

constexpr std::array<std::uint8_t, 256> makeSet2Table()
{
    std::array<std::uint8_t, 256> t{};
    t[8] = 0x66, t[9] = 0x0D, t[13] = 0x5A;
    t[16] = 0x12, t[17] = 0x14, t[18] = 0x11;
    t[27] = 0x76, t[32] = 0x29;
    t[37] = 0x6B, t[38] = 0x75, t[39] = 0x74, t[40] = 0x72;
    t[45] = 0x70, t[46] = 0x71;
    constexpr std::uint8_t digits[] = {0x45, 0x16, 0x1E, 0x26, 0x25, 0x2E, 0x36, 0x3D, 0x3E, 0x46};
    constexpr std::uint8_t letters[] = {0x1C, 0x32, 0x21, 0x23, 0x24, 0x2B, 0x34, 0x33, 0x43, 0x3B, 0x42, 0x4B, 0x3A,
                                        0x31, 0x44, 0x4D, 0x15, 0x2D, 0x1B, 0x2C, 0x3C, 0x2A, 0x1D, 0x22, 0x35, 0x1A};
    // Keypad digits share the make codes of the navigation keys on the same key caps.
    constexpr std::uint8_t keypad[] = {0x70, 0x69, 0x72, 0x7A, 0x6B, 0x73, 0x74, 0x6C, 0x75, 0x7D};
    constexpr std::uint8_t functions[] = {0x05, 0x06, 0x04, 0x0C, 0x03, 0x0B, 0x83, 0x0A, 0x01, 0x09, 0x78, 0x07};
    for (int i = 0; i < 10; ++i) {
        t[48 + i] = digits[i];
        t[96 + i] = keypad[i];
    }
    for (int i = 0; i < 26; ++i)
        t[65 + i] = letters[i];
    for (int i = 0; i < 12; ++i)
        t[112 + i] = functions[i];
    // Keypad minus and period travel as the main-row keys.
    t[106] = 0x7C, t[107] = 0x79, t[109] = 0x4E, t[110] = 0x49, t[111] = 0x4A;
    t[187] = 0x4C, t[188] = 0x41;
    t[219] = 0x54, t[221] = 0x5B;
    return t;
}

constexpr std::array<std::uint8_t, 256> Set2Table = makeSet2Table();

} // namespace

std::uint16_t set2ScanCode(int code)
{
    if (code < 0 || code > 255)
        return 0;
    return Set2Table[static_cast<std::size_t>(code)];
}

void buildKeyEvents(const KeyOutput& out, int binding, int slot, int code)
{
    BindingKeys* keys = slot < FirstSlot || slot > LastSlot ? nullptr : bindingKeys(out.keys, binding);
    if (!keys)
        return;
    const int mode = out.inputMode;
    const ModeFields& fields =
        Modes[mode >= InputModeVirtualKey && mode <= InputModeSet2Scan ? static_cast<std::size_t>(mode) : 0];
    KeyEventPair& pair = keys->records[slot];
    pair.down = makeRecord(out, fields, code, fields.downFlags);
    pair.up = makeRecord(out, fields, code, fields.upFlags);
}

} // namespace padly
