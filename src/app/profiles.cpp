#include "app/profiles.h"

#include "app/tray_dialog.h"

#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/file_panels.h"
#include "app/options.h"
#include "app/placement.h"
#include "app/reload.h"
#include "app/start_with_windows.h"
#include "app/system_events.h"
#include "app/touch_intake.h"
#include "app/tray_dialog.h"
#include "config/options_file.h"
#include "config/profiles.h"
#include "input/key_chords.h"
#include "platform/win_constants.h"
#include "render/composition.h"
#include "render/skins.h"

namespace padly {

namespace {

bool fileExists(Platform& p, const std::string& path)
{
    return p.fileSize(path) >= 0;
}

// The executable's file name of the window's program, when the window can change the profile: not one of
// Padly's, not the shell's, and of a process the system tells about.
bool programOfWindow(App& app, WindowHandle window, std::string& program)
{
    Platform& p = app.platform;
    if (isPadlyWindow(app.windows, window))
        return false;
    Platform::ProcessInfo info;
    if (!p.getWindowProcess(window, info) || info.ownProcess || info.imagePath.empty())
        return false;
    const std::string name = executableName(info.imagePath);
    if (profileProgram(name).empty() || isShellWindow(p.getWindowClassName(window), name))
        return false;
    program = name;
    return true;
}

// A program's name as menu text: an ampersand would mark the next letter as the item's key.
std::string menuText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}

std::string windowsPath(std::string path)
{
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// The player chose "Use the default settings" and the profile stays: say so where the choice was made.
void tellProfileNotMoved(App& app, bool namesTaken)
{
    const std::string program = app.profiles.lastProgram;
    const std::string folder = windowsPath(RemovedProfilesFolder);
    std::string text;
    if (japanese(app))
        text = namesTaken ? program + " のプロファイルを移動できません: " + folder + " に削除済みのコピーが " +
                                std::to_string(RemovedProfileCopies) +
                                " 個あります。いくつか別の場所へ移してから、もう一度選んでください。"
                          : program + " のプロファイルを " + folder +
                                " に移動できませんでした (別のプログラムが開いている可能性があります)。"
                                "プロファイルはそのまま残ります。";
    else
        text = namesTaken ? "The profile of " + program + " cannot be moved: " + folder + " holds " +
                                std::to_string(RemovedProfileCopies) +
                                " removed copies of it already. Move some elsewhere, then choose again."
                          : "The profile of " + program + " could not be moved to " + folder +
                                " (another program may have it open), so it stays as it is.";
    showNotification(app, text);
}

// The windows stand where the settings before the switch put them (the menu is closed: its close laid them
// out): only what the new settings move is placed again. Placing layered windows is most of a switch's time
// where the system redraws their shape for every call (under Wine, about 6 ms for all ten calls).
void placeWhatChanged(App& app, const Settings& before, const PadGeometry& was)
{
    const Settings& s = app.settings();
    const PadGeometry& d = layoutOf(app).sizes;
    if (s.padAlpha != before.padAlpha)
        setWindowAlphas(app, GuardAlphaUnseen);
    if (s.padSize != before.padSize || s.guardMargin != before.guardMargin || s.leftPadX != before.leftPadX ||
        d.leftPadTop != was.leftPadTop || s.rightPadX != before.rightPadX || d.rightPadTop != was.rightPadTop ||
        d.leftPadWidth != was.leftPadWidth || d.rightPadWidth != was.rightPadWidth ||
        d.padWindowHeight != was.padWindowHeight)
        placePads(app, statePlacement(app));
    if (s.menuSize != before.menuSize)
        placeMenuWindow(app);
}

// The layout file a new profile of the program names: a copy of the one in use named after the program, so
// that arranging one game's controls never moves another's. The name in use when there is none, or when the
// copy cannot be made (the log says why).
std::string copyLayoutFor(App& app, const std::string& program)
{
    const std::string name = app.settings().layoutFile;
    if (name.empty())
        return name;
    Platform& p = app.platform;
    const std::string from = layoutFilePath(name);
    std::string bytes;
    if (!p.readFile(from, bytes)) {
        logEvent(app, "layout " + from + " cannot be read, so it was not copied: the profile of " + program +
                          " names it too");
        return name;
    }
    const std::string copy =
        layoutCopyName(program, [&p](const std::string& file) { return p.nameTaken(layoutFilePath(file)); });
    if (copy.empty() || !p.replaceFile(layoutFilePath(copy), bytes)) {
        logEvent(app, "layout " + from + " could not be copied for " + program +
                          (copy.empty() ? ": every name for it in sys/layouts is taken" : "") + ": the profile names " +
                          name + " too");
        return name;
    }
    logEvent(app, "layout " + from + " copied to " + layoutFilePath(copy) + " for " + program);
    return copy;
}

} // namespace

bool japanese(App& app)
{
    return (app.platform.userInterfaceLanguage() & 0x3FF) == win::LangJapanese;
}

bool menuInUse(const App& app)
{
    return app.controls.menuOpen || app.menu.menuWasOpen;
}

void watchProgramInFront(App& app)
{
    app.profiles.foregroundWatched =
        app.platform.watchForeground(app.windows.padWindow(Panel::Left), win::ForegroundChangedMessage);
}

void unwatchProgramInFront(App& app)
{
    if (!app.profiles.foregroundWatched)
        return;
    app.profiles.foregroundWatched = false;
    app.platform.unwatchForeground();
}

void followProgramInFront(App& app)
{
    followProgramInFront(app, app.platform.getForegroundWindow());
}

void followProgramInFront(App& app, WindowHandle front)
{
    Platform& p = app.platform;
    ProfileState& s = app.profiles;
    if (front != 0 && front != s.lastWindowLooked) {
        s.lastWindowLooked = front;
        std::string program;
        if (programOfWindow(app, front, program)) {
            s.lastProgram = program;
            s.lastProgramWindow = front;
            s.wantedPath = profileFor(program, [&p](const std::string& path) { return fileExists(p, path); });
        }
    }
    if (s.wantedPath == s.activePath || menuInUse(app))
        return;
    switchProfile(app, s.wantedPath);
}

void switchProfile(App& app, const std::string& path)
{
    ProfileState& s = app.profiles;
    const std::uint32_t started = app.platform.timeGetTime();
    const Settings before = app.settings();
    const PadGeometry was = layoutOf(app).sizes;
    letGoOfInput(app);
    s.activePath = path;
    s.wantedPath = path;
    readActiveProfile(app);
    placeWhatChanged(app, before, was);
    // The new profile's layout file: its controls' windows made (or let go of), set and placed.
    if (app.windows.panels.size() > FirstFilePanel || layoutOf(app).panels.size() > FirstFilePanel) {
        matchFilePanelWindows(app);
        setFilePanelAlphas(app, GuardAlphaUnseen);
        placeFilePanels(app, statePlacement(app));
    }
    ++s.switches;

    // The surfaces exist once the loop has started; before, they are made at the sizes just read.
    const Settings& now = app.settings();
    const PadGeometry& is = layoutOf(app).sizes;
    if (app.render.composeSurface != 0) {
        if (is.leftPadWidth != was.leftPadWidth || is.rightPadWidth != was.rightPadWidth ||
            is.padWindowHeight != was.padWindowHeight)
            remakePadSurfaces(renderView(app));
        if (now.skinIndex != before.skinIndex)
            loadSkin(renderView(app));
    }
    // The new pads are drawn in the next frame, which runs at once.
    app.loop.fullRedraw = true;
    app.loop.inputArrived = true;
    logEvent(app, "profile " + profileName(s.activePath) + " in use (" + s.activePath + "), switched in " +
                      std::to_string(app.platform.timeGetTime() - started) + " ms");
}

std::string settingsFileToOpen(const App& app)
{
    return windowsPath(app.profiles.activePath);
}

std::vector<PopupMenuItem> trayMenuItems(App& app)
{
    const ProfileState& s = app.profiles;
    const bool ja = japanese(app);
    const std::string program = menuText(s.lastProgram);
    const std::string own = profilePath(s.lastProgram);
    const bool hasProfile = !own.empty() && fileExists(app.platform, own);
    const bool idle = !menuInUse(app);
    const std::string name =
        s.activePath == OptionsPath ? (ja ? "既定" : "default") : menuText(profileName(s.activePath));

    std::vector<PopupMenuItem> items;
    items.push_back({TrayMenuProfile, (ja ? "プロファイル: " : "Profile: ") + name, false});
    items.push_back({0, "", true});
    // Each item has its key letter (after the ampersand), as Windows menus do. Saving for a program whose own
    // profile is in use would copy the file onto itself.
    if (!own.empty() && s.activePath != own)
        items.push_back({TrayMenuSave,
                         ja ? "この設定を " + program + " 用に保存(&S)" : "&Save these settings for " + program, idle});
    if (hasProfile)
        items.push_back({TrayMenuUseDefault,
                         ja ? program + " に既定の設定を使う(&U)" : "&Use the default settings for " + program, idle});
    items.push_back({TrayMenuOpenFile, ja ? "設定ファイルを開く(&O)" : "&Open the settings file", true});
    items.push_back({TrayMenuStartWithWindows, ja ? "Windows と一緒に起動(&W)" : "Start with &Windows",
                     canStartWithWindows(app), !startupShortcuts(app).empty()});
    items.push_back({0, "", true});
    items.push_back({TrayMenuQuit, ja ? "終了(&Q)" : "&Quit", true});
    return items;
}

void openTrayMenu(App& app, WindowHandle owner)
{
    if (app.touch.trayDialogOpen)
        return;
    // No frames run while the menu is open, so nothing may stay held.
    releaseAllBindings(keyOutput(app));
    app.touch.trayDialogOpen = true;
    const int chosen = app.platform.trackPopupMenu(owner, trayMenuItems(app));
    app.touch.trayDialogOpen = false;
    switch (chosen) {
    case TrayMenuSave:
        saveProfileForLastProgram(app);
        break;
    case TrayMenuUseDefault:
        useDefaultForLastProgram(app);
        break;
    case TrayMenuOpenFile:
        openSettingsFile(app);
        break;
    case TrayMenuStartWithWindows:
        toggleStartWithWindows(app);
        break;
    case TrayMenuQuit:
        endOnRequest(app);
        break;
    default:
        break;
    }
}

bool saveProfileForLastProgram(App& app)
{
    Platform& p = app.platform;
    ProfileState& s = app.profiles;
    const std::string target = profilePath(s.lastProgram);
    if (target.empty() || target == s.activePath || menuInUse(app))
        return false;
    p.createFolder(ProfilesFolder);
    const std::string layout = copyLayoutFor(app, s.lastProgram);
    std::string bytes;
    OptionsFile lines;
    bool saved = false;
    // Does the new profile name the copy?
    bool named = false;
    if (p.readFile(s.activePath, bytes)) {
        // The file as it stands, but for the layout file's line when the layout was copied.
        if (layout != app.settings().layoutFile && parseOptionsText(bytes, lines)) {
            nameLayoutFile(lines, app.config, layout);
            bytes = renderOptionsText(lines);
            named = true;
        }
        saved = p.replaceFile(target, bytes);
    } else {
        // No file to copy (the default was never written): the settings in use are written out instead.
        ConfigState copy = app.config;
        copy.settings.layoutFile = layout;
        saved = writeOptionsFile(p, copy, target);
        lines = copy.optionsFile;
        bytes = renderOptionsText(lines);
        named = layout != app.settings().layoutFile;
    }
    if (!saved) {
        logEvent(app, "profile " + target + " could not be written");
        return false;
    }
    logEvent(app, "profile " + target + " saved from " + s.activePath);
    // The new file holds the settings in use: nothing needs reading, and its change on disk is Padly's own.
    s.activePath = target;
    s.wantedPath = target;
    noteOptionsWritten(app.reload, target, bytes);
    if (named) {
        app.config.optionsFile = std::move(lines);
        app.config.settings.layoutFile = layout;
        readLayoutAgain(app);
    }
    return true;
}

bool useDefaultForLastProgram(App& app)
{
    Platform& p = app.platform;
    ProfileState& s = app.profiles;
    const std::string path = profilePath(s.lastProgram);
    if (path.empty() || !fileExists(p, path) || menuInUse(app))
        return false;
    p.createFolder(ProfilesFolder);
    p.createFolder(RemovedProfilesFolder);
    // A name held by anything, a folder or a link included, is not free: the move would fail there.
    const std::string removed =
        removedProfilePath(s.lastProgram, [&p](const std::string& file) { return p.nameTaken(file); });
    if (removed.empty() || !p.renameFile(path, removed)) {
        logEvent(app, "profile " + path + " could not be moved to " + RemovedProfilesFolder +
                          (removed.empty() ? ": every name for it there is taken" : ""));
        tellProfileNotMoved(app, removed.empty());
        return false;
    }
    logEvent(app, "profile " + path + " moved to " + removed);
    if (s.wantedPath == path)
        s.wantedPath = OptionsPath;
    if (s.activePath == path)
        switchProfile(app, OptionsPath);
    return true;
}

} // namespace padly
