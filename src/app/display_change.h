// A change of the display's scale while Padly runs.
#pragma once

namespace padly {

struct App;

// Asks the platform for the primary display's DPI; when it changed, the options' lengths are taken to it (as
// the file says them, at the new scale), the windows placed again and the pads and the menu made at their new
// sizes. True when the DPI changed.
bool checkDisplayScale(App& app);

} // namespace padly
