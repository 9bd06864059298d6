#include "app/options.h"

#include "app/app.h"
#include "app/auto_hide.h"
#include "app/diagnostics_log.h"
#include "app/placement.h"
#include "config/options_file.h"
#include "input/key_chords.h"
#include "input/key_events.h"
#include "platform/win_constants.h"

#include <algorithm>
#include <string>
#include <vector>

namespace padly {

namespace {

// The warnings of the file just read go to the log once: reading the same file again (closing the menu, an
// edit) adds only the warnings it did not have before.
void logWarnings(App& app, const std::string& path)
{
    std::vector<std::string> texts;
    for (const OptionsWarning& w : app.config.warnings)
        texts.push_back(std::to_string(w.line) + ": " + w.text);
    SystemState& s = app.system;
    const bool sameFile = s.warningsLoggedPath == path;
    const std::string file = path == OptionsPath ? "options" : path;
    for (const std::string& text : texts) {
        if (!sameFile || std::find(s.warningsLogged.begin(), s.warningsLogged.end(), text) == s.warningsLogged.end())
            logEvent(app, file + " line " + text);
    }
    s.warningsLoggedPath = path;
    s.warningsLogged = std::move(texts);
}

} // namespace

void readActiveProfile(App& app)
{
    // The key records are about to be made anew, perhaps for other keys: a row held now must send its
    // key-ups with the records that pressed them, or its old keys would stay down. (The menu closes at the
    // next composition, and a button may be pressed in the frames before it.)
    releaseAllRows(keyOutput(app));
    clearRepeatCounters(app.keys);
    Files& files = app.platform;
    const OptionsLimits limits{app.windows.screenWidth, app.windows.screenHeight, app.render.skinCount,
                               app.windows.displayDpi};
    ProfileState& profiles = app.profiles;
    bool read = false;
    app.config = readOptionsFile(files, std::move(app.config.optionsFile), limits, profiles.activePath, &read);
    if (!read && profiles.activePath != OptionsPath) {
        // A profile that cannot be read is skipped: the default applies until its program comes to the front
        // again.
        logEvent(app, "profile " + profiles.activePath + " cannot be read: the default settings apply");
        profiles.activePath = OptionsPath;
        profiles.wantedPath = OptionsPath;
        app.config = readOptionsFile(files, std::move(app.config.optionsFile), limits, OptionsPath);
    }
    logWarnings(app, profiles.activePath);
    // The records depend on inputMode, known only now.
    for (int row = FirstRow; row <= LastRow; ++row) {
        for (int slot = FirstSlot; slot <= LastSlot; ++slot)
            buildKeyEvents(keyOutput(app), row, slot, app.config.keyRows[row].key[slot]);
    }
    followAutoHideSettings(app);
    // A switch that waited for the menu to close is made once this close has ended, by the loop.
    if (profiles.wantedPath != profiles.activePath)
        app.platform.postMessage(app.windows.leftPadWindow, win::ForegroundChangedMessage, 0, 0);
}

void readOptions(App& app)
{
    readActiveProfile(app);
    applyWindowLayout(app);
}

void writeOptions(App& app)
{
    clearRepeatCounters(app.keys);
    Files& files = app.platform;
    writeOptionsFile(files, app.config, app.profiles.activePath);
}

} // namespace padly
