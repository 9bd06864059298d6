// Pressing, holding and releasing key rows (chords of up to three keys).
#pragma once

namespace padly {

struct App;

void pressRow(App& app, int row);
void releaseRow(App& app, int row);
void releaseAllRows(App& app);
// Sets every repeat counter to 0 without sending anything (options read and write).
void clearRepeatCounters(App& app);

} // namespace padly
