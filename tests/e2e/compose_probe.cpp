// Times composePads on the real platform (GDI under whatever runs it) with the options file of the
// working folder: the pads at rest and with every pressed image showing, each drawn and presented in full,
// and an unchanged picture, which is not presented again. Prints one line per case:
//   composePads <case> median <us> p90 <us> max <us> (<n> compositions)
#include "app/app.h"
#include "app/options.h"
#include "app/pad_drawing.h"
#include "app/touch_intake.h"
#include "platform/win32/win32_platform.h"
#include "platform/win_constants.h"
#include "render/composition.h"
#include "render/skins.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace padly;

void pumpMessages(Platform& platform)
{
    Message m;
    while (platform.peekMessage(m))
        platform.dispatchMessage(m);
}

void timeCompositions(App& app, const char* name, bool pressed, bool changed)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> us;
    for (int i = 0; i < 550; ++i) {
        if (pressed) {
            app.controls.leftPressMarks.fill(1);
            app.controls.rightPressMarks.fill(1);
        }
        if (changed)
            app.render.presentedPictureValid = false;
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        composePads(app);
        GdiFlush();
        QueryPerformanceCounter(&end);
        if (i >= 50) // the first ones warm the caches
            us.push_back(static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 / frequency.QuadPart);
        if (i % 50 == 0)
            pumpMessages(app.platform);
    }
    std::sort(us.begin(), us.end());
    std::printf("composePads %s median %.0f p90 %.0f max %.0f (%zu compositions)\n", name, us[us.size() / 2],
                us[us.size() * 9 / 10], us.back(), us.size());
}

} // namespace

// An optional argument sets the pad size instead of the options file's.
int main(int argc, char** argv)
{
    Win32Platform platform(GetModuleHandleW(nullptr));
    App app(platform);
    app.windows.screenWidth = platform.getSystemMetrics(win::SmCxScreen);
    app.windows.screenHeight = platform.getSystemMetrics(win::SmCyScreen);
    if (!platform.registerWindowClass([&app](WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
            return padWindowProc(app, w, m, wp, lp);
        }))
        return 1;
    const std::uint32_t padEx = win::WsExNoActivate | win::WsExLayered | win::WsExToolWindow | win::WsExTopmost;
    // The windows start-up makes; the menu's is made only while the menu is open, which these compositions
    // never are.
    WindowHandle* slots[] = {&app.windows.padWindow(padly::Panel::Left), &app.windows.padWindow(padly::Panel::Right),
                             &app.windows.guardWindow(padly::Panel::Left),
                             &app.windows.guardWindow(padly::Panel::Right)};
    for (WindowHandle* slot : slots) {
        *slot = platform.createWindow(WindowSpec{padEx, win::WsPopup | win::WsVisible, "Padly2", 0, 0, 250, 250});
        if (!*slot)
            return 1;
    }
    platform.acquireWindowDc(app.windows.padWindow(padly::Panel::Left));
    platform.acquireWindowDc(app.windows.padWindow(padly::Panel::Right));
    listSkins(app.platform, app.render);
    readOptions(app);
    if (argc > 1) {
        // The sizes and the layout follow the setting.
        app.settings().padSize = std::max(20, std::atoi(argv[1]));
    }
    platform.startImaging();
    renderSetup(renderView(app));
    rebuildPadBackgrounds(renderView(app));
    pumpMessages(platform);

    std::printf("padSize %d\n", app.settings().padSize);
    timeCompositions(app, "at-rest", false, true);
    timeCompositions(app, "all-pressed", true, true);
    timeCompositions(app, "unchanged", false, false);

    releaseRenderSurfaces(renderView(app));
    for (WindowHandle* w : slots)
        platform.destroyWindow(*w);
    pumpMessages(platform);
    return 0;
}
