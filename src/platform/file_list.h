// Listing a folder's files of one kind, for the skins and the companion shortcuts alike.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace padly {

class Shell;

// A table entry holds 260 wide characters with the terminating zero.
constexpr std::size_t MaxPathChars = 259;

// Lists up to maximum paths folder/*.extension into table (cleared first); returns the count. A joined path
// longer than MaxPathChars UTF-16 units is left out without using up a place.
int listFiles(Shell& shell, const std::string& folder, std::vector<std::string>& table, int maximum,
              const std::string& extension);

} // namespace padly
