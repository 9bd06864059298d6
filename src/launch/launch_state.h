// What the companion programs keep: the shortcut files found and their targets.
#pragma once

#include <string>
#include <vector>

namespace padly {

constexpr int MaxShortcuts = 10;
// A table entry holds 260 wide characters with the terminating zero.
constexpr std::size_t MaxPathChars = 259;

struct LaunchState {
    std::vector<std::string> shortcutFiles;
    std::vector<std::string> shortcutTargets;
};

} // namespace padly
