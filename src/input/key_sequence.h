// A button's sequence of chords and pauses, played on the frame clock.
#pragma once

#include "config/key_steps.h"

#include <cstdint>
#include <string>
#include <vector>

namespace padly {

struct KeyRequest {
    std::uint16_t key = 0;
    bool down = false;
    friend bool operator==(const KeyRequest& a, const KeyRequest& b) { return a.key == b.key && a.down == b.down; }
};

// Plays one run of a sequence. Each call appends the key events to send now, in order, to out:
// - start, in the pass that takes the touch: the first chord's keys go down in order (after the pauses that
//   come first, if any: then a later frame does);
// - frame, once per control frame: the keys down go up in reverse order (the first frame after they went down);
//   a chord goes down in a frame after the one where the previous chord went up, once the pauses between them
//   have passed since that frame's time;
// - stop: every key still down goes up at once, in reverse order; the run ends.
// The run ends by itself in the frame where its last chord goes up, or once the pauses after it have passed.
class KeySequencePlayer {
public:
    // False (and nothing sent) while a run is on: a touch during it is ignored. An empty sequence runs nothing.
    bool start(const std::vector<SequenceStep>& steps, std::uint32_t nowMs, std::vector<KeyRequest>& out);
    void frame(std::uint32_t nowMs, std::vector<KeyRequest>& out);
    void stop(std::vector<KeyRequest>& out);

    // A run is on: frames must go on.
    bool running() const { return running_; }
    // The keys it holds down now, in the order they went down.
    const std::vector<std::uint16_t>& held() const { return held_; }

private:
    void advance(std::uint32_t nowMs, bool inFrame, std::vector<KeyRequest>& out);
    void release(std::vector<KeyRequest>& out);

    std::vector<SequenceStep> steps_;
    std::size_t next_ = 0;            // the step to come
    std::vector<std::uint16_t> held_; // the chord down
    bool running_ = false;
    bool waitFrame_ = false;     // a chord went up in this frame: the next goes down in a later one
    std::uint32_t waitFrom_ = 0; // when the pauses to come began
    std::uint32_t waitMs_ = 0;   // the pauses passed over since waitFrom_
};

} // namespace padly
