// Driving the whole main loop on the simulated platform in time, as a real program lives it. Every wait here
// has a bound: a fault that keeps the program from getting where a test waits for it fails the test instead
// of hanging the run.
#pragma once

#include <functional>
#include <string>

namespace padly {
struct App;
class SimPlatform;
} // namespace padly

namespace padly::test {

// More passes than any loop at rest or at work needs to get through one frame interval (1000 ms at one pause
// in every 50 passes is 50,000) or through the messages of any test.
constexpr int MaxPasses = 200000;

// n frame intervals of the main loop: a control frame in each while the program is busy; at rest the loop
// sleeps through them and runs none. Counting frames instead would never end at rest. A loop that ends on
// the way, or an interval that takes more than MaxPasses passes, fails the test.
void runFrameIntervals(App& app, int n);

// Takes every waiting message without running a frame. A queue that is not empty after MaxPasses messages
// (the program keeps posting to itself) fails the test.
void takeMessages(App& app, SimPlatform& sim);

// Runs pass() until done() holds; false (and the test failed, naming what was awaited) when pass() returns
// false or done() still does not hold after maxPasses passes.
bool passUntil(const std::function<bool()>& done, const std::function<bool()>& pass, const std::string& what,
               int maxPasses = MaxPasses);
// The same with passes of the main loop.
bool loopUntil(App& app, const std::function<bool()>& done, const std::string& what, int maxPasses = MaxPasses);

} // namespace padly::test
