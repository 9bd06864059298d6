#include "app/options.h"

#include "app/app.h"
#include "app/auto_hide.h"
#include "app/diagnostics_log.h"
#include "app/placement.h"
#include "app/reload.h"
#include "config/options_file.h"
#include "input/key_chords.h"
#include "input/key_events.h"
#include "platform/win_constants.h"

#include <algorithm>
#include <string>
#include <vector>

namespace padly {

namespace {

OptionsLimits optionsLimits(const App& app)
{
    return {app.windows.screenWidth, app.windows.screenHeight, app.render.skinCount, app.windows.displayDpi};
}

// Reads the file over the lines held (which stay when it cannot be read), and notes what was read there, so
// that a later change on disk can be told from what Padly holds.
ConfigState readLines(App& app, const std::string& path, bool& read)
{
    std::string bytes;
    read = app.platform.readFile(path, bytes);
    OptionsFile lines = std::move(app.config.optionsFile);
    if (read)
        parseOptionsText(bytes, lines);
    noteOptionsRead(app.reload, path, read, bytes);
    return readOptionLines(std::move(lines), optionsLimits(app));
}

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
    ProfileState& profiles = app.profiles;
    bool read = false;
    app.config = readLines(app, profiles.activePath, read);
    if (!read && profiles.activePath != OptionsPath) {
        // A profile that cannot be read is skipped: the default applies until its program comes to the front
        // again.
        logEvent(app, "profile " + profiles.activePath + " cannot be read: the default settings apply");
        profiles.activePath = OptionsPath;
        profiles.wantedPath = OptionsPath;
        app.config = readLines(app, OptionsPath, read);
    }
    // The menu's edits are what differs from these at its close.
    app.reload.readSettings = app.config.settings;
    app.reload.readKeyRows = app.config.keyRows;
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
    const std::string& path = app.profiles.activePath;
    ReloadState& r = app.reload;
    ConfigState& config = app.config;
    std::string disk;
    if (app.platform.readFile(path, disk) && !stillAsKnown(r, path, disk)) {
        // Saved by someone else since Padly read it (an editor, while the menu was open): the values the menu
        // changed go into the file as it is now, and everything else in it stays as it was saved.
        OptionsFile lines;
        parseOptionsText(disk, lines);
        mergeOptionLines(lines, r.readSettings, r.readKeyRows, config.settings, config.keyRows, config.lengths);
        config.optionsFile = std::move(lines);
        ++r.merges;
        logEvent(app, path + " changed on disk since it was read: the menu's changes were merged into it");
    } else {
        regenerateLines(config.optionsFile, config.settings, config.keyRows, config.lengths);
    }
    // Written whole beside the old file and then put in its place, so a failed write leaves the old file as
    // it was; the next read then reads it.
    const std::string bytes = renderOptionsText(config.optionsFile);
    if (app.platform.replaceFile(path, bytes))
        noteOptionsWritten(r, path, bytes);
}

} // namespace padly
