#include "config/key_steps.h"

namespace padly {

std::vector<SequenceStep> limitSequence(std::vector<SequenceStep> steps, std::string& warning)
{
    warning.clear();
    std::uint64_t pauses = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i == MaxSequenceSteps) {
            warning = "a sequence has at most " + std::to_string(MaxSequenceSteps) + " steps: the " +
                      std::to_string(steps.size() - i) + " after them are left out";
            steps.resize(i);
            break;
        }
        pauses += steps[i].pauseMs;
        if (steps[i].isPause() && pauses > MaxSequenceMilliseconds) {
            warning = "a sequence's pauses last at most " + std::to_string(MaxSequenceMilliseconds) +
                      " ms in all: step " + std::to_string(i + 1) + " and the " + std::to_string(steps.size() - i - 1) +
                      " after it are left out";
            steps.resize(i);
            break;
        }
        if (steps[i].keys.size() > MaxChordKeys) {
            warning = "a chord has at most " + std::to_string(MaxChordKeys) + " keys: step " + std::to_string(i + 1) +
                      " keeps its first " + std::to_string(MaxChordKeys);
            steps[i].keys.resize(MaxChordKeys);
        }
    }
    return steps;
}

} // namespace padly
