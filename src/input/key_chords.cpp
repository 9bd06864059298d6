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

} // namespace

void pressRow(App& app, int row)
{
    if (!validRow(row))
        return;
    modePause(app);
    const auto& records = app.keys.keyEventTable[static_cast<std::size_t>(row)];
    for (int slot = 1; slot <= 3; ++slot) {
        const KeyEventPair& pair = records[static_cast<std::size_t>(slot)];
        // The slot's key is the one its records were prepared for: the menu edits the key rows at once but
        // the records only when the options are read back, and a record is never sent for another key.
        std::int32_t* counter = counterOf(app, pair.down.wVk);
        if (!counter)
            continue;
        // Direction rows repeat their key-down every frame; button rows only when the key's counter is 0.
        if (row > LastDirectionRow && *counter != 0)
            continue;
        app.platform.sendInput(pair.down);
        *counter += 1;
        if (*counter >= app.settings().repeatFrames)
            *counter = 0;
    }
    modePause(app);
    app.keys.rowHeld[static_cast<std::size_t>(row)] = 1;
}

void releaseRow(App& app, int row)
{
    if (!validRow(row) || app.keys.rowHeld[static_cast<std::size_t>(row)] != 1)
        return;
    modePause(app);
    const auto& records = app.keys.keyEventTable[static_cast<std::size_t>(row)];
    for (int slot = 1; slot <= 3; ++slot) {
        const KeyEventPair& pair = records[static_cast<std::size_t>(slot)];
        std::int32_t* counter = counterOf(app, pair.up.wVk);
        if (!counter)
            continue;
        app.platform.sendInput(pair.up);
        *counter = 0;
    }
    modePause(app);
    app.keys.rowHeld[static_cast<std::size_t>(row)] = 0;
}

void releaseAllRows(App& app)
{
    for (int row = FirstRow; row <= LastRow; ++row)
        releaseRow(app, row);
}

void clearRepeatCounters(App& app) { app.keys.repeatCounters.fill(0); }

} // namespace padly
