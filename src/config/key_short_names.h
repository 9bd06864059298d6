// The short form of a key's name, as the key buttons show it.
#pragma once

#include <string>

namespace padly {

// At most five characters (UTF-8): upper-case letters and digits, common abbreviations ("ESC", "PGUP") and
// arrows for the arrow keys. Empty for a code without a name (0 included).
std::string keyShortName(int code);

} // namespace padly
