// padly_soak [--frames N] [--seed S]: random touches, slides, lifts, mouse presses and option re-reads
// through the simulated platform, broken up by deliberate episodes with the function buttons: a settings
// menu session with a few taps that ends with close or quit, hiding and showing the pads, a mouse-mode
// drag in a focused window that ends by switching the mode off or by moving the focus away, a mouse-mode
// drag while the pads are hidden that ends on the corner bringing them back, and the pads hidden while a
// menu close still waits for its composition to read the options back, and another program coming to the
// front (three of them, two with profiles of their own), with points down and now and then under the open
// menu; a toggle button latched and let go by its next touch, by hiding, by the menu or by a typed key; a turbo
// button held; the pads stepping aside for a real key, a controller or the laptop, and not for injected keys.
// At every frame it checks that a key is down only while a point is on the window of a control that holds
// it, and only while a held row sends that key and a point lies on that row's own control (one frame of lag
// allowed for both); that nothing is held while the menu is open, the pads are hidden or coming back; that
// hidden pads are off the screen but for the HideButton's corner; that no left button stays held outside
// mouse mode or while the pads come back; and at the end of each run of the program that every key-down was
// followed by its key-up. A latched row may hold its key with no point on it, but nothing stays latched while
// the menu is open or the pads are away, and a turbo key is never down longer than its turboFrames. Each
// episode checks that its button did what it is for.
// The options file and the first profile name layout files of their own (sys/layouts/soak.toml and alpha.toml;
// the second profile none), with plain, toggle and turbo buttons, a chord sharing a key with a grid button,
// buttons of layers 1 to 3 and layer buttons of both modes; random touches land on them too, and the files are
// saved anew now and then while the program runs (a version moved, one with a control fewer, one that is no TOML).
// A key down is also right while a held binding of a file control sends it and a point lies on that control with
// its layer on (or it is latched); a held file binding has a point on its control; every key-up finds its key
// down (key rows that share a key keep their own ups). Episodes tap the buttons, latch and let go of a toggle,
// switch layers both ways with fingers down, slide from the grid onto a button, hold a key from the grid and the
// chord at once (it goes up with the last of them), and rewrite the file in use and wait for it to be read.
#include "app/app.h"
#include "app/main_loop.h"
#include "app/menu_session.h"
#include "app/options.h"
#include "app/startup.h"
#include "config/config_state.h"
#include "config/options_file.h"
#include "input/key_chords.h"
#include "layout/layout.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace padly::soak {

namespace {

// The classic layout at the sizes, derived again only when they change.
const Layout& layoutAt(const PadGeometry& sizes)
{
    static Layout layout;
    if (layout.sizes != sizes || layout.controls.empty())
        relayout(layout, sizes);
    return layout;
}

struct Touch {
    std::uint32_t id;
    Point at;
};

struct Seen {
    std::vector<Point> points; // every position a pressing point had since the previous frame
    Rect left, right;          // the pad windows at the frame
    std::int32_t menuOpen = false;
    std::int32_t padsHidden = false;
    std::int32_t mouseMode = false;
    PadState padState = PadState::Normal;
    PadGeometry geometry;                                 // the geometry the frame was evaluated with
    std::array<std::array<std::uint16_t, 3>, 14> sends{}; // the key each row and slot sends a key-down for
    std::int32_t layer = 1;                               // the numbered layer on
    // The layout file's controls at the frame: where each lies on the screen, its layer, and for a key button
    // its binding, the keys its records send and whether it is held or latched.
    struct File {
        Rect box;
        std::int32_t layer = 0;
        int binding = 0; // 0: a layer button
        std::array<std::uint16_t, 3> sends{};
        bool turbo = false;
        bool held = false, latched = false, refused = false;
    };
    static constexpr std::size_t MaxFiles = 24;
    std::array<File, MaxFiles> files{};
    std::size_t fileCount = 0;
};

bool inside(const Rect& r, Point p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A layout file of the soak's, in one of its versions: its text, how many controls the program should find in it,
// and where its "Plain" button should stand on a 1920 x 1080 screen at 96 dpi.
struct LayoutVersion {
    std::string text;
    std::size_t controls = 0;
    Rect plain;
};

// The layouts, moved a little from one version to the next; every fourth leaves a control out (the bindings after
// it take other numbers) and every eighth is no TOML at all (no extra controls until the next one).
// The options file's layout: a plain button, a chord sharing a key with the grid's top middle button (s), a toggle,
// a turbo, buttons of layers 1, 2 and 3 (one and two at the same place, a chord sharing CTRL with the first one, a
// toggle that a layer switch lets go, a turbo), a toggle layer button to layer 2 and a hold one to layer 3.
// Now and then it also has a latching button over the HideButton's place (under, when not empty).
LayoutVersion soakLayout(int version, const Rect& under = Rect{})
{
    const int dx = (version % 5) * 23, dy = (version % 3) * 31;
    LayoutVersion out;
    out.text = "# The soak's layout, version " + std::to_string(version) + "\n";
    if (version % 8 == 7) {
        out.text += "[[control]\nkind = \"button\"\n";
        return out;
    }
    struct Button {
        const char* label;
        const char* kind;
        int x, y;
        const char* more;
    };
    static const Button Buttons[] = {
        {"Plain", "button", 100, 100, "keys = \"e\""},
        {"Chord", "button", 200, 100, "keys = \"CTRL s\""},
        {"Latch", "button", 300, 100, "keys = \"r\"\ntoggle = true"},
        {"Turbo", "button", 400, 100, "keys = \"t\"\nturbo = true"},
        {"One", "button", 500, 100, "keys = \"1\"\nlayer = 1"},
        {"Two", "button", 500, 100, "keys = \"CTRL 2\"\nlayer = 2"},
        {"Stay", "button", 600, 100, "keys = \"g\"\ntoggle = true\nlayer = 2"},
        {"Three", "button", 700, 100, "keys = \"3\"\nturbo = true\nlayer = 3"},
        {"Page", "layer", 100, 200, "to = 2\nmode = \"toggle\""},
        {"Hold", "layer", 200, 200, "to = 3\nmode = \"hold\""},
    };
    for (const Button& b : Buttons) {
        if (version % 4 == 2 && std::string(b.label) == "Turbo")
            continue;
        out.text += "\n[[control]]\nkind = \"" + std::string(b.kind) +
                    "\"\nanchor = \"top-left\"\nx = " + std::to_string(b.x + dx) + "\ny = " + std::to_string(b.y + dy) +
                    "\nwidth = 40\nlabel = \"" + b.label + "\"\n" + b.more + "\n";
        ++out.controls;
    }
    if (under.right > under.left) {
        out.text += "\n[[control]]\nanchor = \"top-left\"\nx = " + std::to_string(under.left) +
                    "\ny = " + std::to_string(under.top) + "\nwidth = " + std::to_string(under.right - under.left) +
                    "\nheight = " + std::to_string(under.bottom - under.top) +
                    "\nlabel = \"Under\"\nkeys = \"u\"\ntoggle = true\n";
        ++out.controls;
    }
    out.plain = Rect{100 + dx, 100 + dy, 140 + dx, 140 + dy};
    return out;
}

// The first profile's own layout, at the top right: a plain button, a chord sharing its key with the profile's
// top left grid button (q), a toggle layer button and a button of layer 2.
LayoutVersion alphaLayout(int version)
{
    const int dx = (version % 5) * 23;
    LayoutVersion out;
    out.text = "# The first profile's layout, version " + std::to_string(version) + "\n";
    if (version % 8 == 7) {
        out.text += "kind = = \"layer\"\n";
        return out;
    }
    out.text += "[[control]]\nanchor = \"top-right\"\nx = " + std::to_string(100 + dx) +
                "\ny = 100\nwidth = 40\nlabel = \"Plain\"\nkeys = \"e\"\n"
                "[[control]]\nanchor = \"top-right\"\nx = " +
                std::to_string(200 + dx) +
                "\ny = 100\nwidth = 40\nlabel = \"Chord\"\nkeys = \"CTRL q\"\n"
                "[[control]]\nkind = \"layer\"\nanchor = \"top-right\"\nx = " +
                std::to_string(300 + dx) +
                "\ny = 100\nwidth = 40\nlabel = \"Page\"\nto = 2\n"
                "[[control]]\nanchor = \"top-right\"\nx = " +
                std::to_string(400 + dx) + "\ny = 100\nwidth = 40\nlabel = \"Two\"\nkeys = \"2\"\nlayer = 2\n";
    out.controls = 4;
    out.plain = Rect{1920 - 140 - dx, 100, 1920 - 100 - dx, 140};
    return out;
}

LayoutVersion layoutVersion(const std::string& path, int version, const Rect& under = Rect{})
{
    return path.find("alpha") != std::string::npos ? alphaLayout(version) : soakLayout(version, under);
}
constexpr const char* SoakLayoutPath = "sys/layouts/soak.toml";
constexpr const char* AlphaLayoutPath = "sys/layouts/alpha.toml";

class Soak {
public:
    Soak(std::filesystem::path dir, std::uint32_t seed) : dir_(std::move(dir)), random_(seed) {}

    // Returns the number of faults found.
    long run(std::uint64_t frames)
    {
        keepLayouts();
        start();
        std::uint64_t nextEpisode = framesDone_ + static_cast<std::uint64_t>(uniform(300, 3000));
        while (framesDone_ < frames && faults_ < 20) {
            if (framesDone_ >= nextEpisode) {
                episode();
                // The loop takes one message a pass and passes two a frame: what an episode left waiting is
                // taken before the random steps go on, so the driver's picture of the fingers is the program's.
                drain();
                nextEpisode = framesDone_ + static_cast<std::uint64_t>(uniform(300, 3000));
            } else {
                // With inputMode 2 a frame pauses 2 ms for each pressed row, and fewer passes (one message each)
                // fit between frames: new steps wait until the program has taken what is waiting.
                if (sim_->queue.empty())
                    act();
                runUntilFrame();
            }
            if (ended_) {
                finishProgram();
                start();
            }
        }
        sim_->postQuitMessage(0);
        for (int passes = 0; !ended_; ++passes) {
            if (passes >= MaxPassesWithoutFrame)
                giveUp("the loop did not end on the quit message");
            else
                pass();
        }
        finishProgram();
        std::printf("%llu frames, %llu programs, %llu key-downs, %llu menu sessions (%llu taps), %llu hide and show, "
                    "%llu mouse-mode drags, %llu drags onto the hidden corner, %llu hides with a close pending, "
                    "%llu programs in front (%llu profile switches), %llu toggles, %llu turbo holds, %llu pads "
                    "stepping aside, %llu layouts put back; %llu key-downs of layout file controls' keys, %llu "
                    "file button taps, %llu file toggles, %llu layer toggles, %llu layer holds, %llu slides onto a "
                    "file button, %llu keys shared with the grid, %llu hides over a file button, %llu layout rewrites "
                    "(%llu read by the program); %ld faults\n",
                    static_cast<unsigned long long>(framesDone_), static_cast<unsigned long long>(programs_),
                    static_cast<unsigned long long>(keyDowns_), static_cast<unsigned long long>(menuSessions_),
                    static_cast<unsigned long long>(menuTaps_), static_cast<unsigned long long>(hideEpisodes_),
                    static_cast<unsigned long long>(drags_), static_cast<unsigned long long>(hiddenDrags_),
                    static_cast<unsigned long long>(pendingCloseHides_),
                    static_cast<unsigned long long>(foregroundChanges_), static_cast<unsigned long long>(switches_),
                    static_cast<unsigned long long>(toggles_), static_cast<unsigned long long>(turboHolds_),
                    static_cast<unsigned long long>(autoHides_), static_cast<unsigned long long>(layoutResets_),
                    static_cast<unsigned long long>(fileKeyDowns_), static_cast<unsigned long long>(fileTaps_),
                    static_cast<unsigned long long>(fileToggles_), static_cast<unsigned long long>(layerToggles_),
                    static_cast<unsigned long long>(layerHolds_), static_cast<unsigned long long>(fileSlides_),
                    static_cast<unsigned long long>(sharedKeys_), static_cast<unsigned long long>(underHides_),
                    static_cast<unsigned long long>(layoutRewrites_), static_cast<unsigned long long>(layoutReads_),
                    faults_);
        return faults_;
    }

private:
    std::filesystem::path dir_;
    std::mt19937 random_;
    std::unique_ptr<SimPlatform> sim_;
    std::unique_ptr<App> app_;
    std::vector<Touch> touches_;
    std::uint32_t nextId_ = 1;
    bool mouseDown_ = false; // the driver's left button, by window message or by the hook
    bool ended_ = false;
    static constexpr int MaxPassesWithoutFrame = 200000;
    static constexpr int MaxFramesToDrain = 10000;
    // In percent, each step with the menu open and no point down.
    static constexpr int CloseChance = 3;
    // In percent: a random point near a pad while the menu is open (85 otherwise).
    static constexpr int MenuOpenPadChance = 25;
    // In percent: a random point on or near a layout file's control (each press and release of one draws its
    // window anew, with its label).
    static constexpr int FileControlChance = 6;
    int passesSinceFrame_ = 0;
    Seen current_, previous_;
    std::uint64_t framesDone_ = 0, programs_ = 0, keyDowns_ = 0;
    // Frames in a row with no finger down in the program and no button of the user's down.
    int framesWithNothingDown_ = 0;
    // The episode that ran last (or runs now), named in a fault.
    const char* lastEpisode_ = "none";
    std::uint64_t menuSessions_ = 0, menuTaps_ = 0, hideEpisodes_ = 0, drags_ = 0;
    std::uint64_t hiddenDrags_ = 0, pendingCloseHides_ = 0, foregroundChanges_ = 0, switches_ = 0;
    std::uint64_t toggles_ = 0, turboHolds_ = 0, autoHides_ = 0;
    // Frames in a row each key has been down (for the turbo rows' keys), and the key-downs of one key counted.
    std::array<int, 256> downFrames_{};
    std::array<bool, 256> upThisFrame_{};
    std::array<bool, 256> afterRefusal_{};
    std::uint16_t countedKey_ = 0;
    int countedDowns_ = 0;
    // Each key as the key records sent so far leave it: a key-up finds its key down.
    std::array<bool, 256> sentDown_{};
    // The keys the layout file's bindings send, in the last frame checked or the one before.
    std::array<bool, 256> fileKeys_{};
    // The system's refusals seen so far in this run of the program, and the frame that saw the last.
    std::uint32_t refusalsSeen_ = 0;
    std::uint64_t lastRefusalFrame_ = 0;
    bool refusedLately() const { return refusalsSeen_ != 0 && framesDone_ - lastRefusalFrame_ < 400; }
    // The layout files' version on disk, the rewrites made, and the reads of a rewritten file the program made.
    int layoutVersion_ = 0;
    // Where the soak's layout puts its button over the HideButton (none while empty).
    Rect underHide_{};
    std::uint64_t underHides_ = 0;
    std::uint64_t layoutRewrites_ = 0, layoutReads_ = 0;
    std::uint64_t fileTaps_ = 0, fileToggles_ = 0, layerToggles_ = 0, layerHolds_ = 0, fileSlides_ = 0;
    std::uint64_t sharedKeys_ = 0, fileKeyDowns_ = 0;
    long faults_ = 0;

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return uniform(1, 100) <= percent; }

    void start()
    {
        sim_ = std::make_unique<SimPlatform>();
        sim_->root = dir_;
        sim_->keepActions = false;
        sim_->nextWindowNames = {"LeftPadWindow", "RightPadWindow", "LeftGuardWindow", "RightGuardWindow"};
        sim_->windowNamesByExStyle[MenuWindowExStyle] = "MenuWindow";
        app_ = std::make_unique<App>(*sim_);
        touches_.clear();
        mouseDown_ = false;
        ended_ = false;
        passesSinceFrame_ = 0;
        ++programs_;
        if (!startProgram(*app_, win::SwShowNoActivate))
            fault("the program did not start");
        loopSetup(*app_);
        previous_ = current_ = Seen{};
        downFrames_.fill(0);
        afterRefusal_.fill(false);
        sentDown_.fill(false);
        fileKeys_.fill(false);
        refusalsSeen_ = 0;
        if (!app_->config.layoutPath.empty() && app_->config.layout.controls.empty() && layoutVersion_ % 8 != 7)
            fault("the layout file " + app_->config.layoutPath + " gave no controls");
    }

    void finishProgram()
    {
        layoutReads_ += app_->reload.layoutReloads;
        loopShutdown(*app_);
        endProgram(*app_);
        for (int vk = 0; vk < 256; ++vk)
            if (sim_->keyDown[static_cast<std::size_t>(vk)])
                fault("key " + std::to_string(vk) + " is still down after the program ended");
        if (sim_->leftButtonDown)
            fault("the left button is still down after the program ended");
    }

    void fault(const std::string& what)
    {
        ++faults_;
        std::fprintf(stderr, "frame %llu: %s\n", static_cast<unsigned long long>(framesDone_), what.c_str());
        // The controls' state at the fault, to tell a wrong rule from a wrong expectation.
        const ControlState& c = app_->controls;
        std::fprintf(stderr,
                     "  state %d, menu %d, hidden %d, mouse mode %d, armed %d, touch recent %d, idle frames %d, "
                     "latches %d%d%d, tap timer %d, profile %s (%llu switches), last episode %s\n",
                     stateNumber(c.padState), c.menuOpen, c.padsHidden, c.mouseMode, c.buttonsArmed, c.touchRecent,
                     c.idleFrames, c.menuButtonLatch, c.hideButtonLatch, c.mouseModeLatch, c.tapTimerRunning,
                     app_->profiles.activePath.c_str(), static_cast<unsigned long long>(app_->profiles.switches),
                     lastEpisode_);
        // Where the windows stand and where each point landed: the pads may be dragged anywhere while the menu
        // is open.
        auto rect = [](const Rect& r) {
            return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
                   std::to_string(r.bottom);
        };
        std::string points;
        for (int i = 0; i <= MouseSlot; ++i) {
            const TouchSlot& t = app_->touch.touchSlots[static_cast<std::size_t>(i)];
            points += " " + std::to_string(t.x) + "," + std::to_string(t.y) + (t.down ? "v" : "^") + "/" +
                      std::to_string(static_cast<int>(c.landings[static_cast<std::size_t>(i)].on));
        }
        std::fprintf(stderr, "  left pad %s, right pad %s, menu %s, pad size %d, points%s\n",
                     rect(sim_->windows[app_->windows.padWindow(Panel::Left)].rect).c_str(),
                     rect(sim_->windows[app_->windows.padWindow(Panel::Right)].rect).c_str(),
                     app_->windows.menuWindow != 0 ? rect(sim_->windows[app_->windows.menuWindow].rect).c_str()
                                                   : "closed",
                     app_->settings().padSize, points.c_str());
        std::fprintf(stderr, "  layer %d, layout %s (version %d)%s\n", c.layer, app_->config.layoutPath.c_str(),
                     layoutVersion_, heldRows().c_str());
    }

    Point randomPoint()
    {
        if (previous_.fileCount > 0 && chance(app_->controls.menuOpen ? 2 : FileControlChance)) {
            const Rect& f =
                previous_.files[static_cast<std::size_t>(uniform(0, static_cast<int>(previous_.fileCount) - 1))].box;
            return Point{uniform(f.left - 6, f.right + 5), uniform(f.top - 6, f.bottom + 5)};
        }
        const Rect& pad = chance(50) ? sim_->windows[app_->windows.padWindow(Panel::Left)].rect
                                     : sim_->windows[app_->windows.padWindow(Panel::Right)].rect;
        // With the menu open a finger that lands on a pad drags it and a second one pinches it, and each step of
        // a pinch draws the pads anew: the random fingers go there less often then.
        if (chance(app_->controls.menuOpen ? MenuOpenPadChance : 85) && pad.right > pad.left && pad.bottom > pad.top)
            return Point{uniform(pad.left - 10, pad.right + 9), uniform(pad.top - 10, pad.bottom + 9)};
        return Point{uniform(0, sim_->screenWidth - 1), uniform(0, sim_->screenHeight - 1)};
    }

    void report(const Touch& t, std::uint32_t flags)
    {
        sim_->postTouch(app_->windows.padWindow(Panel::Left), {TouchInput{t.at.x * 100, t.at.y * 100, t.id, flags}});
        // A lifted finger is down for the program until it takes the report.
        if (flags & win::TouchEventUp)
            current_.points.push_back(t.at);
    }

    void act()
    {
        // A player arranges the pads with the menu open for a while, then closes it: a lone finger on the close
        // cell (in touch slot 0, where a tap is taken). Random fingers would otherwise keep dragging and pinching
        // the pads until the next episode.
        if (app_->controls.menuOpen && touches_.empty() && !mouseDown_ && chance(CloseChance)) {
            Touch t{static_cast<std::uint32_t>(app_->touch.touchSlots[0].id), menuCell(11, 0)};
            touches_.push_back(t);
            report(t, win::TouchEventDown);
            current_.points.push_back(t.at);
            return;
        }
        int actions = uniform(0, 2);
        for (int i = 0; i < actions; ++i) {
            int kind = uniform(1, 100);
            if (kind <= 25 && touches_.size() < 5) { // a finger lands (at most five: all are evaluated)
                Touch t{nextId_++ % 50, randomPoint()};
                touches_.push_back(t);
                report(t, win::TouchEventDown);
                current_.points.push_back(t.at);
            } else if (kind <= 60 && !touches_.empty()) { // a slide, short or long
                Touch& t = touches_[static_cast<std::size_t>(uniform(0, static_cast<int>(touches_.size()) - 1))];
                t.at = chance(70) ? Point{t.at.x + uniform(-15, 15), t.at.y + uniform(-15, 15)} : randomPoint();
                report(t, win::TouchEventMove);
                current_.points.push_back(t.at);
            } else if (kind <= 85 && !touches_.empty()) { // a lift
                std::size_t which = static_cast<std::size_t>(uniform(0, static_cast<int>(touches_.size()) - 1));
                report(touches_[which], win::TouchEventUp);
                touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(which));
            } else if (kind <= 92) { // the mouse, by window message or as the hook sees it
                if (!mouseDown_)
                    sim_->cursor = randomPoint();
                mouseDown_ = !mouseDown_;
                if (chance(50))
                    sim_->postMessage(app_->windows.padWindow(Panel::Left),
                                      mouseDown_ ? win::MsgLButtonDown : win::MsgLButtonUp, 0, 0);
                else
                    sim_->physicalLeftButton(mouseDown_);
                current_.points.push_back(sim_->cursor);
            } else if (kind <= 93) { // the options read again, as when the menu closes
                readOptions(*app_);
            } else if (kind == 94 && chance(2)) { // the user logs off with fingers on the pads: the program ends
                sim_->postQuitMessage(0);
            } else if (kind == 95 && chance(2)) { // the layout files saved anew, with fingers anywhere
                writeLayouts();
            }
        }
    }

    void pass()
    {
        if (!messageStep(*app_)) {
            ended_ = true;
            return;
        }
        if (frameDue(*app_)) {
            runControlFrame(*app_);
            passesSinceFrame_ = 0;
            check();
        } else {
            stallCheck();
        }
        sleepStep(*app_);
    }

    // The loop pauses at least once in every 50 passes and a frame is due at the latest every 1000 ms: a loop
    // that runs this many passes without a frame lets no time pass, or posts to itself without end. The run
    // ends with a fault instead of hanging.
    void stallCheck()
    {
        if (++passesSinceFrame_ < MaxPassesWithoutFrame)
            return;
        giveUp("the loop ran " + std::to_string(MaxPassesWithoutFrame) + " passes without a control frame");
    }

    void runUntilFrame()
    {
        std::uint64_t before = app_->loop.frameCount;
        while (!ended_ && app_->loop.frameCount == before)
            pass();
    }

    // --- Deliberate episodes with the function buttons ---

    void frames(int n)
    {
        for (int i = 0; i < n && !ended_; ++i)
            runUntilFrame();
    }

    // Runs frames until the program has taken every report waiting for it.
    void drain()
    {
        for (int frames = 0; !ended_ && !sim_->queue.empty(); ++frames) {
            if (frames >= MaxFramesToDrain)
                return giveUp("the message queue is not empty after " + std::to_string(frames) + " frames");
            runUntilFrame();
        }
    }

    // Passes until the program has taken every message waiting for it, without waiting for a frame.
    void takeWaiting()
    {
        for (int passes = 0; !ended_ && !sim_->queue.empty(); ++passes) {
            if (passes >= MaxPassesWithoutFrame)
                return giveUp("the message queue is not empty after " + std::to_string(passes) + " passes");
            pass();
        }
    }

    // A wait that would never end: the run ends with a fault instead of hanging.
    void giveUp(const std::string& what)
    {
        fault(what);
        ended_ = true;
    }

    // Lets go of every finger and of the mouse button, then waits out the idle rule that arms the buttons.
    void calmDown()
    {
        for (const Touch& t : touches_)
            report(t, win::TouchEventUp);
        touches_.clear();
        // Both ways: a press may have gone down by one and up by the other.
        sim_->postMessage(app_->windows.padWindow(Panel::Left), win::MsgLButtonUp, 0, 0);
        sim_->physicalLeftButton(false);
        mouseDown_ = false;
        drain();
        frames(12);
    }

    // One finger, in touch slot 0 (a lifted slot keeps its id, and that id gets the slot back), down for
    // `hold` frames and lifted.
    void tap(Point at, int hold)
    {
        Touch t{static_cast<std::uint32_t>(app_->touch.touchSlots[0].id), at};
        touches_.push_back(t);
        report(t, win::TouchEventDown);
        current_.points.push_back(at);
        frames(hold);
        drain();
        if (ended_)
            return;
        report(t, win::TouchEventUp);
        touches_.clear();
        frames(1);
        drain();
    }

    // The middle of an area of a pad window, in screen pixels.
    static Point middle(const Rect& window, const Area& a)
    {
        return Point{window.left + (a.x0 + a.x1) / 2, window.top + (a.y0 + a.y1) / 2};
    }

    Rect leftPad() { return sim_->windows[app_->windows.padWindow(Panel::Left)].rect; }
    Rect rightPad() { return sim_->windows[app_->windows.padWindow(Panel::Right)].rect; }

    // A button tap acts for sure only where no control of the other pad lies over it.
    bool clearOf(const Rect& otherPad, Point p) const { return !inside(otherPad, p); }

    void episode()
    {
        calmDown();
        // Random touches may have left the menu open or the pads hidden: the menu's close cell (once its tap
        // timer has run out) or the HideButton's corner brings the pads back first.
        if (!ended_ && app_->controls.padState == PadState::Menu) {
            frames(60);
            tap(menuCell(11, 0), 1);
            calmDown();
        }
        if (!ended_ && app_->controls.padState == PadState::Hidden) {
            tap(middle(rightPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::Hide)), 1);
            calmDown();
        }
        if (ended_)
            return;
        waitForLayoutRead(false);
        if (ended_)
            return;
        restoreLayout();
        if (ended_)
            return;
        if (app_->controls.padState != PadState::Normal) {
            fault("the pads are not back to normal after every finger lifted (state " +
                  std::to_string(stateNumber(app_->controls.padState)) + ")");
            return;
        }
        using Episode = void (Soak::*)();
        struct Named {
            const char* name;
            Episode run;
        };
        auto run = [this](const Named& e) {
            lastEpisode_ = e.name;
            (this->*e.run)();
        };
        if (chance(25))
            return run({"awayWithPointsDown", &Soak::awayWithPointsDown});
        if (chance(25))
            return run({"refusedInjection", &Soak::refusedInjection});
        if (chance(20))
            return run({"programToFront", &Soak::programToFront});
        if (chance(30))
            return run({"fileEpisode", &Soak::fileEpisode});
        // One entry per episode; each starts from the pads at rest, every finger lifted and the buttons armed.
        static const Named Episodes[] = {
            {"menuSession", &Soak::menuSession},
            {"hideAndShow", &Soak::hideAndShow},
            {"mouseDrag", &Soak::mouseDrag},
            {"hiddenMouseDrag", &Soak::hiddenMouseDrag},
            {"hideWhileCloseIsPending", &Soak::hideWhileCloseIsPending},
            {"toggleLatch", &Soak::toggleLatch},
            {"turboHold", &Soak::turboHold},
            {"stepAside", &Soak::stepAside},
        };
        run(Episodes[uniform(0, static_cast<int>(std::size(Episodes)) - 1)]);
    }

    // The lines of the layout: pad size, the left pad's offset and lift, the right pad's offset and lift.
    static constexpr std::array<std::size_t, 5> LayoutLines{9, 19, 21, 23, 25};
    struct Layout {
        std::string path;
        std::array<std::string, 5> lines;
        std::int32_t padSize = 0;
    };
    std::vector<Layout> layouts_;
    std::uint64_t layoutResets_ = 0;

    static std::vector<std::string> linesOf(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    void keepLayouts()
    {
        for (const char* path : {OptionsPath, "sys/profiles/alpha.exe.txt", "sys/profiles/beta.exe.txt"}) {
            const std::vector<std::string> lines = linesOf(dir_ / path);
            Layout l{path, {}, 0};
            for (std::size_t i = 0; i < LayoutLines.size(); ++i)
                if (LayoutLines[i] < lines.size())
                    l.lines[i] = lines[LayoutLines[i]];
            l.padSize = std::atoi(l.lines[0].c_str());
            layouts_.push_back(l);
        }
    }

    // Random touches with the menu open drag and pinch the pads anywhere, and each close of the menu keeps
    // that in the file in use: left alone, the pads drift to the limits of the screen and over each other for
    // the rest of the run. Once they overlap, or their size is less than half or more than twice the shipped
    // one, the files get their first layout back (as a player would put it back) and are read again.
    void restoreLayout()
    {
        waitForPendingClose();
        if (ended_ || app_->controls.menuOpen)
            return;
        const Rect l = leftPad(), r = rightPad();
        const bool overlap = l.left < r.right && r.left < l.right && l.top < r.bottom && r.top < l.bottom;
        const std::int32_t size = app_->settings().padSize;
        bool drifted = overlap;
        for (const Layout& k : layouts_)
            if (k.path == app_->profiles.activePath)
                drifted = drifted || size * 2 < k.padSize || size > k.padSize * 2;
        // The menu drags and pinches the layout file's controls too, and its close writes them into the file: once
        // one is pinched to more than three times its size or less than half of it, or lies over a pad, the soak's
        // own layout is saved again (read with the options below).
        bool filesDrifted = false;
        for (const Control& c : fileControls(false)) {
            const Rect box = fileBox(c);
            const int w = box.right - box.left, h = box.bottom - box.top;
            const bool onPad = (box.left < l.right && l.left < box.right && box.top < l.bottom && l.top < box.bottom) ||
                               (box.left < r.right && r.left < box.right && box.top < r.bottom && r.top < box.bottom);
            filesDrifted = filesDrifted || w > 120 || h > 120 || w < 20 || h < 20 || onPad;
        }
        if ((!drifted && !filesDrifted) || app_->controls.padState != PadState::Normal)
            return;
        if (filesDrifted)
            writeLayouts();
        for (const Layout& k : layouts_) {
            if (!drifted)
                break;
            std::vector<std::string> lines = linesOf(dir_ / k.path);
            for (std::size_t i = 0; i < LayoutLines.size(); ++i)
                if (LayoutLines[i] < lines.size())
                    lines[LayoutLines[i]] = k.lines[i];
            std::ofstream out(dir_ / k.path, std::ios::binary | std::ios::trunc);
            for (const std::string& line : lines)
                out << line << "\n";
        }
        readOptions(*app_);
        ++layoutResets_;
        frames(2);
    }

    Point menuCell(int column, int row)
    {
        double cell = app_->settings().menuScale * 50.0;
        return Point{app_->windows.menuX + static_cast<std::int32_t>((column + 0.5) * cell),
                     app_->windows.menuY + static_cast<std::int32_t>((row + 0.5) * cell)};
    }

    // A lone tap on the MenuButton; true when the menu is open after it. A tap that lands clear of every other
    // control must open it.
    bool openMenu()
    {
        Point button = middle(leftPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::Menu));
        bool sure = clearOf(rightPad(), button);
        tap(button, 1);
        if (ended_)
            return false;
        if (!app_->controls.menuOpen) {
            if (sure)
                fault("a lone tap on the armed MenuButton did not open the menu");
            return false;
        }
        return true;
    }

    void menuSession()
    {
        if (!openMenu())
            return;
        ++menuSessions_;
        frames(2);
        // Step cells of every value row, key cells of every key row, the skin cell and the inputMode cell.
        static const int Cells[][2] = {{4, 0}, {2, 1}, {5, 1}, {7, 1},  {10, 1}, {12, 1}, {1, 2},  {3, 2},
                                       {4, 2}, {6, 2}, {7, 2}, {9, 2},  {10, 2}, {12, 2}, {1, 3},  {3, 3},
                                       {4, 3}, {6, 3}, {7, 3}, {9, 3},  {10, 3}, {12, 3}, {1, 4},  {4, 5},
                                       {5, 6}, {8, 7}, {9, 8}, {12, 9}, {1, 10}, {4, 11}, {8, 12}, {7, 0}};
        int taps = uniform(1, 6);
        for (int i = 0; i < taps && !ended_ && app_->controls.menuOpen; ++i) {
            const int* c = Cells[uniform(0, static_cast<int>(std::size(Cells)) - 1)];
            std::uint32_t at = sim_->now;
            tap(menuCell(c[0], c[1]), 1);
            ++menuTaps_;
            // The menu takes one tap per 100 ms.
            while (!ended_ && static_cast<std::int32_t>(sim_->now - at) <= 110)
                frames(1);
        }
        if (ended_ || !app_->controls.menuOpen)
            return;
        bool quit = chance(20);
        tap(menuCell(quit ? 12 : 11, 0), 1);
        if (!quit && !ended_ && app_->controls.menuOpen)
            fault("the close cell did not close the menu");
        if (quit)
            frames(1); // the quit message ends the program at the next pass
    }

    void hideAndShow()
    {
        Point corner = middle(rightPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::Hide));
        bool sure = clearOf(leftPad(), corner);
        // Held for a few frames: the latch makes it act once.
        tap(corner, uniform(1, 4));
        if (ended_)
            return;
        if (app_->controls.padState != PadState::Hidden || !app_->controls.padsHidden) {
            if (sure)
                fault("a tap on the armed HideButton did not hide the pads (state " +
                      std::to_string(stateNumber(app_->controls.padState)) + ", armed " +
                      std::to_string(app_->controls.buttonsArmed) + ")");
            return;
        }
        ++hideEpisodes_;
        // Touches where the pads stood press nothing while they are away.
        for (int i = 0; i < uniform(0, 3); ++i) {
            Point at = randomPoint();
            if (inside(rightPad(), at))
                continue; // the corner left on the screen would bring them back
            Touch t{nextId_++ % 50, at};
            touches_.push_back(t);
            report(t, win::TouchEventDown);
            current_.points.push_back(t.at);
            frames(uniform(1, 3));
        }
        calmDown();
        if (ended_)
            return;
        // The corner left on the screen brings them back; the finger that did it slides over a grid button
        // and presses nothing until it lifts.
        Touch t{static_cast<std::uint32_t>(app_->touch.touchSlots[0].id),
                middle(rightPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::Hide))};
        touches_.push_back(t);
        report(t, win::TouchEventDown);
        current_.points.push_back(t.at);
        frames(1);
        drain();
        if (ended_)
            return;
        if (app_->controls.padsHidden || app_->controls.padState != PadState::Revealing) {
            fault("a tap on the HideButton's corner did not bring the pads back");
            return;
        }
        touches_.back().at = middle(rightPad(), keyButtonBox(layoutAt(layoutOf(*app_).sizes), uniform(6, 11)));
        report(touches_.back(), win::TouchEventMove);
        current_.points.push_back(touches_.back().at);
        frames(3);
        report(touches_.back(), win::TouchEventUp);
        touches_.clear();
        frames(2);
        drain();
        if (!ended_ && app_->controls.padState != PadState::Normal)
            fault("the pads did not come back to normal once every finger lifted");
    }

    // A point of the window x, y, w, h on neither pad.
    bool offThePads(int x, int y, int w, int h, Point& at)
    {
        for (int i = 0; i < 20; ++i) {
            at = Point{uniform(x, x + w - 1), uniform(y, y + h - 1)};
            if (!inside(leftPad(), at) && !inside(rightPad(), at) && !onAnyFileControl(at))
                return true;
        }
        return false;
    }

    // A focused window in a random place, and mouse mode switched on by the MouseModeButton; false when it
    // is not on (the program ended, or the button lay under the other pad).
    bool mouseModeOnIn(Rect& game)
    {
        int w = uniform(100, 900), h = uniform(100, 600);
        int x = uniform(0, sim_->screenWidth - w), y = uniform(0, sim_->screenHeight - h);
        game = Rect{x, y, x + w, y + h};
        sim_->setFocusTarget("Game", game);
        frames(2); // a mode left on from before ends here: the focus moved
        Point button = middle(leftPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::MouseMode));
        bool sure = clearOf(rightPad(), button);
        for (int attempt = 0; attempt < 2 && !app_->controls.mouseMode && !ended_; ++attempt) {
            if (attempt > 0)
                calmDown();
            tap(button, 1);
        }
        if (ended_)
            return false;
        if (!app_->controls.mouseMode) {
            if (sure)
                fault("taps on the armed MouseModeButton did not switch mouse mode on");
            return false;
        }
        // Where the right pad lies over the button, its HideButton may have taken the same tap: the episodes
        // want the pads in place (the chooser brings them back first next time).
        return app_->controls.padState == PadState::Normal;
    }

    void mouseDrag()
    {
        // The drag happens in the focused window, away from both pads.
        Rect game;
        if (!mouseModeOnIn(game))
            return;
        const int x = game.left, y = game.top, w = game.right - game.left, h = game.bottom - game.top;
        Point button = middle(leftPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::MouseMode));
        bool sure = clearOf(rightPad(), button);
        // A tap that switched it on took the focus rectangle from "Game"; a mode left on from before kept an
        // older rectangle, so the drag is sure to be held only in the first case.
        Point at{};
        if (!offThePads(x, y, w, h, at))
            return;
        ++drags_;
        sim_->cursor = at;
        sim_->physicalLeftButton(true);
        mouseDown_ = true;
        current_.points.push_back(at);
        frames(2);
        if (ended_)
            return;
        if (!sim_->leftButtonDown && app_->controls.focusRect.left == x && app_->controls.focusRect.top == y)
            fault("a drag in the focused window away from the pads did not hold the left button");
        // The drag moves about the window, never over a pad (the held button there would be a press on it).
        for (int i = 0; i < uniform(1, 5) && !ended_; ++i) {
            if (offThePads(x, y, w, h, at))
                sim_->cursor = at;
            current_.points.push_back(sim_->cursor);
            frames(1);
        }
        if (ended_)
            return;
        if (chance(50)) {
            // The focus moves mid-drag: mouse mode ends and lets go of the button at once.
            sim_->setFocusTarget("Other", Rect{0, 0, 50, 50});
            frames(2);
            if (!ended_ && (app_->controls.mouseMode || sim_->leftButtonDown))
                fault("moving the focus mid-drag did not end mouse mode and let go of the left button (mode " +
                      std::to_string(app_->controls.mouseMode) + ", left button " +
                      std::to_string(sim_->leftButtonDown) + ", state " +
                      std::to_string(stateNumber(app_->controls.padState)) + ")");
            sim_->physicalLeftButton(false);
            mouseDown_ = false;
            frames(1);
            return;
        }
        sim_->physicalLeftButton(false);
        mouseDown_ = false;
        frames(2);
        if (!ended_ && sim_->leftButtonDown)
            fault("the left button stayed down after the user let go of it");
        if (chance(50)) {
            sim_->setFocusTarget("Other", Rect{0, 0, 50, 50});
            frames(2);
        } else {
            calmDown();
            tap(button, 1);
        }
        if (!ended_ && sure && app_->controls.mouseMode)
            fault("mouse mode stayed on after the focus moved or its button was tapped again (state " +
                  std::to_string(stateNumber(app_->controls.padState)) + ", armed " +
                  std::to_string(app_->controls.buttonsArmed) + ", menu " + std::to_string(app_->controls.menuOpen) +
                  ")");
    }

    // The session is locked, switched away or disconnected, or the machine goes to sleep, while fingers hold
    // keys or a mouse-mode drag holds the left button: everything is let go at once and the points still
    // down press nothing until they lift and land again.
    void awayWithPointsDown()
    {
        const bool drag = chance(40);
        if (drag) {
            sim_->setFocusTarget("Game", Rect{400, 50, 1500, 650});
            frames(2);
            Point button = middle(leftPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::MouseMode));
            if (!app_->controls.mouseMode)
                tap(button, 1);
            calmDown();
            Point at{};
            if (ended_ || !app_->controls.mouseMode || !offThePads(400, 50, 1100, 600, at))
                return;
            sim_->cursor = at;
            sim_->physicalLeftButton(true);
            mouseDown_ = true;
            current_.points.push_back(at);
            frames(3);
        } else {
            for (int i = uniform(1, 3); i > 0; --i) {
                const bool left = chance(50);
                const Rect pad = left ? leftPad() : rightPad();
                const int row = left ? uniform(4, 5) : uniform(6, 13);
                Point at = row == 4
                               ? Point{pad.left + app_->settings().padSize / 2,
                                       pad.top + layoutOf(*app_).sizes.leftStripHeight + app_->settings().padSize / 10}
                               : middle(pad, keyButtonBox(layoutAt(layoutOf(*app_).sizes), row));
                Touch t{nextId_++ % 50, at};
                touches_.push_back(t);
                report(t, win::TouchEventDown);
                current_.points.push_back(at);
            }
            frames(3);
        }
        if (ended_)
            return;
        static const std::uint32_t Events[][2] = {{win::MsgWtsSessionChange, win::WtsSessionLock},
                                                  {win::MsgWtsSessionChange, win::WtsConsoleDisconnect},
                                                  {win::MsgWtsSessionChange, win::WtsRemoteDisconnect},
                                                  {win::MsgPowerBroadcast, win::PbtApmSuspend}};
        const auto& event = Events[uniform(0, 3)];
        // Every window of the program hears it, the menu window while it exists.
        for (WindowHandle w :
             {app_->windows.padWindow(Panel::Left), app_->windows.padWindow(Panel::Right), app_->windows.menuWindow,
              app_->windows.guardWindow(Panel::Left), app_->windows.guardWindow(Panel::Right)})
            if (w != 0)
                sim_->postMessage(w, event[0], event[1], 0);
        takeWaiting();
        if (ended_)
            return;
        if (sim_->anyKeyDown() || sim_->leftButtonDown || app_->controls.mouseMode)
            fault("a " + std::string(event[0] == win::MsgPowerBroadcast ? "sleep" : "session") + " event " +
                  std::to_string(event[1]) + " did not let go of everything (left button " +
                  std::to_string(sim_->leftButtonDown) + ", mouse mode " + std::to_string(app_->controls.mouseMode) +
                  ")");
        // The points stay down and move a little: nothing presses again.
        for (int i = 0; i < uniform(2, 6) && !ended_; ++i) {
            for (Touch& t : touches_) {
                t.at = Point{t.at.x + uniform(-3, 3), t.at.y + uniform(-3, 3)};
                report(t, win::TouchEventMove);
            }
            frames(1);
            if (!ended_ && (sim_->anyKeyDown() || sim_->leftButtonDown))
                fault("a point down through a session or sleep event pressed again");
        }
        if (drag) {
            sim_->physicalLeftButton(false);
            mouseDown_ = false;
        }
        calmDown();
    }

    // Another of the three programs comes to the front, with points down on key buttons: every key goes up at
    // once and the points count as lifted; the pads then hold the program's profile (the default for the one
    // without). Now and then the menu is open: the switch waits for its close.
    void programToFront()
    {
        struct Program {
            const char* window;
            const char* path;
            const char* profile;
        };
        static const Program Programs[] = {
            {"Alpha", "C:\\Games\\Alpha.exe", "sys/profiles/alpha.exe.txt"},
            {"Beta", "C:\\Games\\beta.exe", "sys/profiles/beta.exe.txt"},
            {"Gamma", "C:\\Games\\gamma.exe", OptionsPath},
        };
        const Program& to = Programs[uniform(0, 2)];
        // A menu close still waiting for its composition holds a switch back until then.
        for (int i = 0; i < 200 && !ended_ && app_->menu.menuWasOpen; ++i)
            frames(1);
        const bool underMenu = chance(25);
        if (underMenu) {
            tap(middle(leftPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::Menu)), 1);
            // The menu shows at the next composition (with the soak's rare redraws, up to 100 frames on).
            for (int i = 0; i < 200 && !ended_ && app_->controls.menuOpen && !app_->menu.menuWasOpen; ++i)
                frames(1);
            if (ended_ || !app_->controls.menuOpen)
                return;
        } else {
            for (int i = uniform(0, 3); i > 0; --i) {
                Touch t{nextId_++ % 50,
                        middle(rightPad(), keyButtonBox(layoutAt(layoutOf(*app_).sizes), uniform(6, 13)))};
                // The pads may have been dragged over each other with the menu open: a lone finger on a key
                // button that lies over the left pad's MenuButton opens the menu (and then taps the menu cell
                // under it), as any control under it would act. Only buttons clear of the left pad are held.
                if (!clearOf(leftPad(), t.at))
                    continue;
                touches_.push_back(t);
                report(t, win::TouchEventDown);
                current_.points.push_back(t.at);
            }
            frames(3);
        }
        if (ended_)
            return;
        const std::string before = app_->profiles.activePath;
        const std::uint64_t switches = app_->profiles.switches;
        ++foregroundChanges_;
        sim_->bringProgramToFront(to.window, Rect{400, 50, 1500, 650}, static_cast<std::uint32_t>(to.window[0]),
                                  to.path);
        takeWaiting();
        if (ended_)
            return;
        if (underMenu) {
            if (app_->profiles.activePath != before)
                fault("the profile changed under the open menu");
            frames(60); // the menu's tap timer
            tap(menuCell(11, 0), 1);
            // The close writes and reads back at the next composition; the switch follows at once.
            for (int i = 0; i < 200 && !ended_ && app_->menu.menuWasOpen; ++i)
                frames(1);
            drain();
            if (ended_)
                return;
        }
        if (app_->profiles.activePath != to.profile) {
            fault("with " + std::string(to.window) + " in front the profile is " + app_->profiles.activePath +
                  (underMenu ? " after the menu closed" : ""));
            return calmDown();
        }
        // What the pads use is what the profile's file holds (the menu sessions edit the files as they go).
        const OptionsLimits limits{app_->windows.screenWidth, app_->windows.screenHeight, app_->render.skinCount};
        const ConfigState read = readOptionsFile(*sim_, {}, limits, to.profile);
        if (read.keyRows[6].key != app_->config.keyRows[6].key || read.settings.padSize != app_->settings().padSize)
            fault(std::string("the pads do not hold the profile of ") + to.window);
        const bool switched = app_->profiles.switches != switches;
        switches_ += app_->profiles.switches - switches;
        if (switched != (before != to.profile))
            fault("a switch was made (or not) against the profiles " + before + " and " + to.profile);
        if (!switched)
            return calmDown(); // the same profile: held keys stay held as long as their points
        if (sim_->anyKeyDown() || sim_->leftButtonDown || app_->controls.mouseMode)
            fault("a profile switch did not let go of everything");
        // The points stay down and move a little: nothing presses again.
        for (int i = 0; i < uniform(1, 4) && !ended_; ++i) {
            for (Touch& t : touches_) {
                t.at = Point{t.at.x + uniform(-3, 3), t.at.y + uniform(-3, 3)};
                report(t, win::TouchEventMove);
            }
            frames(1);
            if (!ended_ && !touches_.empty() && sim_->anyKeyDown())
                fault("a point down through a profile switch pressed again");
        }
        calmDown();
    }

    // A key held when the system stops taking injected input (a secure desktop comes up): the finger lifts and
    // the options may be read again meanwhile. The key stays down in the game until the system takes input
    // again, and then goes up at the next frame. The frames of the refusal are not checked: a key is down
    // there with no finger on purpose.
    void refusedInjection()
    {
        // A menu close still waiting for the next composition reads the options then, which releases the rows.
        for (int i = 0; i < 200 && !ended_ && app_->menu.menuWasOpen; ++i)
            frames(1);
        const int row = uniform(6, 11);
        Touch t{static_cast<std::uint32_t>(app_->touch.touchSlots[0].id),
                middle(rightPad(), keyButtonBox(layoutAt(layoutOf(*app_).sizes), row))};
        const bool sure = clearOf(leftPad(), t.at) && !app_->menu.menuWasOpen;
        touches_.push_back(t);
        report(t, win::TouchEventDown);
        current_.points.push_back(t.at);
        drain();
        frames(2);
        if (ended_)
            return;
        const std::uint16_t vk =
            app_->keys.bindings[static_cast<std::size_t>(row)].records[1].down.wVk & static_cast<std::uint16_t>(0xFF);
        const bool pressed = vk != 0 && sim_->keyDown[vk];
        // A toggle or turbo row with the same key (menu edits make such rows) lets it go by its own rule.
        bool shared = false;
        for (int other = LastDirectionRow + 1; other <= LastRow; ++other)
            shared = shared || (other != row && isPlayRow(other) && !onlyRowSending(row, vk));
        if (sure && vk != 0 && !pressed && !shared)
            fault("a finger on grid row " + std::to_string(row) + " did not press its key");
        const std::uint32_t refusedBefore = app_->keys.refusedInjections;
        auto uncheckedFrame = [this] {
            const std::uint64_t before = app_->loop.frameCount;
            while (!ended_ && app_->loop.frameCount == before) {
                if (!messageStep(*app_)) {
                    ended_ = true;
                    return;
                }
                if (frameDue(*app_)) {
                    runControlFrame(*app_);
                    passesSinceFrame_ = 0;
                } else {
                    stallCheck();
                }
                sleepStep(*app_);
            }
        };
        sim_->setInjectionRefused(true);
        report(t, win::TouchEventUp);
        touches_.clear();
        const int refusedFrames = uniform(2, 200);
        for (int i = 0; i < refusedFrames && !ended_; ++i) {
            uncheckedFrame();
            if (i == refusedFrames / 2 && chance(50))
                readOptions(*app_);
        }
        if (ended_)
            return;
        if (pressed && (!sim_->keyDown[vk] || app_->keys.refusedInjections == refusedBefore))
            fault("a refused key-up was not kept for later (key " + std::to_string(vk) + ")");
        sim_->setInjectionRefused(false);
        uncheckedFrame();
        current_ = Seen{};
        if (!ended_ && unlatchedKeyDown())
            fault("a key stayed down in the frame after the system took input again" + heldRows());
        // A turbo key whose release was refused comes up at its row's next release: counted again from then.
        afterRefusal_.fill(true);
        frames(2);
    }

    // Mouse mode on, the pads hidden, a drag in the game by a finger or by the user's button; the finger (or a
    // second one) lands on the corner left on the screen: the pads come back, the drag ends there, and once
    // every point is up the pads react again.
    void hiddenMouseDrag()
    {
        Rect game;
        if (!mouseModeOnIn(game))
            return;
        Point corner = middle(rightPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::Hide));
        // The tap that switched mouse mode on may have pressed a key of the other pad where the pads meet, which
        // leaves the button unarmed for a while.
        bool sure = clearOf(leftPad(), corner) && app_->controls.buttonsArmed;
        // A mode left on from before kept an older rectangle: the drag is sure to be held only in a fresh one,
        // and only when the corner's tap hid the pads alone (over the left pad it may also have hit the
        // MouseModeButton and switched the mode off).
        const bool fresh = app_->controls.focusRect == game && sure;
        tap(corner, 1);
        if (ended_)
            return;
        if (app_->controls.padState != PadState::Hidden) {
            if (sure)
                fault("a tap on the armed HideButton in mouse mode did not hide the pads");
            return;
        }
        const int w = game.right - game.left, h = game.bottom - game.top;
        Point at{};
        if (!offThePads(game.left, game.top, w, h, at))
            return; // the episode chooser brings the pads back first
        ++hiddenDrags_;
        const bool byFinger = chance(50);
        sim_->cursor = at;
        if (byFinger) {
            Touch t{static_cast<std::uint32_t>(app_->touch.touchSlots[0].id), at};
            touches_.push_back(t);
            report(t, win::TouchEventDown);
        } else {
            sim_->physicalLeftButton(true);
            mouseDown_ = true;
        }
        current_.points.push_back(at);
        frames(2);
        drain();
        if (ended_)
            return;
        if (fresh && !sim_->leftButtonDown)
            fault("a drag in the focused window with the pads hidden did not hold the left button");
        for (int i = 0; i < uniform(0, 3) && !ended_; ++i) {
            if (offThePads(game.left, game.top, w, h, at)) {
                sim_->cursor = at;
                if (byFinger) {
                    touches_.back().at = at;
                    report(touches_.back(), win::TouchEventMove);
                }
            }
            current_.points.push_back(sim_->cursor);
            frames(1);
        }
        drain();
        if (ended_)
            return;
        // Onto the corner: the dragging finger slides there, or a second finger lands there (in slot 0, so no
        // second point stops the drag before). The cursor follows it, or stays where the drag holds it.
        corner = middle(rightPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::Hide));
        if (byFinger) {
            touches_.back().at = corner;
            report(touches_.back(), win::TouchEventMove);
        } else {
            Touch t{static_cast<std::uint32_t>(app_->touch.touchSlots[0].id), corner};
            touches_.push_back(t);
            report(t, win::TouchEventDown);
        }
        current_.points.push_back(corner);
        if (chance(40))
            sim_->cursor = corner;
        frames(1);
        drain();
        if (ended_)
            return;
        if (app_->controls.padState != PadState::Revealing || app_->controls.padsHidden) {
            fault("a finger on the corner mid-drag did not bring the pads back (state " +
                  std::to_string(stateNumber(app_->controls.padState)) + ")");
            return;
        }
        if (sim_->leftButtonDown)
            fault("bringing the pads back mid-drag did not let go of the left button");
        // Every point lifts, the user's button before or after the finger.
        const bool buttonFirst = chance(50);
        if (mouseDown_ && buttonFirst) {
            sim_->physicalLeftButton(false);
            mouseDown_ = false;
            frames(1);
        }
        report(touches_.back(), win::TouchEventUp);
        touches_.clear();
        frames(1);
        if (mouseDown_) {
            sim_->physicalLeftButton(false);
            mouseDown_ = false;
        }
        frames(2);
        drain();
        if (ended_)
            return;
        if (app_->controls.padState != PadState::Normal)
            fault("the pads did not come back to normal once every point lifted after a drag onto the corner (state " +
                  std::to_string(stateNumber(app_->controls.padState)) + ", mouse point " +
                  std::to_string(app_->touch.touchSlots[MouseSlot].down) + ")");
        if (sim_->leftButtonDown)
            fault("the left button stayed down after a drag onto the corner");
        sim_->setFocusTarget("Other", Rect{0, 0, 50, 50});
        frames(2);
        if (!ended_ && app_->controls.mouseMode)
            fault("mouse mode stayed on after the focus moved");
    }

    // The menu closed, and the pads hidden before the composition that hides the menu and reads the options
    // back: they stay hidden through that read, the corner brings them back, and a grid tap presses its row.
    // The button rows (5 to 13) in the toggle list and in the turbo list as wanted.
    std::vector<int> modeRows(bool toggle, bool turbo) const
    {
        std::vector<int> rows;
        const Settings& s = app_->settings();
        for (int row = LastDirectionRow + 1; row <= LastRow; ++row)
            if (rowListed(s.toggleButtons, row) == toggle && rowListed(s.turboButtons, row) == turbo)
                rows.push_back(row);
        return rows;
    }
    Point buttonPoint(int row)
    {
        return middle(row == RowLButton ? leftPad() : rightPad(), keyButtonBox(layoutAt(layoutOf(*app_).sizes), row));
    }
    bool clearOfOtherPad(int row, Point at) { return clearOf(row == RowLButton ? rightPad() : leftPad(), at); }
    // A menu close still waiting for the next composition reads the options then, which lets go of every row.
    void waitForPendingClose()
    {
        for (int i = 0; i < 400 && !ended_ && app_->menu.menuWasOpen; ++i)
            frames(1);
    }
    bool isPlayRow(int row) const
    {
        return rowListed(app_->settings().toggleButtons, row) || rowListed(app_->settings().turboButtons, row);
    }
    // The key is sent by that row alone (menu edits may give several rows one key).
    bool onlyRowSending(int row, std::uint16_t vk) const
    {
        for (int other = FirstRow; other <= LastRow; ++other)
            for (int slot = 1; slot <= 3; ++slot)
                if (other != row &&
                    (app_->keys.bindings[static_cast<std::size_t>(other)].records[slot].down.wVk & 0xFF) == vk)
                    return false;
        return !fileSends(vk);
    }
    std::uint16_t firstKey(int row) const
    {
        return app_->keys.bindings[static_cast<std::size_t>(row)].records[1].down.wVk &
               static_cast<std::uint16_t>(0xFF);
    }

    // A toggle button tapped: its row stays held, and is let go by the next tap, by hiding the pads, by the menu
    // opening or by a key that makes them step aside.
    void toggleLatch()
    {
        const std::vector<int> rows = modeRows(true, false);
        if (rows.empty())
            return;
        waitForPendingClose();
        const int row = rows[static_cast<std::size_t>(uniform(0, static_cast<int>(rows.size()) - 1))];
        const Point at = buttonPoint(row);
        const std::uint16_t vk = firstKey(row);
        const bool sure = clearOfOtherPad(row, at) && vk != 0 && onlyRowSending(row, vk);
        // Latched by the random steps: the first tap lets it go.
        if (app_->keys.bindings[row].latched) {
            tap(at, 1);
            calmDown();
            if (ended_)
                return;
            if (sure && (app_->keys.bindings[row].latched || sim_->keyDown[vk]))
                fault("a tap on latched toggle row " + std::to_string(row) + " did not let it go");
        }
        tap(at, uniform(1, 3));
        if (ended_)
            return;
        if (sure && (!app_->keys.bindings[row].latched || !sim_->keyDown[vk])) {
            fault("a tap on toggle row " + std::to_string(row) + " did not latch it");
            return;
        }
        if (!app_->keys.bindings[row].latched)
            return;
        ++toggles_;
        frames(uniform(1, 40));
        calmDown(); // the function buttons are armed again: a latched row is no finger
        if (ended_)
            return;
        if (sure && !sim_->keyDown[vk])
            fault("latched row " + std::to_string(row) + " let go by itself");
        const int how = uniform(0, 3);
        bool letGo = sure;
        if (how == 0) {
            tap(at, uniform(1, 3));
        } else if (how == 1) {
            // Under the left pad (the menu moves the pads) the corner's tap may press a key there instead.
            const Point corner = middle(rightPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::Hide));
            letGo = letGo && clearOf(leftPad(), corner);
            tap(corner, 1);
        } else if (how == 2) {
            if (!openMenu())
                return;
        } else {
            sim_->physicalKey('K', true);
            sim_->physicalKey('K', false);
            frames(2);
        }
        if (ended_)
            return;
        if (letGo && (app_->keys.bindings[row].latched || sim_->keyDown[vk]))
            fault("latched row " + std::to_string(row) + " was not let go (way " + std::to_string(how) + ")");
        if (how == 2) {
            frames(60);
            tap(menuCell(11, 0), 1);
        }
    }

    // A turbo button held for some frames: its key goes down once in each period of 2 * turboFrames frames.
    void turboHold()
    {
        const std::vector<int> rows = modeRows(false, true);
        if (rows.empty())
            return;
        waitForPendingClose();
        const int row = rows[static_cast<std::size_t>(uniform(0, static_cast<int>(rows.size()) - 1))];
        const Point at = buttonPoint(row);
        const std::uint16_t vk = firstKey(row);
        const bool sure = clearOfOtherPad(row, at) && vk != 0 && onlyRowSending(row, vk);
        const int hold = uniform(1, 40);
        countedKey_ = vk;
        countedDowns_ = 0;
        tap(at, hold);
        countedKey_ = 0;
        if (ended_)
            return;
        ++turboHolds_;
        // The finger is seen for the frames held, give or take the frames that took its reports.
        const int period = 2 * app_->settings().turboFrames;
        if (sure && (countedDowns_ < 1 || countedDowns_ > (hold + 3) / period + 1))
            fault("turbo row " + std::to_string(row) + " held " + std::to_string(hold) + " frames sent " +
                  std::to_string(countedDowns_) + " key-downs (period " + std::to_string(period) + ")");
        if (sure && (sim_->keyDown[vk] || app_->keys.bindings[static_cast<std::size_t>(row)].held))
            fault("turbo row " + std::to_string(row) + " is still held after its finger lifted");
    }

    // The pads step aside for a key of a real keyboard, a controller in use or the laptop, while a button is
    // held or latched, and come back at a touch anywhere, by the corner or (the laptop) as a tablet again. A
    // key another program injects changes nothing.
    void stepAside()
    {
        waitForPendingClose();
        const std::int32_t rules = app_->settings().autoHide;
        // Something held first: a finger on a grid button, or a latched toggle, where no control of the left pad
        // lies over it (the menu moves the pads, and a lone touch there could open the menu instead).
        if (chance(50)) {
            const std::vector<int> toggles = modeRows(true, false);
            const int row = !toggles.empty() && chance(50) ? toggles.front() : uniform(6, 11);
            const Point at = buttonPoint(row);
            if (clearOf(leftPad(), at)) {
                if (rowListed(app_->settings().toggleButtons, row)) {
                    tap(at, 1);
                } else {
                    Touch t{nextId_++ % 50, at};
                    touches_.push_back(t);
                    report(t, win::TouchEventDown);
                    current_.points.push_back(t.at);
                }
                frames(2);
            }
        }
        // Only pads that show step aside.
        if (ended_ || app_->controls.padState != PadState::Normal) {
            calmDown();
            return;
        }
        const int source = uniform(0, 3);
        bool expected = false;
        if (source == 0) {
            sim_->physicalKey('Q', true);
            sim_->physicalKey('Q', false);
            expected = (rules & AutoHideKeyboard) != 0;
            frames(2);
        } else if (source == 1) {
            sim_->injectedKey('Q', true);
            sim_->injectedKey('Q', false);
            frames(3);
        } else if (source == 2) {
            const std::uint32_t index = static_cast<std::uint32_t>(uniform(0, 3));
            ControllerState pad;
            pad.packetNumber = static_cast<std::uint32_t>(uniform(1, 1000));
            sim_->controllers[index] = pad;
            frames(5 * 101); // the slot is looked at within four upkeeps
            pad.packetNumber += 1;
            pad.buttons = 0x1000;
            sim_->controllers[index] = pad;
            frames(102);
            sim_->controllers.clear();
            expected = (rules & AutoHideController) != 0;
        } else {
            sim_->setLaptopMode(true);
            expected = (rules & AutoHideLaptop) != 0;
            frames(2);
        }
        drain();
        if (ended_)
            return;
        const bool hidden = app_->controls.padState == PadState::Hidden;
        if (hidden != expected) {
            // A finger held on a grid button disarms nothing here, but a controller's wait may see the pads
            // hidden by the random steps: only a missed or a wrong hide is a fault.
            fault(std::string("the pads ") + (hidden ? "stepped aside" : "did not step aside") + " (source " +
                  std::to_string(source) + ")");
        }
        if (hidden) {
            ++autoHides_;
            if (sim_->anyKeyDown() || anyBindingSelfHeld(app_->keys))
                fault("keys are still held after the pads stepped aside");
            calmDown();
            const int back = uniform(0, 2);
            if (back == 0 && source == 3)
                sim_->setLaptopMode(false);
            else if (back == 1)
                tap(middle(rightPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::Hide)), 1);
            else
                sim_->touchElsewhere();
            frames(3);
            drain();
            if (!ended_ && app_->controls.padState == PadState::Hidden)
                fault("the pads did not come back (way " + std::to_string(back) + ")");
            if (!ended_ && sim_->mouseWatched())
                fault("the touch watch stayed installed after the pads came back");
        }
        if (sim_->convertibleSlateMode != 0)
            sim_->setLaptopMode(false);
        calmDown();
    }

    void hideWhileCloseIsPending()
    {
        if (!openMenu())
            return;
        // The menu shows at a composition; the close is taken once the tap timer allows a tap.
        for (int i = 0; i < 400 && !ended_ && (!app_->menu.menuWasOpen || !app_->controls.menuTapReady); ++i)
            frames(1);
        frames(uniform(0, 20));
        if (ended_)
            return;
        tap(menuCell(11, 0), 1);
        if (ended_)
            return;
        if (app_->controls.menuOpen) {
            fault("the close cell did not close the menu");
            return;
        }
        Point corner = middle(rightPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::Hide));
        bool sureHide = clearOf(leftPad(), corner);
        const bool pending = app_->menu.menuWasOpen;
        tap(corner, 1);
        if (ended_)
            return;
        if (app_->controls.padState != PadState::Hidden) {
            if (sureHide)
                fault("a tap on the armed HideButton after the menu closed did not hide the pads");
            return;
        }
        if (pending && app_->menu.menuWasOpen)
            ++pendingCloseHides_;
        for (int i = 0; i < 400 && !ended_ && app_->menu.menuWasOpen; ++i)
            frames(1);
        if (ended_)
            return;
        if (app_->controls.padState != PadState::Hidden || !app_->controls.padsHidden) {
            fault("the pads did not stay hidden through the menu's close (state " +
                  std::to_string(stateNumber(app_->controls.padState)) + ")");
            return;
        }
        tap(middle(rightPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::Hide)), 1);
        if (ended_)
            return;
        if (app_->controls.padState != PadState::Normal) {
            fault("the corner did not bring the pads back after the menu's close (state " +
                  std::to_string(stateNumber(app_->controls.padState)) + ")");
            return;
        }
        const int row = uniform(6, 11);
        const auto& keys = app_->config.keyRows[static_cast<std::size_t>(row)].key;
        Point at = middle(rightPad(), keyButtonBox(layoutAt(layoutOf(*app_).sizes), row));
        Touch t{static_cast<std::uint32_t>(app_->touch.touchSlots[0].id), at};
        touches_.push_back(t);
        report(t, win::TouchEventDown);
        current_.points.push_back(at);
        frames(1);
        drain();
        if (ended_)
            return;
        if (clearOf(leftPad(), at) && (keys[1] != 0 || keys[2] != 0 || keys[3] != 0) &&
            !app_->keys.bindings[static_cast<std::size_t>(row)].held)
            fault("a tap on grid row " + std::to_string(row) + " after the pads came back pressed nothing");
        report(touches_.back(), win::TouchEventUp);
        touches_.clear();
        frames(1);
        drain();
    }

    // --- The layout file's controls: deliberate episodes ---

    // The layout file's controls of the layout as it stands (copies: a read of the file lays them out anew).
    std::vector<Control> fileControls(bool onLayerOnly) const
    {
        std::vector<Control> out;
        for (const Control& c : app_->layout.controls)
            if (panelIndex(c.panel) >= FirstFilePanel && (!onLayerOnly || onLayer(c, app_->controls.layer)))
                out.push_back(c);
        return out;
    }
    // Its key buttons on the layer on, of the kind wanted (plain, toggle or turbo).
    std::vector<Control> fileButtons(bool toggle, bool turbo)
    {
        std::vector<Control> out;
        const padly::Layout& layout = layoutOf(*app_);
        for (const Control& c : fileControls(true)) {
            const KeyBinding& b = bindingOf(layout, c.bindings[0]);
            if (std::holds_alternative<KeyButton>(c.kind) && b.toggle == toggle && b.turbo == turbo)
                out.push_back(c);
        }
        return out;
    }
    bool fileControl(const std::string& label, Control& out)
    {
        layoutOf(*app_);
        for (const Control& c : fileControls(false))
            if (c.look.text == label) {
                out = c;
                return true;
            }
        return false;
    }
    Rect fileBox(const Control& c) const
    {
        const Point at = app_->layout.panels[panelIndex(c.panel)].at;
        return Rect{at.x + c.box.x0, at.y + c.box.y0, at.x + c.box.x1, at.y + c.box.y1};
    }
    Point fileCentre(const Control& c)
    {
        const Point at = layoutOf(*app_).panels[panelIndex(c.panel)].at;
        return Point{at.x + (c.box.x0 + c.box.x1) / 2, at.y + (c.box.y0 + c.box.y1) / 2};
    }
    // A point of the control's box, anywhere in it.
    Point fileSpot(const Control& c)
    {
        const Point at = layoutOf(*app_).panels[panelIndex(c.panel)].at;
        return Point{at.x + uniform(c.box.x0, c.box.x1 - 1), at.y + uniform(c.box.y0, c.box.y1 - 1)};
    }
    // The keys the binding's records send.
    std::vector<int> bindingKeysSent(BindingId binding) const
    {
        std::vector<int> out;
        const auto id = static_cast<std::size_t>(binding);
        if (binding <= 0 || id >= app_->keys.bindings.size())
            return out;
        for (int slot = FirstSlot; slot <= LastSlot; ++slot)
            if (const int vk = app_->keys.bindings[id].records[slot].down.wVk & 0xFF; vk != 0)
                out.push_back(vk);
        return out;
    }
    bool bindingHeld(BindingId binding) const
    {
        const auto id = static_cast<std::size_t>(binding);
        return binding > 0 && id < app_->keys.bindings.size() &&
               (app_->keys.bindings[id].held || app_->keys.bindings[id].latched);
    }
    // Does a binding other than this one hold the key (held or latched)?
    bool heldByOther(int vk, BindingId binding) const
    {
        for (std::size_t i = 1; i < app_->keys.bindings.size(); ++i) {
            if (static_cast<BindingId>(i) == binding || !bindingHeld(static_cast<BindingId>(i)))
                continue;
            for (int k : bindingKeysSent(static_cast<BindingId>(i)))
                if (k == vk)
                    return true;
        }
        return false;
    }
    // Nothing but the control at the point: neither pad, and no other file control of the layer on.
    bool alone(Point p, const Control& target)
    {
        if (inside(leftPad(), p) || inside(rightPad(), p) || app_->controls.padState != PadState::Normal)
            return false;
        for (const Control& c : fileControls(true)) {
            if (c.panel == target.panel)
                continue;
            const Point at = layoutOf(*app_).panels[panelIndex(c.panel)].at;
            if (contains(c.box, p.x - at.x, p.y - at.y))
                return false;
        }
        return true;
    }
    // A finger of the episode's own: a new id, never 0 (the random steps' ids may be 0, which the program takes
    // for no finger) nor one of a finger down.
    Touch& fingerDown(Point at)
    {
        std::uint32_t id = 0;
        for (bool taken = true; taken;) {
            id = nextId_++ % 50;
            taken = id == 0;
            for (const Touch& t : touches_)
                taken = taken || t.id == id;
        }
        touches_.push_back(Touch{id, at});
        report(touches_.back(), win::TouchEventDown);
        current_.points.push_back(at);
        return touches_.back();
    }
    void fingerUp(std::uint32_t id)
    {
        for (std::size_t i = 0; i < touches_.size(); ++i)
            if (touches_[i].id == id) {
                report(touches_[i], win::TouchEventUp);
                touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    void settle(int n)
    {
        drain();
        frames(n);
        drain();
    }
    // Does a binding other than this one send the key, held or not?
    bool sentByOther(int vk, BindingId binding) const
    {
        for (std::size_t i = 1; i < app_->keys.bindings.size(); ++i)
            if (static_cast<BindingId>(i) != binding)
                for (int k : bindingKeysSent(static_cast<BindingId>(i)))
                    if (k == vk)
                        return true;
        return false;
    }
    // The keys of the binding are down, but those another binding sends too (key rows that share a key keep their
    // own ups: another row's release lets it go).
    void expectDown(BindingId binding, const std::string& what)
    {
        for (int vk : bindingKeysSent(binding))
            if (!sim_->keyDown[static_cast<std::size_t>(vk)] && !sentByOther(vk, binding))
                fault(what + ": key " + std::to_string(vk) + " is not down");
    }
    // The keys of the binding are up, but those another binding holds.
    void expectUp(BindingId binding, const std::string& what)
    {
        if (bindingHeld(binding))
            fault(what + ": binding " + std::to_string(binding) + " is still held");
        for (int vk : bindingKeysSent(binding))
            if (sim_->keyDown[static_cast<std::size_t>(vk)] && !heldByOther(vk, binding))
                fault(what + ": key " + std::to_string(vk) + " is still down");
    }

    void fileEpisode()
    {
        waitForPendingClose();
        if (ended_ || app_->controls.padState != PadState::Normal)
            return;
        using Episode = void (Soak::*)();
        static const Episode Episodes[] = {&Soak::fileTap,       &Soak::fileToggle,    &Soak::layerToggle,
                                           &Soak::layerHold,     &Soak::slideOntoFile, &Soak::sharedKey,
                                           &Soak::rewriteLayout, &Soak::fileUnderHide};
        (this->*Episodes[uniform(0, static_cast<int>(std::size(Episodes)) - 1)])();
    }

    // A finger on a plain button of the layout file presses its chord, and lifted lets it go.
    void fileTap()
    {
        const std::vector<Control> buttons = fileButtons(false, false);
        if (buttons.empty())
            return;
        const Control c = buttons[static_cast<std::size_t>(uniform(0, static_cast<int>(buttons.size()) - 1))];
        const Point at = fileSpot(c);
        const bool sure = alone(at, c);
        const std::uint32_t id = fingerDown(at).id;
        settle(uniform(1, 4));
        if (ended_)
            return;
        ++fileTaps_;
        if (sure)
            expectDown(c.bindings[0], "a finger on the file button " + c.look.text);
        fingerUp(id);
        settle(2);
        if (!ended_ && sure)
            expectUp(c.bindings[0], "the file button " + c.look.text + " after its finger lifted");
    }

    // A toggle button of the layout file latched by a tap, and let go by the next tap, by hiding the pads, by
    // the menu, by a typed key (the pads step aside) or by a switch of layers (which keeps a control of every
    // layer latched).
    void fileToggle()
    {
        const std::vector<Control> buttons = fileButtons(true, false);
        if (buttons.empty())
            return;
        const Control c = buttons[static_cast<std::size_t>(uniform(0, static_cast<int>(buttons.size()) - 1))];
        const BindingId b = c.bindings[0];
        const Point at = fileCentre(c);
        const bool sure = alone(at, c);
        const auto latched = [&] {
            const auto id = static_cast<std::size_t>(b);
            return id < app_->keys.bindings.size() && app_->keys.bindings[id].latched;
        };
        if (latched()) {
            tap(at, 1);
            calmDown();
            if (ended_)
                return;
            if (sure && latched())
                fault("a tap on the latched file toggle " + c.look.text + " did not let it go");
        }
        tap(at, uniform(1, 3));
        if (ended_)
            return;
        if (sure && !latched())
            fault("a tap on the file toggle " + c.look.text + " did not latch it");
        if (!latched())
            return;
        if (sure)
            expectDown(b, "the latched file toggle " + c.look.text);
        ++fileToggles_;
        frames(uniform(1, 30));
        calmDown();
        if (ended_)
            return;
        if (sure)
            expectDown(b, "the file toggle " + c.look.text + " after every finger lifted");
        const int how = uniform(0, 4);
        bool letGo = sure;
        Control page;
        if (how == 0) {
            tap(at, uniform(1, 3));
        } else if (how == 1) {
            const Point corner = middle(rightPad(), functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::Hide));
            letGo = letGo && clearOf(leftPad(), corner) && !onAnyFileControl(corner);
            tap(corner, 1);
        } else if (how == 2) {
            if (!openMenu())
                return;
        } else if (how == 3) {
            sim_->physicalKey('K', true);
            sim_->physicalKey('K', false);
            frames(2);
        } else {
            if (!fileControl("Page", page))
                return;
            const Point p = fileCentre(page);
            const std::int32_t before = app_->controls.layer;
            letGo = letGo && alone(p, page);
            tap(p, 1);
            // A control of every layer stays latched through the switch.
            letGo = letGo && app_->controls.layer != before && c.layer != 0;
            if (!ended_ && sure && alone(p, page) && app_->controls.layer != before && c.layer == 0 && !latched())
                fault("a switch of layers let go of the file toggle " + c.look.text + " of every layer");
            if (c.layer == 0)
                return;
        }
        if (ended_)
            return;
        if (letGo && (latched() || bindingHeld(b)))
            fault("the latched file toggle " + c.look.text + " was not let go (way " + std::to_string(how) + ")");
        else if (letGo)
            expectUp(b, "the file toggle " + c.look.text + " let go (way " + std::to_string(how) + ")");
        if (how == 2) {
            frames(60);
            tap(menuCell(11, 0), 1);
        }
    }

    // The toggle layer button: a tap turns its layer on (or, when it is on, layer 1). With its layer on, a
    // finger on a button there presses it and not the control of layer 1 at the same place; a second finger's
    // tap on the layer button switches back, which lets go of the first one's keys, and the finger then presses
    // the control of layer 1 under it.
    void layerToggle()
    {
        Control page;
        if (!fileControl("Page", page))
            return;
        const auto* button = std::get_if<LayerButton>(&page.kind);
        if (button == nullptr || button->mode != LayerMode::Toggle)
            return;
        const Point p = fileCentre(page);
        const bool sure = alone(p, page);
        const std::int32_t before = app_->controls.layer;
        tap(p, uniform(1, 3));
        if (ended_)
            return;
        ++layerToggles_;
        const std::int32_t expected = before == button->to ? 1 : button->to;
        if (sure && app_->controls.layer != expected)
            fault("a tap on the toggle layer button turned layer " + std::to_string(app_->controls.layer) +
                  " on (was " + std::to_string(before) + ")");
        if (app_->controls.layer != button->to)
            return;
        Control two, one;
        if (!fileControl("Two", two) || two.layer != button->to)
            return;
        const bool hasOne = fileControl("One", one);
        const Point at = fileCentre(two);
        const bool sureTwo = sure && alone(at, two);
        const std::uint32_t first = fingerDown(at).id;
        settle(2);
        if (ended_)
            return;
        if (sureTwo) {
            expectDown(two.bindings[0], "a finger on Two with its layer on");
            if (hasOne && bindingHeld(one.bindings[0]))
                fault("a control of layer 1 pressed while layer " + std::to_string(button->to) + " is on");
        }
        const std::uint32_t second = fingerDown(p).id;
        settle(2);
        fingerUp(second);
        settle(2);
        if (ended_)
            return;
        if (sure && app_->controls.layer != 1)
            fault("a second finger's tap on the toggle layer button did not turn layer 1 on (layer " +
                  std::to_string(app_->controls.layer) + ")");
        if (sureTwo && app_->controls.layer == 1) {
            expectUp(two.bindings[0], "Two after its layer went off under the finger");
            const bool oneThere = hasOne && one.layer == 1 && alone(at, one);
            if (oneThere)
                expectDown(one.bindings[0], "the finger on the place of Two, with layer 1 on");
        }
        fingerUp(first);
        settle(2);
    }

    // The hold layer button: its layer is on while a finger holds it, and a turbo button there runs under a
    // second finger; the first finger's lift turns the layer that was on back on and lets go of the turbo.
    void layerHold()
    {
        Control hold, three;
        if (!fileControl("Hold", hold) || !fileControl("Three", three))
            return;
        const auto* button = std::get_if<LayerButton>(&hold.kind);
        const std::int32_t before = app_->controls.layer;
        if (button == nullptr || button->mode != LayerMode::Hold || before == button->to || three.layer != button->to)
            return;
        const Point p = fileCentre(hold);
        const bool sure = alone(p, hold);
        const std::uint32_t first = fingerDown(p).id;
        settle(2);
        if (ended_)
            return;
        if (sure && app_->controls.layer != button->to) {
            fault("a finger on the hold layer button did not turn layer " + std::to_string(button->to) + " on");
            return calmDown();
        }
        if (app_->controls.layer != button->to)
            return calmDown();
        ++layerHolds_;
        const Point at = fileCentre(three);
        const bool sureThree = sure && alone(at, three);
        const std::vector<int> keys = bindingKeysSent(three.bindings[0]);
        countedKey_ = keys.empty() ? 0 : static_cast<std::uint16_t>(keys.front());
        countedDowns_ = 0;
        const std::uint32_t second = fingerDown(at).id;
        settle(uniform(2, 12));
        countedKey_ = 0;
        if (ended_)
            return;
        if (sureThree && !keys.empty() && countedDowns_ < 1)
            fault("the turbo button Three of the held layer sent no key-down");
        fingerUp(first);
        settle(2);
        if (ended_)
            return;
        if (sure && app_->controls.layer != before)
            fault("the hold layer button's lift turned layer " + std::to_string(app_->controls.layer) + " on, not " +
                  std::to_string(before));
        if (sureThree) {
            const auto id = static_cast<std::size_t>(three.bindings[0]);
            if (id < app_->keys.bindings.size() && app_->keys.bindings[id].turboPhase != 0)
                fault("the turbo of Three still runs after its layer went off");
            expectUp(three.bindings[0], "Three after its layer went off under the finger");
        }
        fingerUp(second);
        settle(2);
    }

    // A finger on a grid button slides onto a plain button of the layout file: the grid's key goes up, the file
    // button's chord down.
    void slideOntoFile()
    {
        const std::vector<Control> buttons = fileButtons(false, false);
        const int row = uniform(6, 11);
        if (buttons.empty() || isPlayRow(row))
            return;
        const Control c = buttons[static_cast<std::size_t>(uniform(0, static_cast<int>(buttons.size()) - 1))];
        const Point from = buttonPoint(row), to = fileSpot(c);
        const bool sureFrom = clearOf(leftPad(), from) && !onAnyFileControl(from), sureTo = alone(to, c);
        const std::uint32_t id = fingerDown(from).id;
        settle(2);
        if (ended_)
            return;
        if (sureFrom)
            expectDown(row, "a finger on grid row " + std::to_string(row));
        for (Touch& t : touches_)
            if (t.id == id) {
                t.at = to;
                report(t, win::TouchEventMove);
                current_.points.push_back(to);
            }
        settle(2);
        if (ended_)
            return;
        ++fileSlides_;
        if (sureFrom && sureTo) {
            expectUp(row, "grid row " + std::to_string(row) + " after its finger slid onto " + c.look.text);
            expectDown(c.bindings[0], "a finger slid onto " + c.look.text);
        }
        fingerUp(id);
        settle(2);
        if (!ended_ && sureTo)
            expectUp(c.bindings[0], c.look.text + " after the slid finger lifted");
    }

    // A grid button and the layout file's chord hold the same key: it stays down until the last of the two lets
    // go, whichever lifts first.
    void sharedKey()
    {
        Control chord;
        if (!fileControl("Chord", chord) || !onLayer(chord, app_->controls.layer))
            return;
        const std::vector<int> keys = bindingKeysSent(chord.bindings[0]);
        // A key no other key row sends (the menu makes such rows, and key rows keep their own ups: a latched
        // turbo row with the same key lets it go by its own pace).
        const auto otherRowSends = [this](int row, int vk) {
            for (int other = FirstRow; other <= LastRow; ++other)
                if (other != row)
                    for (int k : bindingKeysSent(other))
                        if (k == vk)
                            return true;
            return false;
        };
        int row = 0, vk = 0;
        for (int r = 6; r <= 11 && row == 0; ++r)
            for (int k : keys)
                if (!isPlayRow(r) && firstKey(r) == k && !otherRowSends(r, k) && clearOf(leftPad(), buttonPoint(r)) &&
                    !onAnyFileControl(buttonPoint(r))) {
                    row = r;
                    vk = k;
                }
        const Point at = fileCentre(chord);
        if (row == 0 || !alone(at, chord))
            return;
        const bool gridFirst = chance(50);
        const std::uint32_t a = fingerDown(gridFirst ? buttonPoint(row) : at).id;
        settle(uniform(1, 3));
        const std::uint32_t b = fingerDown(gridFirst ? at : buttonPoint(row)).id;
        settle(2);
        if (ended_)
            return;
        ++sharedKeys_;
        if (!sim_->keyDown[static_cast<std::size_t>(vk)])
            fault("key " + std::to_string(vk) + " is not down with grid row " + std::to_string(row) +
                  " and the chord held");
        expectDown(row, "grid row " + std::to_string(row) + " beside the chord");
        expectDown(chord.bindings[0], "the chord beside grid row " + std::to_string(row));
        const bool liftA = chance(50);
        fingerUp(liftA ? a : b);
        settle(2);
        if (ended_)
            return;
        if (!sim_->keyDown[static_cast<std::size_t>(vk)])
            fault("key " + std::to_string(vk) + " went up when the " + ((liftA == gridFirst) ? "grid row" : "chord") +
                  " let go while the other still holds it");
        fingerUp(liftA ? b : a);
        settle(2);
        if (ended_)
            return;
        if (sim_->keyDown[static_cast<std::size_t>(vk)] && !heldByOther(vk, 0))
            fault("key " + std::to_string(vk) + " stayed down after the grid row and the chord let go");
    }

    // The layout files saved anew (as an editor would), a version further on.
    void writeLayouts()
    {
        ++layoutVersion_;
        for (const char* path : {SoakLayoutPath, AlphaLayoutPath}) {
            sim_->writeTimes.erase(path);
            std::ofstream(dir_ / path, std::ios::binary | std::ios::trunc)
                << layoutVersion(path, layoutVersion_, underHide_).text;
            // Written by another program: the system tells the folder's watch.
            sim_->noteFileChange(path);
        }
        ++layoutRewrites_;
    }

    // Has the program still to read the layout file in use as it now is on disk?
    bool layoutReadPending()
    {
        const std::string& path = app_->config.layoutPath;
        if (path.empty() || app_->reload.layoutPath != path)
            return false;
        FileStamp now;
        if (!sim_->fileStamp(path, now))
            now = FileStamp{};
        return now != app_->reload.layoutStamp || app_->reload.layoutChanged;
    }

    // The upkeep looks at the file's stamp every 101 frames, and reads it once it stayed so for a look; false when
    // it was not read (a fault when it had to be) or the program ended. Each episode starts once a rewrite of the
    // random steps has been read: a read lets go of every key and lays the file's controls out anew.
    bool waitForLayoutRead(bool mustRead = true)
    {
        const std::uint64_t reads = app_->reload.layoutReloads;
        for (int i = 0; i < 500 && !ended_ && layoutReadPending(); ++i)
            frames(1);
        if (ended_)
            return false;
        if (mustRead && (app_->reload.layoutReloads == reads || layoutReadPending())) {
            fault("the rewritten layout file " + app_->config.layoutPath + " was not read again");
            return false;
        }
        frames(2);
        return true;
    }

    // The soak's layout with a latching button over the HideButton: a tap there hides the pads and presses
    // nothing (the hidden pads' frames would never let it go), and the corner brings them back with nothing held.
    void fileUnderHide()
    {
        if (app_->config.layoutPath != SoakLayoutPath)
            return;
        const Area hide = functionBox(layoutAt(layoutOf(*app_).sizes), PadFunction::Hide);
        const Rect pad = rightPad();
        const Rect box{pad.left + hide.x0, pad.top + hide.y0, pad.left + hide.x1, pad.top + hide.y1};
        if (box.left < 0 || box.top < 0 || box.right > sim_->screenWidth || box.bottom > sim_->screenHeight)
            return;
        underHide_ = box;
        writeLayouts();
        const bool read = waitForLayoutRead();
        Control under;
        const Point at = middle(rightPad(), hide);
        if (read && fileControl("Under", under) && clearOf(leftPad(), at) && rightPad() == pad) {
            calmDown();
            tap(at, 1);
            if (!ended_ && app_->controls.padState == PadState::Hidden) {
                ++underHides_;
                frames(3);
                if (!ended_ && (sim_->anyKeyDown() || anyBindingSelfHeld(app_->keys)))
                    fault("a layout file button over the HideButton pressed or latched as the pads hid" + heldRows());
                tap(middle(rightPad(), hide), 1);
                calmDown();
            }
        }
        underHide_ = Rect{};
        if (ended_)
            return;
        writeLayouts();
        waitForLayoutRead();
        calmDown();
    }

    // The layout file in use rewritten while the program runs, now and then with a finger on one of its
    // controls: the program reads it again and lays out what it now holds.
    void rewriteLayout()
    {
        const std::string path = app_->config.layoutPath;
        std::uint32_t finger = 0;
        const std::vector<Control> on = fileControls(true);
        if (!on.empty() && chance(50)) {
            // Only where no pad lies: a finger on the MenuButton would hold the read back until the menu closes.
            const Control& c = on[static_cast<std::size_t>(uniform(0, static_cast<int>(on.size()) - 1))];
            const Point at = fileSpot(c);
            if (alone(at, c))
                finger = fingerDown(at).id;
        }
        settle(2);
        writeLayouts();
        if (path.empty())
            return calmDown();
        if (!waitForLayoutRead())
            return calmDown();
        const LayoutVersion want = layoutVersion(path, layoutVersion_, underHide_);
        const std::vector<Control> now = fileControls(false);
        Control plain;
        if (now.size() != want.controls)
            fault("the rewritten layout file " + path + " gave " + std::to_string(now.size()) + " controls, not " +
                  std::to_string(want.controls));
        else if (want.controls > 0 && fileControl("Plain", plain)) {
            const Point at = layoutOf(*app_).panels[panelIndex(plain.panel)].at;
            const Rect box{at.x + plain.box.x0, at.y + plain.box.y0, at.x + plain.box.x1, at.y + plain.box.y1};
            if (box.left != want.plain.left || box.top != want.plain.top || box.right != want.plain.right ||
                box.bottom != want.plain.bottom)
                fault("the rewritten layout file " + path + " put Plain at " + std::to_string(box.left) + "," +
                      std::to_string(box.top) + ", not " + std::to_string(want.plain.left) + "," +
                      std::to_string(want.plain.top));
        }
        if (finger != 0)
            fingerUp(finger);
        settle(2);
    }

    // --- The layout file's controls as the frames saw them ---

    static bool sendsKey(const Seen::File& f, int vk)
    {
        for (std::uint16_t k : f.sends)
            if (k != 0 && (k & 0xFF) == vk)
                return true;
        return false;
    }

    // Does a binding of a layout file's control send the key, in this frame or the last?
    bool fileSends(int vk) const { return vk > 0 && vk < 256 && fileKeys_[static_cast<std::size_t>(vk)]; }
    void noteFileKeys()
    {
        fileKeys_.fill(false);
        for (const Seen* s : {&current_, &previous_})
            for (std::size_t i = 0; i < s->fileCount; ++i)
                for (std::uint16_t k : s->files[i].sends)
                    fileKeys_[k & 0xFF] = k != 0 || fileKeys_[k & 0xFF];
    }

    // Does the point lie on a layout file's control, of any layer, as the last frame placed them?
    bool onAnyFileControl(Point p) const
    {
        for (std::size_t i = 0; i < previous_.fileCount; ++i)
            if (inside(previous_.files[i].box, p))
                return true;
        return false;
    }

    // The layout as the frame just stepped it.
    void snapshotFiles(Seen& s)
    {
        const padly::Layout& layout = app_->layout;
        s.layer = app_->controls.layer;
        s.fileCount = 0;
        for (const Control& c : layout.controls) {
            const std::size_t panel = panelIndex(c.panel);
            if (panel < FirstFilePanel || panel >= layout.panels.size() || s.fileCount == Seen::MaxFiles)
                continue;
            Seen::File f;
            const Point at = layout.panels[panel].at;
            f.box = Rect{at.x + c.box.x0, at.y + c.box.y0, at.x + c.box.x1, at.y + c.box.y1};
            f.layer = c.layer;
            if (std::holds_alternative<KeyButton>(c.kind)) {
                f.binding = c.bindings[0];
                f.turbo = bindingOf(layout, f.binding).turbo;
                const auto id = static_cast<std::size_t>(f.binding);
                if (f.binding > 0 && id < app_->keys.bindings.size()) {
                    const BindingKeys& k = app_->keys.bindings[id];
                    for (int slot = FirstSlot; slot <= LastSlot; ++slot)
                        f.sends[static_cast<std::size_t>(slot - 1)] = k.records[slot].down.wVk;
                    f.held = k.held;
                    f.latched = k.latched;
                    f.refused = k.releaseRefused;
                }
            }
            s.files[s.fileCount++] = f;
        }
    }

    // Does a point of this frame or the last lie on the control, and was its layer on?
    bool pointOnFile(const Seen& at, const Seen::File& f) const
    {
        if (f.layer != 0 && f.layer != at.layer)
            return false;
        for (const Seen* s : {&current_, &previous_})
            for (const Point& p : s->points)
                if (inside(f.box, p))
                    return true;
        return false;
    }

    // Does a held binding of a layout file's control send the key, latched or with a point on its control while
    // its layer was on (in this frame or the last)?
    bool fileHolds(int vk) const
    {
        for (const Seen* s : {&current_, &previous_})
            for (std::size_t i = 0; i < s->fileCount; ++i) {
                const Seen::File& f = s->files[i];
                if (f.held && sendsKey(f, vk) && (f.latched || f.refused || pointOnFile(*s, f)))
                    return true;
            }
        return false;
    }

    // A held binding of a layout file's control must have a point on it while its layer is on, or hold itself
    // (latched), or wait for the system to take its key-ups.
    void checkFileBindings()
    {
        for (std::size_t i = 0; i < current_.fileCount; ++i) {
            const Seen::File& f = current_.files[i];
            if (!f.held || f.latched || f.refused || pointOnFile(current_, f))
                continue;
            bool before = false;
            for (std::size_t j = 0; j < previous_.fileCount; ++j)
                before =
                    before || (previous_.files[j].binding == f.binding && pointOnFile(previous_, previous_.files[j]));
            if (!before)
                fault("file binding " + std::to_string(f.binding) + " (layer " + std::to_string(f.layer) +
                      ", layer on " + std::to_string(current_.layer) +
                      ") is held with no point on its control, or off its layer");
        }
        // Layers: one numbered layer is on at a time, 1 to 8.
        if (current_.layer < 1 || current_.layer > MaxLayer)
            fault("layer " + std::to_string(current_.layer) + " is on");
    }

    // Every key-up the program sends finds its key down: a key-up with no key-down before it would be the mark of
    // a control that let go of a key another still holds. Key rows that send the same key keep their own ups
    // (the menu makes such rows), and a key-down the system refused left its key up.
    void checkKeyUps(const KeyRecord& r)
    {
        const auto vk = static_cast<std::size_t>(r.wVk & 0xFF);
        const bool up = (r.dwFlags & win::KeyEventKeyUp) != 0;
        if (up && !sentDown_[vk]) {
            int rows = 0;
            for (int row = FirstRow; row <= LastRow; ++row)
                rows += sends(row, static_cast<int>(vk)) ? 1 : 0;
            if (rows < 2 && !refusedLately())
                fault("a key-up of key " + std::to_string(vk) + " was sent with no key-down before it" + heldRows());
        }
        sentDown_[vk] = !up;
    }

    // Does the row's key-down record of some slot send the key, as the records stood in this frame or the last?
    bool sends(int row, int vk) const
    {
        for (const Seen* s : {&current_, &previous_})
            for (std::uint16_t k : s->sends[static_cast<std::size_t>(row)])
                if ((k & 0xFF) == vk)
                    return true;
        return false;
    }

    // Is there a pressing point on the window of a row that holds the key, in this frame or the last?
    bool justified(int vk) const
    {
        for (int row = FirstRow; row <= LastRow; ++row) {
            // The row's keys as configured, or as its prepared records send them: a menu edit changes the
            // configured keys at once and the records only when the options are read back.
            const auto& keys = app_->config.keyRows[static_cast<std::size_t>(row)].key;
            if (keys[1] != vk && keys[2] != vk && keys[3] != vk && !sends(row, vk))
                continue;
            // A latched row holds its keys by itself.
            if (app_->keys.bindings[static_cast<std::size_t>(row)].latched && sends(row, vk))
                return true;
            bool leftRow = row <= 5;
            for (const Seen* s : {&current_, &previous_})
                for (const Point& p : s->points)
                    for (const Seen* w : {&current_, &previous_})
                        if (inside(leftRow ? w->left : w->right, p))
                            return true;
        }
        return false;
    }

    // Does a point of this frame or the last lie on the control of the row, as either frame placed it?
    bool onControl(int row, Point p) const
    {
        for (const Seen* g : {&current_, &previous_}) {
            const padly::Layout& layout = layoutAt(g->geometry);
            if (row <= LastDirectionRow) {
                const Control& pad = layout.controls.front();
                DirectionVote v = classifyDirection(std::get<DirectionPad>(pad.kind), pad.box,
                                                    p.x - g->left.left - pad.box.x0, p.y - g->left.top - pad.box.y0);
                if ((row == 1 && v.up) || (row == 2 && v.down) || (row == 3 && v.left) || (row == 4 && v.right))
                    return true;
            } else {
                const Rect& w = row == 5 ? g->left : g->right;
                if (contains(keyButtonBox(layout, row), p.x - w.left, p.y - w.top))
                    return true;
            }
        }
        return false;
    }

    // A key may be down only while a held row sends it (as its records stood in this frame or the last) and
    // that row's control has a point on it: this is what finds a key left behind by a row that let go of
    // other keys than it pressed.
    bool heldOnItsControl(int vk) const
    {
        for (int row = FirstRow; row <= LastRow; ++row) {
            if (!app_->keys.bindings[static_cast<std::size_t>(row)].held)
                continue;
            if (!sends(row, vk))
                continue;
            if (app_->keys.bindings[static_cast<std::size_t>(row)].latched)
                return true;
            for (const Seen* s : {&current_, &previous_})
                for (const Point& p : s->points)
                    if (onControl(row, p))
                        return true;
        }
        return false;
    }

    // A turbo row's key goes up turboFrames frames after it went down, when no other row sends it and the
    // system takes the keys.
    void checkTurboKeys()
    {
        const Settings& s = app_->settings();
        std::array<bool, 256> watched{};
        for (int row = LastDirectionRow + 1; row <= LastRow; ++row) {
            if (!rowListed(s.turboButtons, row) || app_->keys.bindings[static_cast<std::size_t>(row)].releaseRefused)
                continue;
            for (std::uint16_t k : current_.sends[static_cast<std::size_t>(row)]) {
                bool shared = false;
                for (int other = FirstRow; other <= LastRow; ++other)
                    shared = shared || (other != row && sends(other, k & 0xFF));
                if (k != 0 && !shared && !fileSends(k & 0xFF))
                    watched[k & 0xFF] = true;
            }
        }
        // The layout file's turbo buttons, where nothing else sends their keys.
        for (std::size_t t = 0; t < current_.fileCount; ++t) {
            const Seen::File& turbo = current_.files[t];
            if (!turbo.turbo || turbo.refused)
                continue;
            for (std::uint16_t sent : turbo.sends) {
                const int k = sent & 0xFF;
                if (k == 0)
                    continue;
                bool shared = false;
                for (int row = FirstRow; row <= LastRow && !shared; ++row)
                    shared = sends(row, k);
                for (const Seen* s : {&current_, &previous_})
                    for (std::size_t i = 0; i < s->fileCount; ++i)
                        shared = shared || (s->files[i].binding != turbo.binding && sendsKey(s->files[i], k));
                if (!shared)
                    watched[static_cast<std::size_t>(k)] = true;
            }
        }
        for (int vk = 1; vk < 256; ++vk) {
            const auto i = static_cast<std::size_t>(vk);
            // A key-up in the frame starts the count again (a read of the options lets go of every row, and the
            // turbo starts anew with a press).
            if (upThisFrame_[i] || !sim_->keyDown[i])
                afterRefusal_[i] = false;
            downFrames_[i] =
                watched[i] && sim_->keyDown[i] && !afterRefusal_[i] ? (upThisFrame_[i] ? 1 : downFrames_[i] + 1) : 0;
            if (downFrames_[i] > s.turboFrames)
                fault("turbo key " + std::to_string(vk) + " has been down for " + std::to_string(downFrames_[i]) +
                      " frames (turboFrames " + std::to_string(s.turboFrames) + ")");
        }
    }

    // A key is down that no latched row holds.
    bool unlatchedKeyDown() const
    {
        for (int vk = 1; vk < 256; ++vk) {
            if (!sim_->keyDown[static_cast<std::size_t>(vk)])
                continue;
            bool latched = false;
            for (int row = FirstRow; row <= LastRow; ++row)
                for (int slot = 1; slot <= 3; ++slot)
                    latched =
                        latched ||
                        (app_->keys.bindings[static_cast<std::size_t>(row)].latched &&
                         (app_->keys.bindings[static_cast<std::size_t>(row)].records[slot].down.wVk & 0xFF) == vk);
            for (std::size_t i = 0; i < previous_.fileCount; ++i)
                latched = latched || (previous_.files[i].latched && sendsKey(previous_.files[i], vk));
            if (!latched)
                return true;
        }
        return false;
    }

    std::string heldRows() const
    {
        std::string out = "; held rows:";
        for (int row = FirstRow; row <= LastRow; ++row)
            if (app_->keys.bindings[static_cast<std::size_t>(row)].held) {
                out += " " + std::to_string(row) + "(";
                for (std::uint16_t k : current_.sends[static_cast<std::size_t>(row)])
                    out += " " + std::to_string(k);
                out += " )";
            }
        for (std::size_t i = 0; i < previous_.fileCount; ++i) {
            const Seen::File& f = previous_.files[i];
            if (f.held || f.latched)
                out += " file binding " + std::to_string(f.binding) + (f.latched ? " latched" : "") + " (layer " +
                       std::to_string(f.layer) + ", at " + std::to_string(f.box.left) + "," +
                       std::to_string(f.box.top) + ", keys " + std::to_string(f.sends[0]) + " " +
                       std::to_string(f.sends[1]) + " " + std::to_string(f.sends[2]) + ")";
        }
        return out;
    }

    void check()
    {
        ++framesDone_;
        App& app = *app_;
        for (const Touch& t : touches_)
            current_.points.push_back(t.at);
        if (mouseDown_ || app.touch.touchSlots[MouseSlot].down)
            current_.points.push_back(sim_->cursor);
        current_.left = sim_->windows[app.windows.padWindow(Panel::Left)].rect;
        current_.right = sim_->windows[app.windows.padWindow(Panel::Right)].rect;
        current_.menuOpen = app.controls.menuOpen;
        current_.padsHidden = app.controls.padsHidden;
        current_.mouseMode = app.controls.mouseMode;
        current_.padState = app.controls.padState;
        current_.geometry = layoutOf(app).sizes;
        snapshotFiles(current_);
        noteFileKeys();
        if (app.keys.refusedInjections != refusalsSeen_) {
            refusalsSeen_ = app.keys.refusedInjections;
            lastRefusalFrame_ = framesDone_;
        }
        for (int row = FirstRow; row <= LastRow; ++row)
            for (int slot = 1; slot <= 3; ++slot)
                current_.sends[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot - 1)] =
                    app.keys.bindings[static_cast<std::size_t>(row)].records[static_cast<std::size_t>(slot)].down.wVk;
        upThisFrame_.fill(false);
        for (const KeyRecord& r : sim_->sentKeys)
            checkKeyUps(r);
        for (const KeyRecord& r : sim_->sentKeys)
            if (r.dwFlags & win::KeyEventKeyUp) {
                upThisFrame_[r.wVk & 0xFF] = true;
            } else {
                ++keyDowns_;
                if (fileSends(r.wVk & 0xFF))
                    ++fileKeyDowns_;
                if (countedKey_ != 0 && (r.wVk & 0xFF) == countedKey_)
                    ++countedDowns_;
            }
        sim_->sentKeys.clear();
        // Opening the menu and hiding release every row in the frame they happen; a frame that brings the pads
        // back never presses anything.
        bool quiet = (current_.menuOpen && previous_.menuOpen) || (current_.padsHidden && previous_.padsHidden) ||
                     (current_.padState == PadState::Revealing && previous_.padState == PadState::Revealing);
        for (int vk = 1; vk < 256; ++vk) {
            if (!sim_->keyDown[static_cast<std::size_t>(vk)])
                continue;
            if (quiet)
                fault("key " + std::to_string(vk) + " is down while the menu is open or the pads are hidden");
            else if (fileHolds(vk))
                continue; // a layout file's control holds it
            else if (!justified(vk)) {
                std::string why = "key " + std::to_string(vk) + " is down with no point on its control's pad;";
                for (int i = 0; i < 6; ++i) {
                    const TouchSlot& t = app.touch.touchSlots[static_cast<std::size_t>(i)];
                    why += " slot" + std::to_string(i) + "=" + std::to_string(t.id) + "@" + std::to_string(t.x) + "," +
                           std::to_string(t.y) + (t.down ? "v" : "^");
                }
                why += " left=" + std::to_string(current_.left.left) + "," + std::to_string(current_.left.top) +
                       " state=" + std::to_string(stateNumber(app.controls.padState)) + heldRows();
                fault(why);
            } else if (!heldOnItsControl(vk)) {
                fault("key " + std::to_string(vk) +
                      " is down but no held row that sends it has a point on its control" + heldRows());
            }
        }
        if (quiet && anyBindingSelfHeld(app.keys))
            fault("a row is latched or its turbo runs while the menu is open or the pads are hidden");
        checkFileBindings();
        checkTurboKeys();
        if (sim_->leftButtonDown && !current_.mouseMode && !previous_.mouseMode)
            fault("the left button is held outside mouse mode");
        // The program holds the button only for a finger or the user's own button, never for its own press: a
        // drag a finger started ends with the finger.
        bool fingerDown = false;
        for (int slot = 0; slot < MouseSlot; ++slot)
            fingerDown = fingerDown || app_->touch.touchSlots[static_cast<std::size_t>(slot)].down;
        // The user's button as the program last heard of it, by the hook or on a pad window: the driver may
        // press it one way and lift it the other.
        const bool buttonDown = mouseDown_ || app_->touch.hookButtonDown || app_->touch.mouseOnPad;
        framesWithNothingDown_ = fingerDown || buttonDown ? 0 : framesWithNothingDown_ + 1;
        if (sim_->leftButtonDown && framesWithNothingDown_ > 2)
            fault("the left button is held with no finger and no button of the user's down");
        // Bringing the pads back ends a drag in that frame; the revealing state never presses the button.
        if (sim_->leftButtonDown && current_.padState == PadState::Revealing)
            fault("the left button is held while the pads come back");
        if (current_.padState == PadState::Hidden) {
            // Of the hidden pads only the HideButton's corner is on the screen, in its bottom-right corner.
            const PadGeometry& s = current_.geometry;
            const int q = s.padSize / 4, column = (s.padSize * 4 / 5) / 2;
            if (!current_.padsHidden || current_.left.right > 0 ||
                current_.right.left != sim_->screenWidth - (column - q) || current_.right.top != sim_->screenHeight - q)
                fault("the pads are on the screen while the state says hidden (left pad at " +
                      std::to_string(current_.left.left) + "," + std::to_string(current_.left.top) + ")");
        }
        previous_ = current_;
        current_ = Seen{};
        // Reports still waiting in the queue have not reached the program: the points it sees are older ones,
        // so they stay in the picture until it has caught up.
        if (!sim_->queue.empty())
            current_.points = previous_.points;
    }
};

std::string optionsText(const std::string& shipped, const std::vector<std::pair<std::size_t, const char*>>& more = {})
{
    // The shipped file with rare redraws, so a million frames take seconds, and a 2 ms frame: the loop takes one
    // message a pass and sleeps 1 ms a pass, so the at most two reports of a step all arrive before the frame.
    std::vector<std::string> lines;
    std::istringstream in(shipped);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    auto set = [&](std::size_t n, const char* value) {
        if (n < lines.size())
            lines[n] = std::string(value) + "\r";
    };
    set(1, "1");
    set(3, "2");
    set(7, "100");
    // Toggle and turbo buttons on the right strip and the grid (Rbt both: a latched turbo), and the pads
    // stepping aside for every reason.
    set(69, "12 13");
    set(71, "9 13");
    set(73, "3");
    set(75, "7");
    // The layout file of the soak's own controls.
    set(77, "soak.toml");
    for (const auto& [n, value] : more)
        set(n, value);
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

} // namespace

} // namespace padly::soak

int main(int argc, char** argv)
{
    std::uint64_t frames = 1000000;
    std::uint32_t seed = 20240611;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--frames")
            frames = std::strtoull(argv[i + 1], nullptr, 10);
        else if (arg == "--seed")
            seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else {
            std::fprintf(stderr, "usage: padly_soak [--frames N] [--seed S]\n");
            return 2;
        }
    }
    std::ifstream shipped(std::filesystem::path(PADLY_SOURCE_DIR) / "sys" / "options.txt", std::ios::binary);
    if (!shipped) {
        std::fprintf(stderr, "padly_soak: the shipped options file is missing\n");
        return 2;
    }
    std::stringstream text;
    text << shipped.rdbuf();
    // A folder of this run's own: two runs at once (the same seed or not) never share one, since a name that
    // is already there is never taken.
    std::random_device entropy;
    std::filesystem::path dir;
    for (int attempt = 0;; ++attempt) {
        dir = std::filesystem::temp_directory_path() /
              ("padly_soak_" + std::to_string(seed) + "_" + std::to_string(entropy()) + std::to_string(entropy()));
        std::error_code made;
        if (std::filesystem::create_directory(dir, made))
            break;
        if (attempt == 100) {
            std::fprintf(stderr, "padly_soak: cannot make a temporary folder: %s\n", made.message().c_str());
            return 2;
        }
    }
    std::filesystem::create_directories(dir / "sys");
    std::ofstream(dir / "sys" / "options.txt", std::ios::binary) << padly::soak::optionsText(text.str());
    // Two of the programs that come to the front have profiles: other keys on the grid's top-left button, another
    // pad size and another key encoding; the first has a layout file of its own, the second none.
    std::filesystem::create_directories(dir / "sys" / "profiles");
    std::ofstream(dir / "sys" / "profiles" / "alpha.exe.txt", std::ios::binary)
        << padly::soak::optionsText(text.str(), {{39, "q    "}, {9, "240"}, {77, "alpha.toml"}});
    std::ofstream(dir / "sys" / "profiles" / "beta.exe.txt", std::ios::binary)
        << padly::soak::optionsText(text.str(), {{39, "w    "}, {9, "360"}, {59, "0"}, {77, ""}});
    std::filesystem::create_directories(dir / "sys" / "layouts");
    std::ofstream(dir / padly::soak::SoakLayoutPath, std::ios::binary) << padly::soak::soakLayout(0).text;
    std::ofstream(dir / padly::soak::AlphaLayoutPath, std::ios::binary) << padly::soak::alphaLayout(0).text;
    long faults = padly::soak::Soak(dir, seed).run(frames);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return faults == 0 ? 0 : 1;
}
