#include "input/key_chords.h"

#include "config/settings.h"
#include "platform/platform.h"

namespace padly {

namespace {

bool validRow(int row)
{
    return row >= FirstRow && row <= LastRow;
}

// Keys sent by scan code alone: the pauses around each group keep the receiving program from merging a
// chord's events.
void modePause(const KeyOutput& out)
{
    if (out.inputMode == InputModeScanCode)
        out.clock.sleep(1);
}

std::int32_t* counterOf(KeyInjectionState& keys, int code)
{
    if (code <= 0 || code > 255)
        return nullptr;
    return &keys.repeatCounters[static_cast<std::size_t>(code)];
}

// SendInput of one record; a call the system takes nothing of is counted.
bool send(const KeyOutput& out, const KeyRecord& record)
{
    if (out.input.sendInput(record) != 0) {
        ++out.keys.injectionsTaken;
        return true;
    }
    ++out.keys.refusedInjections;
    return false;
}

bool sameRecord(const KeyRecord& a, const KeyRecord& b)
{
    return a.wVk == b.wVk && a.wScan == b.wScan && a.dwFlags == b.dwFlags && a.dwExtraInfo == b.dwExtraInfo;
}

// Pauses between release attempts at exit, and how many: a secure desktop may stay up a while, but the
// program must end.
constexpr int ExitReleaseAttempts = 20;
constexpr std::uint32_t ExitReleasePauseMs = 50;

} // namespace

namespace {

// A paced row sends a key-down only while the key's repeat counter is 0; a row that paces itself (turbo) sends it
// whatever the counter says.
void pressKeys(const KeyOutput& out, int row, bool repeatPaced)
{
    if (!validRow(row))
        return;
    KeyInjectionState& keys = out.keys;
    const auto& records = keys.keyEventTable[row];
    auto& owedUps = keys.owedUps[row];
    auto& upOwed = keys.upOwed[row];
    // A key-up still owed for a key the row's records no longer send (made anew while the system refused
    // the release) goes out before the row presses its new keys; until it is taken the row waits.
    for (int slot = FirstSlot; slot <= LastSlot; ++slot) {
        if (upOwed[slot] && !sameRecord(owedUps[slot], records[slot].up)) {
            releaseRow(out, row);
            if (keys.rowHeld[row])
                return;
            break;
        }
    }
    modePause(out);
    for (int slot = FirstSlot; slot <= LastSlot; ++slot) {
        const KeyEventPair& pair = records[slot];
        // The slot's key is the one its records were prepared for: the menu edits the key rows at once but
        // the records only when the options are read back, and a record is never sent for another key.
        std::int32_t* counter = counterOf(keys, pair.down.wVk);
        if (!counter)
            continue;
        owedUps[slot] = pair.up;
        upOwed[slot] = true;
        if (repeatPaced && *counter != 0)
            continue;
        send(out, pair.down);
        *counter += 1;
        if (*counter >= out.repeatFrames)
            *counter = 0;
    }
    modePause(out);
    keys.rowHeld[row] = true;
    keys.releaseRefused[row] = false;
}

} // namespace

void pressRow(const KeyOutput& out, int row, KeyRepeat repeat)
{
    pressKeys(out, row, repeat == KeyRepeat::Paced);
}

void pressRowAtOnce(const KeyOutput& out, int row)
{
    pressKeys(out, row, false);
}

void releaseRow(const KeyOutput& out, int row)
{
    KeyInjectionState& keys = out.keys;
    if (!validRow(row) || !keys.rowHeld[row])
        return;
    modePause(out);
    bool allTaken = true;
    for (int slot = FirstSlot; slot <= LastSlot; ++slot) {
        if (!keys.upOwed[row][slot])
            continue;
        const KeyRecord& up = keys.owedUps[row][slot];
        if (send(out, up))
            keys.upOwed[row][slot] = false;
        else
            allTaken = false;
        if (std::int32_t* counter = counterOf(keys, up.wVk))
            *counter = 0;
    }
    modePause(out);
    // A key-up the system refused leaves its key down in the focused program: the row stays held and the
    // key-up goes out again at the next frame.
    keys.rowHeld[row] = !allTaken;
    keys.releaseRefused[row] = !allTaken;
}

void releaseAllRows(const KeyOutput& out)
{
    for (int row = FirstRow; row <= LastRow; ++row)
        releaseRow(out, row);
    out.keys.latched.fill(false);
    out.keys.turboPhase.fill(0);
}

void retryRefusedReleases(const KeyOutput& out)
{
    for (int row = FirstRow; row <= LastRow; ++row)
        if (out.keys.releaseRefused[row])
            releaseRow(out, row);
}

bool anyRowHeld(const KeyInjectionState& keys)
{
    for (int row = FirstRow; row <= LastRow; ++row)
        if (keys.rowHeld[row])
            return true;
    return false;
}

bool anyRowSelfHeld(const KeyInjectionState& keys)
{
    for (int row = FirstRow; row <= LastRow; ++row)
        if (keys.latched[row] || keys.turboPhase[row] != 0)
            return true;
    return false;
}

bool keysQuiet(const KeyInjectionState& keys)
{
    return !anyRowHeld(keys) && !anyRowSelfHeld(keys);
}

void releaseAllRowsBeforeExit(const KeyOutput& out)
{
    for (int attempt = 0; attempt < ExitReleaseAttempts; ++attempt) {
        if (attempt > 0)
            out.clock.sleep(ExitReleasePauseMs);
        releaseAllRows(out);
        if (!anyRowHeld(out.keys))
            return;
    }
}

void clearRepeatCounters(KeyInjectionState& keys)
{
    keys.repeatCounters.fill(0);
}

} // namespace padly
