#include "input/key_chords.h"

#include "app/app.h"

namespace padly {

namespace {

bool validRow(int row) { return row >= FirstRow && row <= LastRow; }

// Mode 2 delivers keys by scan code alone; the pauses around each group keep the receiving program from
// merging a chord's events.
void modePause(App& app)
{
    if (app.settings().inputMode == 2)
        app.platform.sleep(1);
}

std::int32_t* counterOf(App& app, int code)
{
    if (code <= 0 || code > 255)
        return nullptr;
    return &app.keys.repeatCounters[static_cast<std::size_t>(code)];
}

// SendInput of one record; a call the system takes nothing of is counted.
bool send(App& app, const KeyRecord& record)
{
    if (app.platform.sendInput(record) != 0)
        return true;
    ++app.keys.refusedInjections;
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

void pressRow(App& app, int row)
{
    if (!validRow(row))
        return;
    KeyInjectionState& keys = app.keys;
    const auto r = static_cast<std::size_t>(row);
    const auto& records = keys.keyEventTable[r];
    auto& owedUps = keys.owedUps[r];
    auto& upOwed = keys.upOwed[r];
    // A key-up still owed for a key the row's records no longer send (made anew while the system refused
    // the release) goes out before the row presses its new keys; until it is taken the row waits.
    for (int slot = 1; slot <= 3; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        if (upOwed[s] && !sameRecord(owedUps[s], records[s].up)) {
            releaseRow(app, row);
            if (keys.rowHeld[r] == 1)
                return;
            break;
        }
    }
    modePause(app);
    for (int slot = 1; slot <= 3; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        const KeyEventPair& pair = records[s];
        // The slot's key is the one its records were prepared for: the menu edits the key rows at once but
        // the records only when the options are read back, and a record is never sent for another key.
        std::int32_t* counter = counterOf(app, pair.down.wVk);
        if (!counter)
            continue;
        owedUps[s] = pair.up;
        upOwed[s] = 1;
        // Direction rows repeat their key-down every frame; button rows only when the key's counter is 0.
        if (row > LastDirectionRow && *counter != 0)
            continue;
        send(app, pair.down);
        *counter += 1;
        if (*counter >= app.settings().repeatFrames)
            *counter = 0;
    }
    modePause(app);
    keys.rowHeld[r] = 1;
    keys.releaseRefused[r] = 0;
}

void releaseRow(App& app, int row)
{
    KeyInjectionState& keys = app.keys;
    if (!validRow(row) || keys.rowHeld[static_cast<std::size_t>(row)] != 1)
        return;
    const auto r = static_cast<std::size_t>(row);
    modePause(app);
    bool allTaken = true;
    for (int slot = 1; slot <= 3; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        if (!keys.upOwed[r][s])
            continue;
        const KeyRecord& up = keys.owedUps[r][s];
        if (send(app, up))
            keys.upOwed[r][s] = 0;
        else
            allTaken = false;
        if (std::int32_t* counter = counterOf(app, up.wVk))
            *counter = 0;
    }
    modePause(app);
    // A key-up the system refused leaves its key down in the focused program: the row stays held and the
    // key-up goes out again at the next frame.
    keys.rowHeld[r] = allTaken ? 0 : 1;
    keys.releaseRefused[r] = allTaken ? 0 : 1;
}

void releaseAllRows(App& app)
{
    for (int row = FirstRow; row <= LastRow; ++row)
        releaseRow(app, row);
}

void retryRefusedReleases(App& app)
{
    for (int row = FirstRow; row <= LastRow; ++row)
        if (app.keys.releaseRefused[static_cast<std::size_t>(row)] == 1)
            releaseRow(app, row);
}

bool anyRowHeld(const App& app)
{
    for (int row = FirstRow; row <= LastRow; ++row)
        if (app.keys.rowHeld[static_cast<std::size_t>(row)] == 1)
            return true;
    return false;
}

void releaseAllRowsBeforeExit(App& app)
{
    for (int attempt = 0; attempt < ExitReleaseAttempts; ++attempt) {
        if (attempt > 0)
            app.platform.sleep(ExitReleasePauseMs);
        releaseAllRows(app);
        if (!anyRowHeld(app))
            return;
    }
}

void clearRepeatCounters(App& app) { app.keys.repeatCounters.fill(0); }

} // namespace padly
