// Driving the whole main loop on the simulated platform in time, as a real program lives it.
#pragma once

namespace padly {
struct App;
}

namespace padly::test {

// n frame intervals of the main loop: a control frame in each while the program is busy; at rest the loop
// sleeps through them and runs none. Counting frames instead would never end at rest. A loop that ends on
// the way fails the test.
void runFrameIntervals(App& app, int n);

} // namespace padly::test
