// What the program keeps to follow its options file on disk: the file as it last read or wrote it, the
// settings as read (the menu's edits are what differs from them), the folder watches, and a change being
// looked at until the file reads the same twice.
#pragma once

#include "config/config_state.h"
#include "platform/types.h"

#include <cstdint>
#include <string>

namespace padly {

struct ReloadState {
    // The file in use as Padly last read or wrote it: its path, whether it could be read, and its bytes.
    std::string knownPath;
    bool knownRead = false;
    std::string knownBytes;
    // While the settings menu is open a save waits for its close, but when each line of the file was seen to
    // change is noted (a line both a save and the menu changed takes the later change): the lines as last
    // seen on disk (`seenValid` false: as Padly knows them), the stamp they were seen at, and the times.
    bool seenValid = false;
    OptionsFile seenLines;
    FileStamp seenStamp;
    LineTimes savedAt;

    // The watches on the options' folder and on the profiles folder; 0 where the system gave none (the
    // upkeep then looks at the files' stamps instead).
    WatchHandle optionsWatch = 0;
    WatchHandle profilesWatch = 0;
    // The profiles folder was not there when its watch was tried: no profile can be either, and the folder's
    // making is a change in the options' folder, which tries its watch again.
    bool profilesFolderMissing = false;
    // What the upkeep's look at the stamps saw last: the file in use and the file wanted.
    std::string stampedPaths;
    FileStamp activeStamp;
    FileStamp wantedStamp;

    // A change is being looked at: the next look is due at nextLookAt.
    bool lookPending = false;
    std::uint32_t nextLookAt = 0;
    // What the last look read, to be read the same once more before it is used.
    bool haveCandidate = false;
    std::string candidatePath;
    std::string candidateBytes;
    // Looks in a row that found the file there but could not open it, and the file last given up on that way
    // (its own log line must not start the looks again).
    std::int32_t unreadableLooks = 0;
    std::string givenUpPath;
    FileStamp givenUpStamp;
    // The layout file in use: its time and size are looked at by the upkeep (with the layouts' folder watched,
    // only after a change was told), and a change that stayed from one look to the next is read. What the last look saw
    // (its path, and its stamp: size -1 for no file), and a change seen and not read yet.
    std::string layoutPath;
    FileStamp layoutStamp;
    bool layoutChanged = false;
    // The watch on the layouts' folder (0: none, the upkeep looks at the stamp every time) and, with one, a
    // change told in a watched folder since the last look.
    WatchHandle layoutsWatch = 0;
    bool layoutLookDue = true;
    std::uint64_t layoutReloads = 0;
    // Reloads made so far, and menu closes that merged (for tools and tests that watch them).
    std::uint64_t reloads = 0;
    std::uint64_t merges = 0;
};

} // namespace padly
