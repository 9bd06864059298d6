// Where the menu's texts stand, found through the options table as the menu finds them: a test names the
// setting, never a position in the list.
#pragma once

#include "config/options_table.h"
#include "menu/menu_state.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace padly::test {

// The index of a setting's value text among the menu's texts.
inline std::size_t valueText(std::int32_t Settings::*field)
{
    const auto& values = menuEntries();
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i]->field == field)
            return i;
    throw std::invalid_argument("the menu shows no such setting");
}

// The index of the text of key slot `slot` (1 to 3) in the key editor's menu row `keyRow` (0 to 8, top to
// bottom): the key texts follow the value texts.
inline std::size_t keyText(int keyRow, int slot)
{
    return menuEntries().size() + static_cast<std::size_t>(3 * keyRow + slot - 1);
}

// Is the cell one of a value's cells (its steps, or its cycle)?
inline bool valueCell(int column, int row)
{
    for (const OptionEntry* e : menuEntries()) {
        const MenuEdit& m = e->menu;
        if (m.row != row)
            continue;
        if (m.step != 0 && (column == m.textColumn - 1 || column == m.textColumn + 1))
            return true;
        if (m.step == 0 && (column == m.textColumn - 1 || column == m.textColumn))
            return true;
    }
    return false;
}

} // namespace padly::test
