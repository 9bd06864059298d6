// The steps of a button's sequence as a layout file gives them: chords and pauses, and the limits a file's
// sequence is held to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace padly {

// One step: a chord of one to MaxChordKeys virtual keys, or (no keys) a pause of pauseMs milliseconds.
struct SequenceStep {
    std::vector<std::uint16_t> keys;
    std::uint32_t pauseMs = 0;
    bool isPause() const { return keys.empty(); }
    friend bool operator==(const SequenceStep& a, const SequenceStep& b)
    {
        return a.keys == b.keys && a.pauseMs == b.pauseMs;
    }
};

constexpr std::size_t MaxSequenceSteps = 32;
constexpr std::uint32_t MaxSequenceMilliseconds = 10000;
constexpr std::size_t MaxChordKeys = 3;

// The steps kept of a file's sequence: at most MaxSequenceSteps, and pauses of at most MaxSequenceMilliseconds
// in all; the first step over either limit and all after it are left out, with a warning (empty when all are
// kept). A chord of more than MaxChordKeys keys is cut to its first ones, with a warning too.
std::vector<SequenceStep> limitSequence(std::vector<SequenceStep> steps, std::string& warning);

} // namespace padly
