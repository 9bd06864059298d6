// Pressing, holding and releasing key rows (chords of up to three keys).
#pragma once

#include "input/key_injection_state.h"

#include <cstdint>

namespace padly {

class Clock;
class InputInjection;

// What pressing and releasing key rows works with: the system's input injection, the clock for the pauses
// between events, the rows' state and the two settings that shape what is sent. The program makes one for each
// call (keyOutput in app/app.h).
struct KeyOutput {
    InputInjection& input;
    Clock& clock;
    KeyInjectionState& keys;
    std::int32_t inputMode;
    std::int32_t repeatFrames;
};

// Presses the row: every key-down at once the first time, and again while it is held as repeat says.
void pressRow(const KeyOutput& out, int row, KeyRepeat repeat);
// Sends every key-down of the row whatever its keys' repeat counters say (a turbo row's own pacing), and marks
// the row held.
void pressRowAtOnce(const KeyOutput& out, int row);
// A key-up the system takes none of keeps its row held (rowHeld) until a later call gets it through.
void releaseRow(const KeyOutput& out, int row);
// Also ends every latch and every turbo: no row holds itself afterwards.
void releaseAllRows(const KeyOutput& out);
// Sends again the key-ups of rows whose release the system refused; once per control frame.
void retryRefusedReleases(const KeyOutput& out);
bool anyRowHeld(const KeyInjectionState& keys);
// A toggle row latched, or a turbo row running: frames must go on even while no key is down.
bool anyRowSelfHeld(const KeyInjectionState& keys);
// No row held, by a finger or by itself: the keys wait for no frame.
bool keysQuiet(const KeyInjectionState& keys);
// releaseAllRows, tried again a bounded number of times with short pauses while the system refuses.
void releaseAllRowsBeforeExit(const KeyOutput& out);
// Sets every repeat counter to 0 without sending anything (options read and write).
void clearRepeatCounters(KeyInjectionState& keys);

} // namespace padly
