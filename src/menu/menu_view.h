// The settings menu's 40 texts, its drawing, the edit guides, and opening and closing it.
#pragma once

namespace padly {

struct MenuContext;

void formatMenuTexts(const MenuContext& ctx);
// The menu step of every composition.
void updateMenu(const MenuContext& ctx);

} // namespace padly
