// The key name table: names of the 128 named virtual-key codes.
#pragma once

#include <string>

namespace padly {

// The name of a code, or a single space for a code without a name (0 included).
const char* keyName(int code);
// The code of the first table entry, in table order, present in the line and not one of the two codes
// already found; 0 when there is none.
int parseKeyName(const std::string& line, int found1, int found2);

} // namespace padly
