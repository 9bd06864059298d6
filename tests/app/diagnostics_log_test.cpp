// The diagnostics log: its lines over a run of the program, its size limit, and a log that cannot be written.
#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "config/options_file.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "program_fixture.h"
#include "support/loop_driver.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace padly {
namespace {

// Cuts only at the line feed, so the carriage return of a CR LF ending stays on each line:
// "a\r\nb\r\n" gives "a\r" and "b\r". The tests rely on this to check the line ending. The final
// line feed adds no empty line, so the result's size is the number of log entries.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Lets a test call logEvent without starting the program first. The members stand in construction
// order: app is built on sim, so sim must be declared before it and outlives it.
struct LogRun {
    test::TempDir dir;
    SimPlatform sim;
    App app{sim};

    LogRun()
    {
        sim.root = dir.path();
        sim.keepActions = false;
        // The log lives in sys, and the links and the pipe that one test plants there do not
        // create missing parent folders themselves.
        std::filesystem::create_directories(dir.path() / "sys");
    }
    // Gives -1 when the size cannot be read, so a missing log differs from an empty one, which
    // gives 0.
    std::int64_t size(const char* path) const
    {
        std::error_code ec;
        const auto n = std::filesystem::file_size(dir.path() / path, ec);
        return ec ? -1 : static_cast<std::int64_t>(n);
    }
};

TEST(DiagnosticsLog, ARunLogsItsStartTheOptionsWarningsItsEventsAndItsEndButNoFrames)
{
    LogRun r;
    // padSize 5 is below its range, and line 13 is no number.
    r.dir.write("sys/options.txt", test::optionsText({{9, "5"}, {13, "many"}}));
    r.sim.screenWidth = 1366;
    r.sim.screenHeight = 768;
    ASSERT_TRUE(startProgram(r.app, win::SwShowNoActivate));
    loopSetup(r.app);
    ASSERT_FALSE(r.app.config.warnings.empty());
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(loopPass(r.app));
    const std::size_t afterPasses = splitLines(r.dir.read(LogPath)).size();
    r.sim.postMessage(r.app.windows.padWindow(Panel::Left), win::MsgWtsSessionChange, win::WtsSessionLock, 0);
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(loopPass(r.app));
    r.sim.postQuitMessage(0);
    for (int passes = 0; loopPass(r.app); ++passes)
        ASSERT_LT(passes, test::MaxPasses) << "the loop does not end on the quit message";
    loopShutdown(r.app);
    endProgram(r.app);

    const std::vector<std::string> lines = splitLines(r.dir.read(LogPath));
    std::vector<std::string> texts;
    const std::regex stamp(R"(^(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}) (.*)\r$)");
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, stamp)) << "a time, a space, the text and CR LF: " << line;
        texts.push_back(m[2]);
    }
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(std::regex_match(texts.front(), std::regex(R"(Padly \d+\.\d+\.\d+ starts: screen 1366 x 768)")))
        << texts.front();
    std::vector<std::string> expected{texts.front()};
    for (const OptionsWarning& w : r.app.config.warnings)
        expected.push_back("options " + warningText(w));
    expected.push_back("session locked: every key and the mouse button let go");
    expected.push_back("Padly ends");
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(afterPasses, 1 + r.app.config.warnings.size()) << "2000 passes of the loop add no line";
    EXPECT_EQ(lines.front().substr(0, 23), "2024-03-01 09:30:00.000") << "the platform's local time";
}

TEST(DiagnosticsLog, LinesCarryThePlatformsLocalTimeAndStayOneLineEach)
{
    LogRun r;
    struct Case {
        std::uint32_t now;
        const char* text;
        const char* line;
    };
    // The times are milliseconds since the simulated start: 3723004 is 1 h 2 min 3.004 s.
    // Thirty-one days come to 2678400000, which fits only an unsigned 32-bit value, hence the
    // suffix, and they cross from March into April. CR and LF each become one space, so
    // "two\r\nlines" ends up with two spaces.
    const Case cases[] = {
        {0, "first", "2024-03-01 09:30:00.000 first\r"},
        {3723004, "an hour later", "2024-03-01 10:32:03.004 an hour later\r"},
        {86400000u + 1, "next day", "2024-03-02 09:30:00.001 next day\r"},
        {86400000u * 31, "two\r\nlines", "2024-04-01 09:30:00.000 two  lines\r"},
    };
    for (const Case& c : cases) {
        r.sim.now = c.now;
        logEvent(r.app, c.text);
    }
    const std::vector<std::string> lines = splitLines(r.dir.read(LogPath));
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], cases[i].line);
}

TEST(DiagnosticsLog, TheLogStaysUnderOneMegabyteAndTheOldOneMovesAside)
{
    struct Case {
        std::int64_t existing; // bytes of the log before the line
        bool oldLogThere;
        bool moved;
    };
    const std::string line = "injection refused";
    // A stamp of 23 characters and a space, the text, then CR LF: 24 + 17 + 2 = 43 bytes for this
    // line.
    const std::int64_t entry = 24 + static_cast<std::int64_t>(line.size()) + 2;
    // The limit itself is still allowed. With 43 bytes free the line brings the log to exactly
    // LogLimitBytes; with 42 free it would end one byte above, so the full log moves aside first.
    const Case cases[] = {
        {0, false, false},
        {LogLimitBytes - entry, false, false}, // exactly fits
        {LogLimitBytes - entry + 1, false, true},
        {LogLimitBytes - entry + 1, true, true}, // an older padly.log.1 is replaced
        {LogLimitBytes + 5000, false, true},     // a log made larger by hand
    };
    for (const Case& c : cases) {
        LogRun r;
        const std::string old(static_cast<std::size_t>(c.existing), 'o');
        // With 0 existing bytes no file is written, so that case also covers a log that logEvent
        // has to create.
        if (c.existing > 0)
            r.dir.write(LogPath, old);
        if (c.oldLogThere)
            r.dir.write(OldLogPath, "older");
        logEvent(r.app, line);
        if (c.moved) {
            EXPECT_EQ(r.dir.read(OldLogPath), old) << c.existing;
            // The line that did not fit is not lost: it becomes the sole entry of the new log.
            EXPECT_EQ(r.size(LogPath), entry) << c.existing;
        } else {
            EXPECT_EQ(r.size(LogPath), c.existing + entry) << c.existing;
            EXPECT_FALSE(r.dir.exists(OldLogPath)) << c.existing;
        }
    }

    // Many lines: neither file ever passes the limit.
    LogRun r;
    const std::string longLine(200, 'x');
    std::int64_t largest = 0;
    int moves = 0;
    std::int64_t previous = 0;
    for (int i = 0; i < 12000; ++i) {
        logEvent(r.app, longLine);
        const std::int64_t now = r.size(LogPath);
        largest = std::max(largest, now);
        // Appending can only make the log grow, so a smaller size than after the previous line
        // means that it moved aside in between.
        moves += now < previous ? 1 : 0;
        previous = now;
    }
    EXPECT_LE(largest, LogLimitBytes);
    EXPECT_LE(r.size(OldLogPath), LogLimitBytes);
    // An entry here is 24 + 200 + 2 = 226 bytes. The log moves only when fewer than that are free,
    // so a margin of 300 holds.
    EXPECT_GT(r.size(OldLogPath), LogLimitBytes - 300) << "the old log was full when it moved";
    EXPECT_EQ(moves, 2) << "12000 lines of 226 bytes fill 1 MB twice";
}

// A folder at the old log's name cannot be replaced by the full log. The size limit must hold all
// the same: the log starts again in place or, where that is refused too, takes no more lines.
TEST(DiagnosticsLog, TheLogStaysNearOneMegabyteWhateverStandsAtTheOldLogsName)
{
    struct Case {
        const char* what;
        bool folderHasFiles;
        bool restartRefused; // the log cannot be made anew either
    };
    const Case cases[] = {
        {"an empty folder", false, false},
        {"a folder holding files", true, false},
        {"a folder, and the log cannot be made anew", false, true},
    };
    const std::string longLine(200, 'x');
    for (const Case& c : cases) {
        LogRun r;
        std::filesystem::create_directories(r.dir.path() / OldLogPath);
        if (c.folderHasFiles)
            r.dir.write(std::string(OldLogPath) + "/kept.txt", "kept");
        // Refuses whole-file writes but not appends, which have their own switch (failAppends).
        // The log therefore still fills up to the limit before the restart fails.
        r.sim.failFileWrites = c.restartRefused;
        std::int64_t largest = 0;
        for (int i = 0; i < 12000; ++i) {
            logEvent(r.app, longLine);
            largest = std::max(largest, r.size(LogPath));
        }
        EXPECT_LE(largest, LogLimitBytes) << c.what;
        EXPECT_GT(largest, LogLimitBytes - 300) << c.what << ": the log was full before it started again";
        EXPECT_TRUE(std::filesystem::is_directory(r.dir.path() / OldLogPath)) << c.what << ": left as it is";
        if (c.folderHasFiles) {
            EXPECT_EQ(r.dir.read(std::string(OldLogPath) + "/kept.txt"), "kept") << c.what;
        }
        const std::vector<std::string> lines = splitLines(r.dir.read(LogPath));
        ASSERT_FALSE(lines.empty()) << c.what;
        if (c.restartRefused) {
            // The x's begin right after the 24 characters of stamp and space, so the last line is
            // an ordinary entry and not a notice about the failed restart.
            EXPECT_EQ(lines.back().find("x"), 24u) << c.what << ": the lines up to the limit stay, then no more";
        } else {
            // The notice is the first entry of the restarted log. The search text runs from the
            // space after the stamp to the carriage return, so nothing may follow the message on
            // its line.
            EXPECT_NE(lines.front().find(" sys/padly.log.1 cannot be replaced: the log starts again here\r"),
                      std::string::npos)
                << c.what << ": " << lines.front();
        }
    }
}

TEST(DiagnosticsLog, TheLogIsNeverWrittenThroughALinkOrIntoAPipe)
{
    struct Case {
        const char* what;
        std::function<void(const test::TempDir&)> plant;
    };
    // The second link dangles: opening it for appending would create created.txt. Opening a pipe
    // for writing normally waits for a reader, so a log that did so would hang here rather than
    // fail.
    const Case cases[] = {
        {"a link to another file",
         [](const test::TempDir& d) { std::filesystem::create_symlink(d.path() / "victim.txt", d.path() / LogPath); }},
        {"a link to a file that does not exist yet",
         [](const test::TempDir& d) { std::filesystem::create_symlink(d.path() / "created.txt", d.path() / LogPath); }},
        {"a pipe that no program reads",
         [](const test::TempDir& d) { ASSERT_EQ(::mkfifo((d.path() / LogPath).c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        LogRun r;
        r.dir.write("victim.txt", "someone else's file\r\n");
        c.plant(r.dir);
        logEvent(r.app, "profile game.exe in use");
        EXPECT_EQ(r.dir.read("victim.txt"), "someone else's file\r\n") << c.what;
        EXPECT_FALSE(r.dir.exists("created.txt")) << c.what;
        // symlink_status looks at the link itself. Following it would reach victim.txt, a regular
        // file, and the check would fail although the link was left alone.
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(r.dir.path() / LogPath)))
            << c.what << ": what stood there stays";
    }
}

TEST(DiagnosticsLog, ALogThatCannotBeWrittenIsNoError)
{
    // (Without a sys folder the program does not start at all: tests/app/sys_folder_test.cpp.)
    struct Case {
        const char* what;
        bool logIsAFolder;
        bool appendsRefused;
    };
    const Case cases[] = {
        {"the log's name is taken by a folder", true, false},
        {"the system refuses the write", false, true},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        SimPlatform sim;
        sim.root = dir.path();
        App app(sim);
        dir.write(OptionsPath, "");
        if (c.logIsAFolder)
            std::filesystem::create_directories(dir.path() / LogPath);
        sim.failAppends = c.appendsRefused;
        // Queued before the program runs, so its loop finds the quit message waiting and
        // runProgram returns.
        sim.postQuitMessage(0);
        EXPECT_EQ(runProgram(app, win::SwShowNoActivate), 0) << c.what;
        EXPECT_TRUE(sim.windows.size() == 4) << c.what << ": the program ran";
        EXPECT_FALSE(sim.trayIconShown) << c.what << ": and ended in order";
        EXPECT_FALSE(dir.exists(OldLogPath)) << c.what;
        // False in both cases: either the folder still holds the name, or the refused append left
        // no file behind.
        EXPECT_EQ(std::filesystem::is_regular_file(dir.path() / LogPath), false) << c.what;
    }
}

// A platform whose touch call fails with an exception, as a fault in a callback would.
class ThrowingSim : public SimPlatform {
public:
    // Throws a standard exception, because the log line is expected to carry its what() text.
    bool getTouchInputInfo(std::intptr_t, std::uint32_t, TouchInput*) override
    {
        throw std::runtime_error("touch table broken");
    }
};

TEST(DiagnosticsLog, ExceptionsCaughtAtCallbacksAreLoggedAFewTimesARun)
{
    test::TempDir dir;
    ThrowingSim sim;
    sim.root = dir.path();
    dir.write(OptionsPath, "");
    App app(sim);
    ASSERT_TRUE(startProgram(app, win::SwShowNoActivate));
    int thrown = 0;
    for (int i = 0; i < 50; ++i) {
        sim.postTouch(app.windows.padWindow(Panel::Left), {TouchInput{100, 100, 1, win::TouchEventDown}});
        try {
            messageStep(app);
        } catch (const std::runtime_error&) {
            ++thrown; // the simulated dispatch passes it on; the real one stops it
        }
    }
    EXPECT_EQ(thrown, 50) << "the exception goes on as before";
    int logged = 0;
    int further = 0;
    for (const std::string& line : splitLines(dir.read(LogPath))) {
        logged += line.find("exception caught at the window procedure: touch table broken") != std::string::npos;
        further += line.find("further exceptions are not logged") != std::string::npos;
    }
    EXPECT_EQ(logged, ExceptionLinesPerRun);
    EXPECT_EQ(further, 1);
}

TEST(DiagnosticsLog, AnExceptionPassingSeveralCallbacksIsLoggedOnce)
{
    // The tray dialog's procedure runs inside the window procedure: the same exception passes both.
    class DialogThrows : public SimPlatform {
    public:
        Point getCursorPos() override
        {
            if (openDialog != 0)
                throw std::runtime_error("no cursor");
            return cursor;
        }
    };
    test::TempDir dir;
    DialogThrows sim;
    sim.root = dir.path();
    dir.write(OptionsPath, "");
    App app(sim);
    ASSERT_TRUE(startProgram(app, win::SwShowNoActivate));
    sim.postMessage(app.windows.padWindow(Panel::Left), win::TrayCallbackMessage, 0, win::MsgLButtonDown);
    EXPECT_THROW(messageStep(app), std::runtime_error);
    int logged = 0;
    for (const std::string& line : splitLines(dir.read(LogPath)))
        logged += line.find("exception caught at the tray dialog: no cursor") != std::string::npos ? 1
                  : line.find("exception caught") != std::string::npos                             ? 100
                                                                                                   : 0;
    EXPECT_EQ(logged, 1);
}

} // namespace
} // namespace padly
