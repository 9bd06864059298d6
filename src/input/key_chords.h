// Pressing, holding and releasing key bindings (chords of up to three keys), by their number in the layout.
#pragma once

#include "input/key_injection_state.h"

#include <cstdint>

namespace padly {

class Clock;
class InputInjection;

// What pressing and releasing key bindings works with: the system's input injection, the clock for the pauses
// between events, the bindings' state and the two settings that shape what is sent. The program makes one for each
// call (keyOutput in app/app.h).
struct KeyOutput {
    InputInjection& input;
    Clock& clock;
    KeyInjectionState& keys;
    std::int32_t inputMode;
    std::int32_t repeatFrames;
};

// Presses the binding: every key-down at once the first time, and again while it is held as repeat says.
void pressBinding(const KeyOutput& out, int binding, KeyRepeat repeat);
// Sends every key-down of the binding whatever its keys' repeat counters say (a turbo binding's own pacing), and
// marks it held.
void pressBindingAtOnce(const KeyOutput& out, int binding);
// A key-up the system takes none of keeps its binding held until a later call gets it through.
void releaseBinding(const KeyOutput& out, int binding);
// The same, the key-ups in the reverse order of the chord's keys (modifiers last, as a typist lets go).
void releaseBindingInReverse(const KeyOutput& out, int binding);
// Every binding that holds a key, whatever its number; also ends every latch and every turbo: no binding holds
// itself afterwards.
void releaseAllBindings(const KeyOutput& out);
// Sends again the key-ups of bindings whose release the system refused; once per control frame.
void retryRefusedReleases(const KeyOutput& out);
bool anyBindingHeld(const KeyInjectionState& keys);
// A key-up the system refused still waits to go out.
bool anyReleaseRefused(const KeyInjectionState& keys);
// A toggle binding latched, or a turbo binding running: frames must go on even while no key is down.
bool anyBindingSelfHeld(const KeyInjectionState& keys);
// No binding held, by a finger or by itself, and no sequence or ring playing: the keys wait for no frame.
bool keysQuiet(const KeyInjectionState& keys);
// releaseAllBindings, tried again a bounded number of times with short pauses while the system refuses.
void releaseAllBindingsBeforeExit(const KeyOutput& out);
// Sets every repeat counter to 0 without sending anything (options read and write).
void clearRepeatCounters(KeyInjectionState& keys);
// The state of a binding, room made for it if its number is beyond those seen so far; nullptr for NoBinding or
// a negative number.
BindingKeys* bindingKeys(KeyInjectionState& keys, int binding);

} // namespace padly
