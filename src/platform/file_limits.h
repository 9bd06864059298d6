// How much of a file the platform reads at most. An options file is a few kilobytes; a larger one, or a
// device that never ends, is refused as unreadable rather than taking all the memory there is.
#pragma once

#include <cstdint>

namespace padly {

constexpr std::int64_t ReadLimitBytes = 64 * 1024 * 1024;

} // namespace padly
