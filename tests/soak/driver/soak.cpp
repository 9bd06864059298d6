// padly_soak [--frames N] [--seed S]: random touches, slides, lifts, mouse presses and option re-reads
// through the simulated platform, checking at every frame that a key is down only while a point is on the
// window of a control that holds it (one frame of lag allowed), that nothing is held while the menu is
// open or the pads are hidden, that no left button stays held outside mouse mode, and at the end of each
// run of the program that every key-down was followed by its key-up.
#include "app/app.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "config/options_file.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"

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

struct Touch {
    std::uint32_t id;
    Point at;
};

struct Seen {
    std::vector<Point> points; // every position a pressing point had since the previous frame
    Rect left, right;          // the pad windows at the frame
    std::int32_t menuOpen = 0;
    std::int32_t padsHidden = 0;
    std::int32_t mouseMode = 0;
};

bool inside(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

class Soak {
public:
    Soak(std::filesystem::path dir, std::uint32_t seed) : dir_(std::move(dir)), random_(seed) {}

    // Returns the number of faults found.
    long run(std::uint64_t frames)
    {
        start();
        while (framesDone_ < frames && faults_ < 20) {
            act();
            runUntilFrame();
            if (ended_) {
                finishProgram();
                start();
            }
        }
        sim_->postQuitMessage(0);
        while (!ended_)
            pass();
        finishProgram();
        std::printf("%llu frames, %llu programs, %llu key-downs, %ld faults\n",
                    static_cast<unsigned long long>(framesDone_), static_cast<unsigned long long>(programs_),
                    static_cast<unsigned long long>(keyDowns_), faults_);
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
    Seen current_, previous_;
    std::uint64_t framesDone_ = 0, programs_ = 0, keyDowns_ = 0;
    long faults_ = 0;

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return uniform(1, 100) <= percent; }

    void start()
    {
        sim_ = std::make_unique<SimPlatform>();
        sim_->root = dir_;
        sim_->keepActions = false;
        sim_->nextWindowNames = {"LeftPadWindow", "RightPadWindow", "MenuWindow", "LeftGuardWindow",
                                 "RightGuardWindow"};
        app_ = std::make_unique<App>(*sim_);
        touches_.clear();
        mouseDown_ = false;
        ended_ = false;
        ++programs_;
        if (!startProgram(*app_, win::SwShowNoActivate))
            fault("the program did not start");
        loopSetup(*app_);
        previous_ = current_ = Seen{};
    }

    void finishProgram()
    {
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
    }

    Point randomPoint()
    {
        const Rect& pad = chance(50) ? sim_->windows[app_->windows.leftPadWindow].rect
                                     : sim_->windows[app_->windows.rightPadWindow].rect;
        if (chance(85) && pad.right > pad.left && pad.bottom > pad.top)
            return Point{uniform(pad.left - 10, pad.right + 9), uniform(pad.top - 10, pad.bottom + 9)};
        return Point{uniform(0, sim_->screenWidth - 1), uniform(0, sim_->screenHeight - 1)};
    }

    void report(const Touch& t, std::uint32_t flags)
    {
        sim_->postTouch(app_->windows.leftPadWindow, {TouchInput{t.at.x * 100, t.at.y * 100, t.id, flags}});
    }

    void act()
    {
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
                    sim_->postMessage(app_->windows.leftPadWindow,
                                      mouseDown_ ? win::MsgLButtonDown : win::MsgLButtonUp, 0, 0);
                else
                    sim_->physicalLeftButton(mouseDown_);
                current_.points.push_back(sim_->cursor);
            } else if (kind <= 93) { // the options read again, as when the menu closes
                readOptions(*app_);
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
            check();
        }
        sleepStep(*app_);
    }

    void runUntilFrame()
    {
        std::uint64_t before = app_->loop.frameCount;
        while (!ended_ && app_->loop.frameCount == before)
            pass();
    }

    // Is there a pressing point on the window of a row that holds the key, in this frame or the last?
    bool justified(int vk) const
    {
        for (int row = FirstRow; row <= LastRow; ++row) {
            const auto& keys = app_->config.keyRows[static_cast<std::size_t>(row)].key;
            if (keys[0] != vk && keys[1] != vk && keys[2] != vk)
                continue;
            bool leftRow = row <= 5;
            for (const Seen* s : {&current_, &previous_})
                for (const Point& p : s->points)
                    for (const Seen* w : {&current_, &previous_})
                        if (inside(leftRow ? w->left : w->right, p))
                            return true;
        }
        return false;
    }

    void check()
    {
        ++framesDone_;
        App& app = *app_;
        for (const Touch& t : touches_)
            current_.points.push_back(t.at);
        if (mouseDown_ || app.touch.touchSlots[MouseSlot].down)
            current_.points.push_back(sim_->cursor);
        current_.left = sim_->windows[app.windows.leftPadWindow].rect;
        current_.right = sim_->windows[app.windows.rightPadWindow].rect;
        current_.menuOpen = app.controls.menuOpen;
        current_.padsHidden = app.controls.padsHidden;
        current_.mouseMode = app.controls.mouseMode;
        for (const KeyRecord& r : sim_->sentKeys)
            if (!(r.dwFlags & win::KeyEventKeyUp))
                ++keyDowns_;
        sim_->sentKeys.clear();
        bool quiet = (current_.menuOpen && previous_.menuOpen) || (current_.padsHidden && previous_.padsHidden);
        for (int vk = 1; vk < 256; ++vk) {
            if (!sim_->keyDown[static_cast<std::size_t>(vk)])
                continue;
            if (quiet)
                fault("key " + std::to_string(vk) + " is down while the menu is open or the pads are hidden");
            else if (!justified(vk)) {
                std::string why = "key " + std::to_string(vk) + " is down with no point on its control's pad;";
                for (int i = 0; i < 6; ++i) {
                    const TouchSlot& t = app.touch.touchSlots[static_cast<std::size_t>(i)];
                    why += " slot" + std::to_string(i) + "=" + std::to_string(t.id) + "@" + std::to_string(t.x) +
                           "," + std::to_string(t.y) + (t.down ? "v" : "^");
                }
                why += " left=" + std::to_string(current_.left.left) + "," + std::to_string(current_.left.top) +
                       " state=" + std::to_string(app.controls.padState);
                fault(why);
            }
        }
        if (sim_->leftButtonDown && !current_.mouseMode && !previous_.mouseMode)
            fault("the left button is held outside mouse mode");
        previous_ = current_;
        current_ = Seen{};
    }
};

std::string optionsText(const std::string& shipped)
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
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("padly_soak_" + std::to_string(seed) + "_" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir / "sys");
    std::ofstream(dir / "sys" / "options.txt", std::ios::binary) << padly::soak::optionsText(text.str());
    long faults = padly::soak::Soak(dir, seed).run(frames);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return faults == 0 ? 0 : 1;
}
