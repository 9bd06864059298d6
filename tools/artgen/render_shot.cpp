// padly_render_shot OUTPUT_FOLDER [PAD_SIZE]: composes the pads and the menu with the shipped art on the
// simulated platform and writes what each window shows as PNG files (idle, pressed, menu open), to look at
// the artwork as the program draws it.
#include "app/app.h"
#include "app/pad_drawing.h"
#include "menu/menu_view.h"
#include "platform/sim/sim_platform.h"
#include "platform/sim/sim_png.h"
#include "render/composition.h"
#include "support/sim_program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Exit status is 2 for a bad command line, 1 when the folder or a picture cannot be written, and 0
// otherwise. A failed picture does not end the run: the later ones are still attempted and the
// failure is kept in ok.
int main(int argc, char** argv)
{
    using namespace padly;
    if (argc < 2) {
        std::fprintf(stderr, "usage: padly_render_shot OUTPUT_FOLDER [PAD_SIZE]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // atoi gives 0 for text that is not a number, so the range check below rejects that too.
    const int padSize = argc > 2 ? std::atoi(argv[2]) : 200;
    if (padSize < 20 || padSize > 2000) {
        std::fprintf(stderr, "padly_render_shot: pad size out of range\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "padly_render_shot: cannot make the folder %s: %s\n", out.string().c_str(),
                     ec.message().c_str());
        return 1;
    }

    SimPlatform sim;
    sim.root = PADLY_SOURCE_DIR;
    App app(sim);
    test::buildProgram(sim, app, test::drawingOptions(padSize));
    renderSetup(renderView(app));
    rebuildPadBackgrounds(renderView(app));

    // The right pad is saved before ok is consulted, so a failure on the left never skips it.
    // Callers put shoot first in their && for the same reason.
    auto shoot = [&](const char* name) {
        bool ok = savePresentedPng(sim, app.windows.padWindow(padly::Panel::Left),
                                   (out / (std::string(name) + "_left.png")).string());
        ok = savePresentedPng(sim, app.windows.padWindow(padly::Panel::Right),
                              (out / (std::string(name) + "_right.png")).string()) &&
             ok;
        if (!ok)
            std::fprintf(stderr, "padly_render_shot: cannot write %s\n", name);
        return ok;
    };
    composePads(app);
    bool ok = shoot("idle");
    ControlState& c = app.controls;
    // The state is set directly instead of through input, so the windows show it only after the
    // next composePads.
    c.leftPressMarks[1] = c.leftPressMarks[3] = c.leftPressMarks[10] = true;
    c.rightPressMarks[2] = c.rightPressMarks[3] = c.rightPressMarks[7] = true;
    c.mouseMode = true;
    c.padsHidden = true;
    composePads(app);
    ok = shoot("pressed") && ok;
    // Only these two flags are reset. The press marks set above are not cleared here before the
    // menu pictures.
    c.mouseMode = c.padsHidden = false;
    c.menuOpen = true;
    formatMenuTexts(menuContext(app));
    composePads(app);
    ok = shoot("menu") && ok;
    ok = savePresentedPng(sim, app.windows.menuWindow, (out / "menu_window.png").string()) && ok;
    return ok ? 0 : 1;
}
