// Pressing, holding and releasing key rows (chords of up to three keys).
#pragma once

namespace padly {

struct App;

void pressRow(App& app, int row);
// A key-up the system takes none of keeps its row held (rowHeld 1) until a later call gets it through.
void releaseRow(App& app, int row);
void releaseAllRows(App& app);
// Sends again the key-ups of rows whose release the system refused; once per control frame.
void retryRefusedReleases(App& app);
bool anyRowHeld(const App& app);
// releaseAllRows, tried again a bounded number of times with short pauses while the system refuses.
void releaseAllRowsBeforeExit(App& app);
// Sets every repeat counter to 0 without sending anything (options read and write).
void clearRepeatCounters(App& app);

} // namespace padly
