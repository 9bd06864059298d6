/*
 * Works through its own copy of the steps, either holding a chord down or waiting for the next
 * step. A frame lets the held chord go or looks for the next step, never both, so a key's down and
 * up fall in separate frames. Requests are only appended to the caller's list.
 */
#include "input/key_sequence.h"

namespace padly {

bool KeySequencePlayer::start(const std::vector<SequenceStep>& steps, std::uint32_t nowMs, std::vector<KeyRequest>& out)
{
    if (running_ || steps.empty())
        return false;
    steps_ = steps;
    next_ = 0;
    held_.clear();
    running_ = true;
    waitFrame_ = false;
    waitFrom_ = nowMs;
    waitMs_ = 0;
    advance(nowMs, false, out);
    return true;
}

void KeySequencePlayer::frame(std::uint32_t nowMs, std::vector<KeyRequest>& out)
{
    if (!running_)
        return;
    if (!held_.empty()) {
        release(out);
        if (next_ == steps_.size()) {
            running_ = false;
            steps_.clear();
            next_ = 0;
            return;
        }
        // The pauses after the chord count from this frame; the next chord waits for a later frame at least.
        waitFrame_ = true;
        waitFrom_ = nowMs;
        waitMs_ = 0;
        return;
    }
    advance(nowMs, true, out);
}

void KeySequencePlayer::stop(std::vector<KeyRequest>& out)
{
    release(out);
    running_ = false;
    steps_.clear();
    next_ = 0;
}

void KeySequencePlayer::advance(std::uint32_t nowMs, bool inFrame, std::vector<KeyRequest>& out)
{
    if (waitFrame_ && !inFrame)
        return;
    waitFrame_ = false;
    while (next_ < steps_.size() && steps_[next_].isPause()) {
        // Unsigned: right across the clock's wrap.
        if (nowMs - waitFrom_ < waitMs_ + steps_[next_].pauseMs) {
            return;
        }
        // The start of the wait stays put, so late frames add no drift: pauses of 100 and 50 from
        // time 1000 end at 1100 and 1150.
        waitMs_ += steps_[next_].pauseMs;
        ++next_;
    }
    if (nowMs - waitFrom_ < waitMs_)
        return;
    // Reached when the steps end in pauses or are nothing but pauses; no key is down here.
    if (next_ == steps_.size()) {
        running_ = false;
        steps_.clear();
        next_ = 0;
        return;
    }
    for (std::uint16_t key : steps_[next_].keys) {
        out.push_back(KeyRequest{key, true});
        held_.push_back(key);
    }
    ++next_;
}

void KeySequencePlayer::release(std::vector<KeyRequest>& out)
{
    for (auto it = held_.rbegin(); it != held_.rend(); ++it)
        out.push_back(KeyRequest{*it, false});
    // Emptied so that a later stop does not let the same keys go twice.
    held_.clear();
}

} // namespace padly
