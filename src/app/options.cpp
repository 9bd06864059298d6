#include "app/options.h"

#include "app/app.h"
#include "app/auto_hide.h"
#include "app/diagnostics_log.h"
#include "app/placement.h"
#include "app/profiles.h"
#include "app/reload.h"
#include "app/system_events.h"
#include "config/options_file.h"
#include "input/key_chords.h"
#include "input/key_events.h"
#include "platform/file_limits.h"
#include "platform/win_constants.h"

#include <algorithm>
#include <initializer_list>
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
    if (read && !parseOptionsText(bytes, lines)) {
        read = false;
        logEvent(app, path + " is in " + unreadEncoding(bytes) +
                          ", an encoding Padly does not read: the settings in use stay, and Padly writes nothing "
                          "over it");
    }
    noteOptionsRead(app.reload, path, read, bytes);
    ConfigState config = readOptionLines(std::move(lines), optionsLimits(app));
    readConfigLayout(app.platform, config);
    noteLayoutRead(app.reload, app.platform, config.layoutPath);
    return config;
}

// The warnings of the file just read go to the log once: reading the same file again (closing the menu, an
// edit) adds only the warnings it did not have before.
void logWarnings(App& app, const std::string& path)
{
    std::vector<std::string> texts;
    const std::string file = path == OptionsPath ? "options" : path;
    for (const OptionsWarning& w : app.config.warnings)
        texts.push_back(file + " " + warningText(w));
    // The layout file's, each with its own line (or none, for the file as a whole).
    const std::string& layout = app.config.layoutPath;
    for (const LayoutWarning& w : app.config.layout.warnings) {
        if (w.line == 0 && w.text.compare(0, layout.size(), layout) == 0)
            texts.push_back(w.text); // names the file itself
        else
            texts.push_back(layout + (w.line > 0 ? " line " + std::to_string(w.line) : std::string()) + ": " + w.text);
    }
    SystemState& s = app.system;
    const bool sameFile = s.warningsLoggedPath == path;
    for (const std::string& text : texts) {
        if (!sameFile || std::find(s.warningsLogged.begin(), s.warningsLogged.end(), text) == s.warningsLogged.end())
            logEvent(app, text);
    }
    s.warningsLoggedPath = path;
    s.warningsLogged = std::move(texts);
}

// Why a file that is there could not be read, in the user's language.
std::string whyNotRead(App& app, const std::string& path, const char* encoding, bool ja)
{
    if (encoding != nullptr)
        return ja ? std::string("Padly が読めない文字コード (") + encoding + ") で保存されている"
                  : std::string("is saved in ") + encoding + ", which Padly does not read";
    const std::int64_t size = app.platform.fileSize(path);
    const std::string limit = std::to_string(ReadLimitBytes / (1024 * 1024)) + " MiB";
    if (size > ReadLimitBytes)
        return ja ? limit + " より大きい" : "is larger than " + limit;
    if (size < 0)
        return ja ? "普通のファイルではない" : "is not a plain file";
    return ja ? "開けない (別のプログラムが使っている可能性があります)"
              : "cannot be opened (another program may hold it)";
}

// The menu's close found the file there but not to be read, and wrote nothing over it: said in the log and
// in the tray.
void tellNotWritten(App& app, const std::string& path, const char* encoding)
{
    const bool ja = japanese(app);
    const std::string why = whyNotRead(app, path, encoding, ja);
    std::string shown = path;
    for (char& c : shown)
        c = c == '/' ? '\\' : c;
    logEvent(app, path + " cannot be read, so the menu's close wrote nothing over it (it " +
                      whyNotRead(app, path, encoding, false) + "): the menu's changes apply until Padly ends");
    showNotification(app, ja ? "設定メニューの変更は保存されませんでした。" + shown + " は" + why +
                                   "ため、Padly は何も上書きしません。変更は Padly を終了するまで有効です。"
                             : "The settings menu's changes were not saved: " + shown + " " + why +
                                   ", so Padly writes nothing over it. The changes apply until Padly "
                                   "ends.");
}

} // namespace

namespace {

// The records depend on inputMode, known only once the options are read; every binding of the layout gets its
// chord's.
void buildBindingRecords(App& app)
{
    const std::vector<KeyBinding>& bindings = layoutOf(app).bindings;
    for (std::size_t id = 1; id < bindings.size(); ++id) {
        for (int slot = FirstSlot; slot <= LastSlot; ++slot)
            buildKeyEvents(keyOutput(app), static_cast<int>(id), slot, bindings[id].keys[slot]);
    }
}

} // namespace

void readActiveProfile(App& app)
{
    // The key records are about to be made anew, perhaps for other keys: a row held now must send its
    // key-ups with the records that pressed them, or its old keys would stay down. (The menu closes at the
    // next composition, and a button may be pressed in the frames before it.)
    releaseAllBindings(keyOutput(app));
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
    logWarnings(app, profiles.activePath);
    buildBindingRecords(app);
    followAutoHideSettings(app);
    // A switch that waited for the menu to close is made once this close has ended, by the loop.
    if (profiles.wantedPath != profiles.activePath)
        app.platform.postMessage(app.windows.padWindow(Panel::Left), win::ForegroundChangedMessage, 0, 0);
}

void readLayoutAgain(App& app)
{
    // The file's controls may go or hold other keys: what they hold is let go with the records that pressed it.
    releaseAllBindings(keyOutput(app));
    clearRepeatCounters(app.keys);
    readConfigLayout(app.platform, app.config);
    noteLayoutRead(app.reload, app.platform, app.config.layoutPath);
    logWarnings(app, app.profiles.activePath);
    buildBindingRecords(app);
    applyWindowLayout(app);
}

void readOptions(App& app)
{
    readActiveProfile(app);
    applyWindowLayout(app);
}

void notePlayerEdits(App& app, const Settings& before, const KeyRows& rowsBefore, std::initializer_list<int> lines)
{
    notePlayerChanges(app.config.edits, app.platform.timeGetTime(), before, rowsBefore, app.settings(),
                      app.config.keyRows, lines);
}

void writeOptions(App& app)
{
    clearRepeatCounters(app.keys);
    const std::string& path = app.profiles.activePath;
    ReloadState& r = app.reload;
    ConfigState& config = app.config;
    std::string disk;
    const bool readable = app.platform.readFile(path, disk);
    OptionsFile lines;
    if ((!readable && app.platform.nameTaken(path)) || (readable && !parseOptionsText(disk, lines))) {
        // A file Padly cannot read is never replaced: it may hold what the player has and Padly cannot see.
        // The menu's values stay in force for this run (the read that follows finds the file unreadable and
        // keeps these lines).
        regenerateLines(config.optionsFile, config.settings, config.keyRows, config.lengths, &config.edits);
        tellNotWritten(app, path, readable ? unreadEncoding(disk) : nullptr);
        return;
    }
    if (readable && !stillAsKnown(r, path, disk)) {
        // Saved by someone else since Padly read it (an editor, while the menu was open): the values the menu
        // changed go into the file as it is now, and everything else in it stays as it was saved.
        const std::vector<MergeConflict> conflicts =
            mergeOptionLines(lines, config.optionsFile, config, r.savedAt, app.platform.timeGetTime());
        config.optionsFile = std::move(lines);
        ++r.merges;
        for (const MergeConflict& c : conflicts)
            logEvent(app, path + " line " + std::to_string(c.line + 1) + " (" + c.name +
                              ") was changed both in the menu, to \"" + c.menuText + "\", and in the file, to \"" +
                              c.fileText + "\": " +
                              (c.menuKept ? "the menu's change came later and is written"
                                          : "the file's was saved later and stays"));
        logEvent(app, path + " changed on disk since it was read: the menu's changes were merged into it");
    } else {
        regenerateLines(config.optionsFile, config.settings, config.keyRows, config.lengths, &config.edits);
    }
    // Written whole beside the old file and then put in its place, so a failed write leaves the old file as
    // it was; the next read then reads it.
    const std::string bytes = renderOptionsText(config.optionsFile);
    if (app.platform.replaceFile(path, bytes))
        noteOptionsWritten(r, path, bytes);
}

} // namespace padly
