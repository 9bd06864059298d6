// Writing what was changed in a layout file's controls back into its text: one value of a control, and the whole
// of an editing session (values changed, controls added and removed) at once. Every byte the change is not about
// stays as it was, as with the box writer of layout_file.h.
#pragma once

#include "config/layout_file.h"

#include <functional>
#include <string>
#include <vector>

namespace padly {

// The values a control's editor changes, as the file names them (the box, x, y, width and height, has its own
// writer, spliceControlBox).
constexpr const char* EditedValueKeys[] = {"keys",    "sequence", "toggle", "turbo", "shape", "layer",
                                           "opacity", "to",       "mode",   "tap",   "label"};

// The text a value of the control has in a file: keys as their names ("CTRL s"), text in quotes, numbers and
// true / false as TOML writes them. A touchpad's "sensitivity" is its x axis's.
std::string controlValueText(const LayoutControl& control, const std::string& key);

// The control at `table` with `text` as the value of `key`: the value's text changes and nothing else; a key
// the table lacks gets a line of its own after the table's last line (an inline table: ", key = text" after its
// last value). False (and `out` untouched) when the bytes are no TOML, hold no such table, or the key is written
// as a table of its own ([control.key] or key.a = 1).
bool spliceControlValue(const std::string& bytes, int table, const std::string& key, const std::string& text,
                        std::string& out);

// A session's edits, from the controls as the file was read (`before`, with its count of tables) to the controls
// as they are now (`after`): a control is the same when it has the same table; one of a table beyond the file's
// is added. Values of a kept control that differ are written in place (the box by spliceControlBox, a touchpad's
// sensitivity on the lines the file gives it on), the tables of controls no longer there are removed, and the
// added ones are appended in the order of their tables. False (and `out` untouched) when one of the changes
// cannot be written in these bytes.
bool writeLayoutEdits(const std::string& bytes, const LayoutFile& before, const std::vector<LayoutControl>& after,
                      std::string& out);

// The name of a layout made for the options file at `optionsPath` when it names none: "options.toml" for
// sys/options.txt, the program's name for a profile ("game.exe.toml" for sys/profiles/game.exe.txt), with a
// number before ".toml" when a name is `taken` (a name in sys/layouts/); empty when every one is.
std::string newLayoutName(const std::string& optionsPath, const std::function<bool(const std::string&)>& taken);

} // namespace padly
