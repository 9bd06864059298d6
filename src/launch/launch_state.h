// What the companion programs keep: the shortcut files found and their targets.
#pragma once

#include <string>
#include <vector>

namespace padly {

constexpr int MaxShortcuts = 10;

struct LaunchState {
    std::vector<std::string> shortcutFiles;
    std::vector<std::string> shortcutTargets;
};

} // namespace padly
