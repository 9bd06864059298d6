#include "sim_script.h"

#include "app/app.h"
#include "app/main_loop.h"
#include "app/menu_session.h"
#include "app/ring_window.h"
#include "app/startup.h"
#include "input/key_chords.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"

#include <charconv>
#include <istream>
#include <limits>
#include <map>
#include <ostream>
#include <sstream>

namespace padly::simtool {

namespace {

bool toNumber(const std::string& word, std::int64_t& value, std::int64_t low, std::int64_t high)
{
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc{} && p == end && value >= low && value <= high;
}

constexpr std::int64_t CoordLimit = 1000000; // screen pixels; times 100 still fits a 32-bit TOUCHINPUT field

struct Shape {
    const char* word;
    Command command;
    int count;              // numbers after the word
    std::int64_t low, high; // range of every number
    bool upDown;            // takes "down" or "up" instead
};

const Shape Shapes[] = {
    {"down", Command::Down, 3, -CoordLimit, CoordLimit, false},
    {"move", Command::Move, 3, -CoordLimit, CoordLimit, false},
    {"up", Command::Up, 3, -CoordLimit, CoordLimit, false},
    {"cursor", Command::Cursor, 2, -CoordLimit, CoordLimit, false},
    {"lbutton", Command::LButton, 0, 0, 0, true},
    {"hook", Command::Hook, 0, 0, 0, true},
    {"frames", Command::Frames, 1, 0, 100000000, false},
    {"wait", Command::Wait, 1, 0, 100000000, false},
    {"focus", Command::Focus, 4, -CoordLimit, CoordLimit, false},
    {"foreground", Command::Foreground, 0, 0, 0, false},
    {"quit", Command::Quit, 0, 0, 0, false},
    {"rest", Command::Rest, 0, 0, 0, false},
};

bool parseLine(const std::vector<std::string>& words, Step& step, std::string& why)
{
    for (const Shape& s : Shapes) {
        if (words[0] != s.word)
            continue;
        step.command = s.command;
        std::size_t first = 1;
        if (s.command == Command::Foreground) {
            // The executable's file name: one word, no folder.
            if (words.size() != 2 || words[1].find_first_of("\\/:") != std::string::npos) {
                why = "foreground takes one program name (an executable's file name)";
                return false;
            }
            step.name = words[1];
            return true;
        }
        if (s.command == Command::Focus) {
            if (words.size() < 2) {
                why = "focus needs a window name and four coordinates";
                return false;
            }
            step.name = words[1];
            first = 2;
        }
        if (s.upDown) {
            if (words.size() != 2 || (words[1] != "down" && words[1] != "up")) {
                why = std::string(s.word) + " takes down or up";
                return false;
            }
            step.down = words[1] == "down";
            return true;
        }
        if (words.size() != first + static_cast<std::size_t>(s.count)) {
            why = std::string(s.word) + " takes " + std::to_string(s.count) + " numbers";
            return false;
        }
        for (std::size_t i = first; i < words.size(); ++i) {
            std::int64_t v = 0;
            std::int64_t low = s.low;
            std::int64_t high = s.high;
            // Touch ids are the platform's unsigned 32-bit identifiers.
            if ((s.command == Command::Down || s.command == Command::Move || s.command == Command::Up) && i == 1) {
                low = 0;
                high = std::numeric_limits<std::uint32_t>::max();
            }
            if (!toNumber(words[i], v, low, high)) {
                why = "bad number '" + words[i] + "'";
                return false;
            }
            step.numbers.push_back(v);
        }
        return true;
    }
    why = "unknown command '" + words[0] + "'";
    return false;
}

} // namespace

bool parseScript(std::istream& in, std::vector<Step>& steps, std::string& error)
{
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // A NUL would cut the line short for whoever reads it as text: the whole line is bad.
        if (text.find('\0') != std::string::npos) {
            error = "line " + std::to_string(number) + ": bad line (a NUL byte)";
            return false;
        }
        auto hash = text.find('#');
        if (hash != std::string::npos)
            text.erase(hash);
        std::istringstream words(text);
        std::vector<std::string> parts;
        for (std::string w; words >> w;)
            parts.push_back(w);
        if (parts.empty())
            continue;
        Step step;
        step.line = number;
        std::string why;
        if (!parseLine(parts, step, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        steps.push_back(step);
    }
    return true;
}

namespace {

struct Session {
    SimPlatform sim;
    App app{sim};
    std::ostream& out;
    bool ended = false;

    explicit Session(std::ostream& o) : out(o) {}

    // The window of the program comes to the front: one window and one process per program name.
    void foreground(const std::string& program)
    {
        auto [it, added] = programIds.try_emplace(program, 1000 + static_cast<std::uint32_t>(programIds.size()));
        (void)added;
        sim.bringProgramToFront(program, Rect{300, 100, 900, 500}, it->second, "C:\\Programs\\" + program);
    }
    std::map<std::string, std::uint32_t> programIds;

    // The loop as the program runs it, resting when nothing waits for a frame.
    bool resting = false;

    // One pass of the loop, announcing each control frame before it runs (after it when the loop rests).
    void pass()
    {
        if (resting) {
            const std::uint64_t before = app.loop.frameCount;
            if (!loopPass(app))
                ended = true;
            for (std::uint64_t n = before; n < app.loop.frameCount; ++n)
                out << "frame " << n + 1 << '\n';
            return;
        }
        if (!messageStep(app)) {
            ended = true;
            return;
        }
        if (frameDue(app)) {
            out << "frame " << app.loop.frameCount + 1 << '\n';
            runControlFrame(app);
        }
        sleepStep(app);
    }
    // A script's lines are a timeline: what the lines before a frames or wait line reported has reached the
    // program before its next control frame. The loop takes one message a pass, so without this a frame
    // could run between two reports of the same moment, and a short touch would land around one frame.
    void takeWaitingMessages()
    {
        while (!ended && !sim.queue.empty())
            if (!messageStep(app))
                ended = true;
    }
    void runFrames(std::int64_t n)
    {
        takeWaitingMessages();
        std::uint64_t target = app.loop.frameCount + static_cast<std::uint64_t>(n);
        sim.maxWaitMs = UINT32_MAX;
        while (!ended && app.loop.frameCount < target && !(resting && app.loop.resting))
            pass();
    }
    void runFor(std::int64_t ms)
    {
        // Elapsed time on the wrapping clock; the loop pauses at least once every 50 passes. The script's next
        // line acts at the end of the wait, so no pause of the loop runs past it.
        takeWaitingMessages();
        std::uint32_t start = sim.now;
        for (;;) {
            std::int64_t elapsed = static_cast<std::uint32_t>(sim.now - start);
            if (ended || elapsed >= ms)
                break;
            sim.maxWaitMs = static_cast<std::uint32_t>(ms - elapsed);
            pass();
        }
        sim.maxWaitMs = UINT32_MAX;
    }
    void touch(std::uint32_t flags, const Step& s)
    {
        TouchInput t;
        t.id = static_cast<std::uint32_t>(s.numbers[0]);
        t.x = static_cast<std::int32_t>(s.numbers[1] * 100);
        t.y = static_cast<std::int32_t>(s.numbers[2] * 100);
        t.flags = flags;
        sim.postTouch(app.windows.padWindow(padly::Panel::Left), {t});
    }
};

} // namespace

int runScript(const std::vector<Step>& steps, const Options& options, std::ostream& out)
{
    Session s(out);
    s.sim.screenWidth = options.screenWidth;
    s.sim.screenHeight = options.screenHeight;
    s.sim.keepActions = false;
    s.sim.onAction = [&out](const std::string& line) { out << line << '\n'; };
    s.sim.nextWindowNames = {"LeftPadWindow", "RightPadWindow", "LeftGuardWindow", "RightGuardWindow"};
    s.sim.windowNamesByExStyle[MenuWindowExStyle] = "MenuWindow";
    s.sim.windowNamesByExStyle[ringWindowExStyle()] = "RingWindow";
    if (!startProgram(s.app, win::SwShowNoActivate))
        return s.app.system.startExitCode;
    loopSetup(s.app);
    bool quitAsked = false;
    for (const Step& step : steps) {
        if (s.ended)
            break;
        switch (step.command) {
        case Command::Down:
            s.touch(win::TouchEventDown, step);
            break;
        case Command::Move:
            s.touch(win::TouchEventMove, step);
            break;
        case Command::Up:
            s.touch(win::TouchEventUp, step);
            break;
        case Command::Cursor:
            s.sim.cursor =
                Point{static_cast<std::int32_t>(step.numbers[0]), static_cast<std::int32_t>(step.numbers[1])};
            break;
        case Command::LButton:
            s.sim.postMessage(s.app.windows.padWindow(padly::Panel::Left),
                              step.down ? win::MsgLButtonDown : win::MsgLButtonUp, 0, 0);
            break;
        case Command::Hook:
            s.sim.physicalLeftButton(step.down);
            break;
        case Command::Frames:
            s.runFrames(step.numbers[0]);
            break;
        case Command::Wait:
            s.runFor(step.numbers[0]);
            break;
        case Command::Focus:
            s.sim.setFocusTarget(step.name, Rect{static_cast<std::int32_t>(step.numbers[0]),
                                                 static_cast<std::int32_t>(step.numbers[1]),
                                                 static_cast<std::int32_t>(step.numbers[2]),
                                                 static_cast<std::int32_t>(step.numbers[3])});
            break;
        case Command::Foreground:
            s.foreground(step.name);
            break;
        case Command::Rest:
            s.resting = true;
            break;
        case Command::Quit:
            s.sim.postQuitMessage(0);
            quitAsked = true;
            break;
        }
        if (step.command == Command::Quit)
            break;
    }
    // The end of the script ends the program as quit does, so no key stays down.
    if (!s.ended && !quitAsked)
        s.sim.postQuitMessage(0);
    while (!s.ended)
        s.pass();
    loopShutdown(s.app);
    releaseAllBindingsBeforeExit(keyOutput(s.app));
    return endProgram(s.app);
}

} // namespace padly::simtool
