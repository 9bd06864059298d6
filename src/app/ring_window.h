// The window a ring of keys shows in: its own topmost window that never takes the focus nor a touch, at the pads'
// opacity, shown while a ring control's finger holds it open.
#pragma once

#include <cstdint>

namespace padly {

struct App;

// The ring window's extended style: as a pad's, and transparent to touches and clicks (the finger that holds the
// ring stays with its control's window).
std::uint32_t ringWindowExStyle();
// After the controls' step of each frame: shows, draws again or puts away the ring window as the rings' state
// asks. While no ring shows and none did in the last frame, it asks nothing of the system.
void ringWindowStep(App& app);

} // namespace padly
