#include "input/key_chords.h"

#include "config/settings.h"
#include "platform/platform.h"

namespace padly {

namespace {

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

// Does another held binding hold the same mouse button? The button stays down until the last one lets go.
bool mouseButtonHeldElsewhere(const KeyInjectionState& keys, std::size_t self, std::uint32_t down)
{
    for (std::size_t i = 1; i < keys.bindings.size(); ++i)
        if (i != self && keys.bindings[i].held && keys.bindings[i].mouseDown == down)
            return true;
    return false;
}

void pressMouseButton(const KeyOutput& out, BindingKeys& b)
{
    if (!b.held &&
        !mouseButtonHeldElsewhere(out.keys, static_cast<std::size_t>(&b - out.keys.bindings.data()), b.mouseDown))
        out.input.mouseEvent(b.mouseDown);
    b.held = true;
    b.releaseRefused = false;
}

void releaseMouseButton(const KeyOutput& out, std::size_t index)
{
    BindingKeys& b = out.keys.bindings[index];
    b.held = false;
    b.releaseRefused = false;
    if (!mouseButtonHeldElsewhere(out.keys, index, b.mouseDown))
        out.input.mouseEvent(b.mouseDown << 1);
    // The control sets it again at its next press: a layout read meanwhile may give the number to keys.
    b.mouseDown = 0;
}

} // namespace

namespace {

// A paced binding sends a key-down only while the key's repeat counter is 0; a binding that paces itself (turbo)
// sends it whatever the counter says.
void pressKeys(const KeyOutput& out, int binding, bool repeatPaced)
{
    BindingKeys* b = bindingKeys(out.keys, binding);
    if (!b)
        return;
    KeyInjectionState& keys = out.keys;
    if (b->mouseDown != 0) {
        pressMouseButton(out, *b);
        return;
    }
    // A key-up still owed for a key the binding's records no longer send (made anew while the system refused
    // the release) goes out before the binding presses its new keys; until it is taken the binding waits.
    for (int slot = FirstSlot; slot <= LastSlot; ++slot) {
        if (b->upOwed[slot] && !sameRecord(b->owedUps[slot], b->records[slot].up)) {
            releaseBinding(out, binding);
            if (b->held)
                return;
            break;
        }
    }
    modePause(out);
    for (int slot = FirstSlot; slot <= LastSlot; ++slot) {
        const KeyEventPair& pair = b->records[slot];
        // The slot's key is the one its records were prepared for: the menu edits the key rows at once but
        // the records only when the options are read back, and a record is never sent for another key.
        std::int32_t* counter = counterOf(keys, pair.down.wVk);
        if (!counter)
            continue;
        b->owedUps[slot] = pair.up;
        b->upOwed[slot] = true;
        if (repeatPaced && *counter != 0)
            continue;
        send(out, pair.down);
        *counter += 1;
        if (*counter >= out.repeatFrames)
            *counter = 0;
    }
    modePause(out);
    b->held = true;
    b->releaseRefused = false;
}

// Does another held binding owe the key's key-up, where one of the two is a layout file's control (beyond the key
// rows)? The key stays down until the last control that holds it lets go. The key rows keep their own ups.
bool keyHeldElsewhere(const KeyInjectionState& keys, std::size_t self, const KeyRecord& up)
{
    const auto fileBinding = [](std::size_t i) { return i > static_cast<std::size_t>(LastRow); };
    for (std::size_t i = 1; i < keys.bindings.size(); ++i) {
        const BindingKeys& other = keys.bindings[i];
        if (i == self || !other.held || (!fileBinding(i) && !fileBinding(self)))
            continue;
        for (int slot = FirstSlot; slot <= LastSlot; ++slot)
            if (other.upOwed[slot] && other.owedUps[slot].wVk == up.wVk)
                return true;
    }
    return false;
}

void release(const KeyOutput& out, std::size_t index, bool reverse = false)
{
    BindingKeys& b = out.keys.bindings[index];
    if (!b.held)
        return;
    if (b.mouseDown != 0) {
        releaseMouseButton(out, index);
        return;
    }
    modePause(out);
    bool allTaken = true;
    for (int n = 0; n <= LastSlot - FirstSlot; ++n) {
        const int slot = reverse ? LastSlot - n : FirstSlot + n;
        if (!b.upOwed[slot])
            continue;
        const KeyRecord& up = b.owedUps[slot];
        if (keyHeldElsewhere(out.keys, index, up))
            b.upOwed[slot] = false;
        else if (send(out, up))
            b.upOwed[slot] = false;
        else
            allTaken = false;
        if (std::int32_t* counter = counterOf(out.keys, up.wVk))
            *counter = 0;
    }
    modePause(out);
    // A key-up the system refused leaves its key down in the focused program: the binding stays held and the
    // key-up goes out again at the next frame.
    b.held = !allTaken;
    b.releaseRefused = !allTaken;
}

} // namespace

BindingKeys* bindingKeys(KeyInjectionState& keys, int binding)
{
    if (binding <= 0 || binding >= MaxBindings)
        return nullptr;
    const auto index = static_cast<std::size_t>(binding);
    if (index >= keys.bindings.size())
        keys.bindings.resize(index + 1);
    return &keys.bindings[index];
}

void pressBinding(const KeyOutput& out, int binding, KeyRepeat repeat)
{
    pressKeys(out, binding, repeat == KeyRepeat::Paced);
}

void pressBindingAtOnce(const KeyOutput& out, int binding)
{
    pressKeys(out, binding, false);
}

void releaseBinding(const KeyOutput& out, int binding)
{
    if (binding <= 0 || static_cast<std::size_t>(binding) >= out.keys.bindings.size())
        return;
    release(out, static_cast<std::size_t>(binding));
}

void releaseBindingInReverse(const KeyOutput& out, int binding)
{
    if (binding <= 0 || static_cast<std::size_t>(binding) >= out.keys.bindings.size())
        return;
    release(out, static_cast<std::size_t>(binding), true);
}

void releaseAllBindings(const KeyOutput& out)
{
    // In the order of their numbers, the classic rows first, as the key-ups have always gone.
    for (std::size_t i = 1; i < out.keys.bindings.size(); ++i)
        release(out, i);
    for (BindingKeys& b : out.keys.bindings) {
        b.latched = false;
        b.turboPhase = 0;
    }
    ++out.keys.letGoes;
    out.keys.playing = false;
}

void retryRefusedReleases(const KeyOutput& out)
{
    for (std::size_t i = 1; i < out.keys.bindings.size(); ++i)
        if (out.keys.bindings[i].releaseRefused)
            release(out, i);
}

bool anyBindingHeld(const KeyInjectionState& keys)
{
    for (const BindingKeys& b : keys.bindings)
        if (b.held)
            return true;
    return false;
}

bool anyReleaseRefused(const KeyInjectionState& keys)
{
    for (const BindingKeys& b : keys.bindings)
        if (b.releaseRefused)
            return true;
    return false;
}

bool anyBindingSelfHeld(const KeyInjectionState& keys)
{
    for (const BindingKeys& b : keys.bindings)
        if (b.latched || b.turboPhase != 0)
            return true;
    return false;
}

bool keysQuiet(const KeyInjectionState& keys)
{
    return !anyBindingHeld(keys) && !anyBindingSelfHeld(keys) && !keys.playing;
}

void releaseAllBindingsBeforeExit(const KeyOutput& out)
{
    for (int attempt = 0; attempt < ExitReleaseAttempts; ++attempt) {
        if (attempt > 0)
            out.clock.sleep(ExitReleasePauseMs);
        releaseAllBindings(out);
        if (!anyBindingHeld(out.keys))
            return;
    }
}

void clearRepeatCounters(KeyInjectionState& keys)
{
    keys.repeatCounters.fill(0);
}

} // namespace padly
