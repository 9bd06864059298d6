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
    const KeyRow& keys = app.config.keyRows[static_cast<std::size_t>(row)];
    for (int slot = 1; slot <= 3; ++slot) {
        std::int32_t* counter = counterOf(app, keys.key[static_cast<std::size_t>(slot - 1)]);
        if (!counter)
            continue;
        // Direction rows repeat their key-down every frame; button rows only when the key's counter is 0.
        if (row > LastDirectionRow && *counter != 0)
            continue;
        app.platform.sendInput(app.keys.keyEventTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)].down);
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
    const KeyRow& keys = app.config.keyRows[static_cast<std::size_t>(row)];
    for (int slot = 1; slot <= 3; ++slot) {
        std::int32_t* counter = counterOf(app, keys.key[static_cast<std::size_t>(slot - 1)]);
        if (!counter)
            continue;
        app.platform.sendInput(app.keys.keyEventTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)].up);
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
