// The English label lines of the options file.
#pragma once

namespace padly {

constexpr int OptionLabelCount = 32;

// The label of free-text line 0, 2, ... 62 (with its line feed); null for any other line.
const char* optionLabel(int line);

} // namespace padly
