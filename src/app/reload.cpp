#include "app/reload.h"

#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/options.h"
#include "app/profiles.h"
#include "config/options_file.h"
#include "config/profiles.h"
#include "platform/win_constants.h"

namespace padly {

namespace {

// The folder a file of the options lies in ("sys" for sys/options.txt).
std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool fileExists(Platform& p, const std::string& path)
{
    FileStamp stamp;
    return p.fileStamp(path, stamp);
}

// The file that should be in use now: the profile of the last program in front when it has one (made or
// removed since it came to the front), else the default. Before any program was in front, the file in use.
std::string wantedNow(App& app)
{
    const ProfileState& s = app.profiles;
    if (s.lastProgram.empty())
        return s.activePath;
    Platform& p = app.platform;
    return profileFor(s.lastProgram, [&p](const std::string& path) { return fileExists(p, path); });
}

void watchProfilesFolder(App& app)
{
    ReloadState& r = app.reload;
    if (r.profilesWatch == 0)
        r.profilesWatch =
            app.platform.watchFolder(ProfilesFolder, app.windows.padWindow(Panel::Left), win::FolderChangedMessage);
    r.profilesFolderMissing = r.profilesWatch == 0 && !app.platform.nameTaken(ProfilesFolder);
}

void startLooking(App& app)
{
    ReloadState& r = app.reload;
    if (!r.lookPending)
        r.unreadableLooks = 0;
    r.lookPending = true;
    r.nextLookAt = app.platform.timeGetTime();
}

void stopLooking(ReloadState& r)
{
    r.lookPending = false;
    r.haveCandidate = false;
    r.candidatePath.clear();
    r.candidateBytes.clear();
    r.unreadableLooks = 0;
}

// While the menu is in use a change waits for its close; meanwhile each look notes which lines of the file in
// use changed, and when, so that its close can tell a save made after the menu's change from one before it.
void noteSavedLines(App& app, std::uint32_t now)
{
    ReloadState& r = app.reload;
    Platform& p = app.platform;
    r.nextLookAt = now + SettleMs;
    const std::string& path = app.profiles.activePath;
    FileStamp stamp;
    if (!p.fileStamp(path, stamp) || (r.seenValid && stamp == r.seenStamp))
        return;
    std::string bytes;
    OptionsFile lines;
    if (!p.readFile(path, bytes) || !parseOptionsText(bytes, lines))
        return;
    const OptionsFile& before = r.seenValid ? r.seenLines : app.config.optionsFile;
    for (int line = 0; line < OptionsSlotCount; ++line) {
        const auto n = static_cast<std::size_t>(line);
        if (lines.slots[n] != before.slots[n])
            r.savedAt.note(line, now);
    }
    r.seenLines = std::move(lines);
    r.seenStamp = stamp;
    r.seenValid = true;
}

} // namespace

void noteOptionsRead(ReloadState& r, const std::string& path, bool read, const std::string& bytes)
{
    r.knownPath = path;
    r.knownRead = read;
    r.knownBytes = read ? bytes : std::string();
    r.seenValid = false;
    r.seenLines = OptionsFile{};
    r.savedAt = LineTimes{};
}

void noteOptionsWritten(ReloadState& r, const std::string& path, const std::string& bytes)
{
    noteOptionsRead(r, path, true, bytes);
}

bool stillAsKnown(const ReloadState& r, const std::string& path, const std::string& bytes)
{
    return r.knownPath == path && r.knownRead && r.knownBytes == bytes;
}

void noteLayoutRead(ReloadState& r, Platform& p, const std::string& path)
{
    r.layoutPath = path;
    r.layoutStamp = FileStamp{};
    r.layoutChanged = false;
    if (!path.empty())
        p.fileStamp(path, r.layoutStamp);
}

void checkLayoutStamp(App& app)
{
    ReloadState& r = app.reload;
    if (r.layoutPath.empty() || r.layoutPath != app.config.layoutPath)
        return;
    // Under Wine each look at a file is a walk of its folder: with the folder watched, none while nothing
    // changed.
    if (r.layoutsWatch != 0 && !r.layoutLookDue && !r.layoutChanged)
        return;
    r.layoutLookDue = false;
    FileStamp stamp;
    if (!app.platform.fileStamp(r.layoutPath, stamp))
        stamp = FileStamp{};
    if (stamp != r.layoutStamp) {
        // Perhaps still being written: read once it stays so until the next look.
        r.layoutStamp = stamp;
        r.layoutChanged = true;
        return;
    }
    if (!r.layoutChanged || menuInUse(app))
        return;
    r.layoutChanged = false;
    ++r.layoutReloads;
    logEvent(app, r.layoutPath + " was saved: read again");
    readLayoutAgain(app);
}

void watchSavedFiles(App& app)
{
    ReloadState& r = app.reload;
    r.optionsWatch =
        app.platform.watchFolder(folderOf(OptionsPath), app.windows.padWindow(Panel::Left), win::FolderChangedMessage);
    // The profiles folder may not be there yet: its making is a change in the options' folder, which sets
    // the watch then.
    watchProfilesFolder(app);
    // Without the layouts' folder, the upkeep looks at a layout file named every time.
    r.layoutsWatch =
        app.platform.watchFolder(LayoutsFolder, app.windows.padWindow(Panel::Left), win::FolderChangedMessage);
    r.layoutLookDue = true;
    if (r.optionsWatch == 0)
        logEvent(app, "the system gives no change notifications for " + folderOf(OptionsPath) +
                          ": saved settings are looked for about once a second");
    // What the stamps are now, so that the upkeep's first look finds no change.
    r.stampedPaths.clear();
    checkFileStamps(app);
    stopLooking(r);
}

void unwatchSavedFiles(App& app)
{
    ReloadState& r = app.reload;
    for (WatchHandle* watch : {&r.optionsWatch, &r.profilesWatch, &r.layoutsWatch}) {
        if (*watch != 0)
            app.platform.unwatchFolder(*watch);
        *watch = 0;
    }
}

void savedFilesChanged(App& app)
{
    app.reload.layoutLookDue = true;
    watchProfilesFolder(app);
    startLooking(app);
}

void checkFileStamps(App& app)
{
    ReloadState& r = app.reload;
    checkLayoutStamp(app);
    // With both folders watched, or the options' folder watched and no profiles folder in it, every change
    // is told. (Each look is a few file-system calls, and under Wine a missing name costs a read of its
    // folder.)
    if (r.optionsWatch != 0 && (r.profilesWatch != 0 || r.profilesFolderMissing))
        return;
    Platform& p = app.platform;
    const std::string& active = app.profiles.activePath;
    const std::string wanted = wantedNow(app);
    FileStamp activeStamp;
    FileStamp wantedStamp;
    p.fileStamp(active, activeStamp);
    if (wanted != active)
        p.fileStamp(wanted, wantedStamp);
    const std::string paths = active + "\n" + wanted;
    const bool first = r.stampedPaths.empty();
    if (!first && paths == r.stampedPaths && activeStamp == r.activeStamp && wantedStamp == r.wantedStamp)
        return;
    r.stampedPaths = paths;
    r.activeStamp = activeStamp;
    r.wantedStamp = wantedStamp;
    if (!first)
        startLooking(app);
}

bool lookPending(const App& app)
{
    return app.reload.lookPending;
}

void lookAtSavedFiles(App& app)
{
    ReloadState& r = app.reload;
    if (!r.lookPending)
        return;
    Platform& p = app.platform;
    const std::uint32_t now = p.timeGetTime();
    if (static_cast<std::int32_t>(now - r.nextLookAt) < 0)
        return;
    if (menuInUse(app)) {
        noteSavedLines(app, now);
        return;
    }
    const std::string active = app.profiles.activePath;
    const std::string path = wantedNow(app);
    std::string bytes;
    if (!p.readFile(path, bytes)) {
        if (!fileExists(p, path)) {
            // Nothing there to wait for. A file in use that went keeps the values read from it (as at the
            // start without a file); another file that went is the switch to it, made now.
            stopLooking(r);
            if (path != active)
                switchProfile(app, path);
            return;
        }
        // There but not to be opened yet (an editor holds it while it writes): looked at again in a moment.
        r.haveCandidate = false;
        FileStamp stamp;
        p.fileStamp(path, stamp);
        if (path == r.givenUpPath && stamp == r.givenUpStamp) {
            stopLooking(r);
            return;
        }
        if (++r.unreadableLooks > UnreadableLooksLimit) {
            stopLooking(r);
            r.givenUpPath = path;
            r.givenUpStamp = stamp;
            logEvent(app, path + " changed but cannot be read: the settings in use stay");
            return;
        }
        r.nextLookAt = now + SettleMs;
        return;
    }
    r.unreadableLooks = 0;
    if (path == active && stillAsKnown(r, path, bytes)) {
        // Padly's own write, or a save that changed nothing.
        stopLooking(r);
        return;
    }
    if (!r.haveCandidate || r.candidatePath != path || r.candidateBytes != bytes) {
        // Perhaps still being written: it is used once it reads the same a moment later.
        r.haveCandidate = true;
        r.candidatePath = path;
        r.candidateBytes = std::move(bytes);
        r.nextLookAt = now + SettleMs;
        return;
    }
    stopLooking(r);
    ++r.reloads;
    logEvent(app,
             path == active ? path + " was saved: read again" : path + " applies now to " + app.profiles.lastProgram);
    switchProfile(app, path);
}

} // namespace padly
