// Companion programs: shortcuts in sys/shortcut resolved and started at start-up; the file lister.
#pragma once

#include <string>
#include <vector>

namespace padly {

struct App;

// Lists up to maximum paths folder/*.extension into table (cleared first); returns the count.
int listFiles(App& app, const std::string& folder, std::vector<std::string>& table, int maximum,
              const std::string& extension);
void launchShortcuts(App& app);

} // namespace padly
