// The settings menu's 40 texts, its drawing, the edit guides, and opening and closing it.
#pragma once

namespace padly {

struct App;

void formatMenuTexts(App& app);
// The menu step of every composition.
void updateMenu(App& app);

} // namespace padly
