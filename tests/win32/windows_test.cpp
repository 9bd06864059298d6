// Windows, placement, layered attributes, messages, the tray dialog and the tray icon on the real platform.
#include "win32_fixture.h"

#include <thread>

namespace padly::test {
namespace {

constexpr std::uint32_t PadExStyle = win::WsExNoActivate | win::WsExLayered | win::WsExToolWindow | win::WsExTopmost;
constexpr std::uint32_t PadStyle = win::WsPopup | win::WsVisible;

using WindowsTest = Win32Test;

TEST_F(WindowsTest, PadWindowsKeepTheirStylesAndTakeTheRectanglesTheyArePlacedAt)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 250, 250);
    WindowHandle menu =
        makeWindow(win::WsExLayered | win::WsExToolWindow | win::WsExTopmost, win::WsPopup, 0, 0, 650, 650);
    ASSERT_NE(pad, 0u);
    ASSERT_NE(menu, 0u);
    HWND padWindow = reinterpret_cast<HWND>(pad);
    EXPECT_EQ(static_cast<std::uint32_t>(GetWindowLongW(padWindow, GWL_EXSTYLE)) & PadExStyle, PadExStyle);
    EXPECT_TRUE(IsWindowVisible(padWindow));
    EXPECT_FALSE(IsWindowVisible(reinterpret_cast<HWND>(menu)));

    struct Case {
        int x, y, width, height;
    };
    const Case cases[] = {
        {0, 830, 200, 250},     // the left pad on a 1920 x 1080 screen
        {1680, 830, 240, 250},  // the right pad
        {-200, 1030, 200, 250}, // hidden: beyond the left edge
        {1890, 1030, 240, 250}, // hidden: only a corner on the screen
        {-20, 810, 240, 290},   // a guard window
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform->setWindowPos(pad, win::HwndTopmost, c.x, c.y, c.width, c.height, win::SwpShowWindow));
        Rect r;
        ASSERT_TRUE(platform->getWindowRect(pad, r));
        EXPECT_EQ(r, (Rect{c.x, c.y, c.x + c.width, c.y + c.height})) << c.x << "," << c.y;
        Rect client;
        ASSERT_TRUE(platform->getClientRect(pad, client));
        EXPECT_EQ(client, (Rect{0, 0, c.width, c.height}));
        EXPECT_EQ(platform->clientToScreen(pad, Point{5, 7}), (Point{c.x + 5, c.y + 7}));
    }
    EXPECT_TRUE(GetWindowLongW(padWindow, GWL_EXSTYLE) & WS_EX_TOPMOST);

    // The menu placement neither shows nor hides the menu window.
    ASSERT_TRUE(platform->setWindowPos(menu, win::HwndTopmost, 604, 184, 712, 712, win::SwpNoRedraw));
    Rect r;
    ASSERT_TRUE(platform->getWindowRect(menu, r));
    EXPECT_EQ(r, (Rect{604, 184, 1316, 896}));
    EXPECT_FALSE(IsWindowVisible(reinterpret_cast<HWND>(menu)));

    ASSERT_TRUE(platform->moveWindow(menu, 10, 20, 30, 40, false));
    ASSERT_TRUE(platform->getWindowRect(menu, r));
    EXPECT_EQ(r, (Rect{10, 20, 40, 60}));
}

// A control frame asks for both pads' client origins; the platform keeps them until a message says a window
// moved, however it was moved.
TEST_F(WindowsTest, ClientOriginsFollowEveryMoveOfAWindow)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 100, 200, 250, 250);
    ASSERT_NE(pad, 0u);
    HWND padWindow = reinterpret_cast<HWND>(pad);
    EXPECT_EQ(platform->clientToScreen(pad, Point{0, 0}), (Point{100, 200}));
    EXPECT_TRUE(platform->clientOriginKnown(pad));
    EXPECT_EQ(platform->clientToScreen(pad, Point{3, -4}), (Point{103, 196}));

    // Moved by the system's own call, not the platform's.
    ASSERT_TRUE(SetWindowPos(padWindow, HWND_TOPMOST, 300, 400, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_EQ(platform->clientToScreen(pad, Point{0, 0}), (Point{300, 400}));

    // Moved from another thread: the move reaches the window as a message, taken with the next messages.
    std::thread mover([padWindow] {
        SetWindowPos(padWindow, HWND_TOPMOST, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    });
    mover.join();
    pump(100);
    EXPECT_EQ(platform->clientToScreen(pad, Point{0, 0}), (Point{50, 60}));

    // Resized, and a window that goes: its handle is forgotten.
    ASSERT_TRUE(MoveWindow(padWindow, 70, 80, 120, 130, FALSE));
    EXPECT_EQ(platform->clientToScreen(pad, Point{1, 1}), (Point{71, 81}));
    ASSERT_TRUE(platform->destroyWindow(pad));
    windows.clear();
    EXPECT_FALSE(platform->clientOriginKnown(pad));
}

TEST_F(WindowsTest, TheZOrderQuestionHoldsOnlyForTopmostWindowsAtTheTopInTheOrderAsked)
{
    const int raise = win::SwpNoSize | win::SwpNoMove | win::SwpNoActivate;
    WindowHandle a = makeWindow(PadExStyle, PadStyle, 0, 0, 50, 50);
    WindowHandle b = makeWindow(PadExStyle, PadStyle, 60, 0, 50, 50);
    WindowHandle c = makeWindow(PadExStyle, PadStyle, 120, 0, 50, 50);
    WindowHandle plain = makeWindow(0, PadStyle, 180, 0, 50, 50);
    ASSERT_TRUE(a && b && c && plain);
    for (WindowHandle w : {a, b, c})
        ASSERT_TRUE(platform->setWindowPos(w, win::HwndTopmost, 0, 0, 0, 0, raise));
    pump(50);
    struct Case {
        std::vector<WindowHandle> topFirst;
        bool onTop;
    };
    const Case raisedInOrder[] = {
        {{c, b, a}, true}, {{c, b}, true},     {{c}, true}, {{c, a, b}, false},
        {{b, a}, false},   {{a, b, c}, false}, {{}, false}, {{c, b, a, plain}, false},
    };
    for (const Case& k : raisedInOrder)
        EXPECT_EQ(platform->onTopInOrder(k.topFirst), k.onTop) << k.topFirst.size() << " windows";

    // Raising one of them again puts it first.
    ASSERT_TRUE(platform->setWindowPos(a, win::HwndTopmost, 0, 0, 0, 0, raise));
    EXPECT_TRUE(platform->onTopInOrder({a, c, b}));
    EXPECT_FALSE(platform->onTopInOrder({c, b, a}));

    // A window that loses the topmost style no longer counts, even where it stands.
    ASSERT_TRUE(platform->setWindowPos(a, reinterpret_cast<WindowHandle>(HWND_NOTOPMOST), 0, 0, 0, 0, raise));
    EXPECT_FALSE(platform->onTopInOrder({a, c, b}));
    EXPECT_TRUE(platform->onTopInOrder({c, b}));
}

TEST_F(WindowsTest, LayeredAttributesAreTakenAsGiven)
{
    ASSERT_TRUE(platform->hasLayeredWindows());
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 250, 250);
    ASSERT_NE(pad, 0u);
    struct Case {
        Colour key;
        std::uint8_t alpha;
        std::uint32_t flags;
    };
    const Case cases[] = {
        {rgb(0, 0, 0), 200, win::LwaColorKey | win::LwaAlpha},
        {rgb(255, 255, 255), 240, win::LwaColorKey | win::LwaAlpha},
        {0, 1, win::LwaAlpha},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform->setLayeredWindowAttributes(pad, c.key, c.alpha, c.flags));
        COLORREF key = 0;
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(reinterpret_cast<HWND>(pad), &key, &alpha, &flags));
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(alpha, c.alpha);
        if (c.flags & win::LwaColorKey) {
            EXPECT_EQ(key, c.key);
        }
    }
}

TEST_F(WindowsTest, MessagesReachTheLogicWithTheirParametersAndItsAnswerComesBack)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 100, 100);
    ASSERT_NE(pad, 0u);
    Message none;
    pump(50);
    log.clear();

    PostMessageW(reinterpret_cast<HWND>(pad), win::TrayCallbackMessage, 0, win::MsgLButtonDown);
    Message taken;
    ASSERT_TRUE(platform->peekMessage(taken));
    EXPECT_EQ(taken.window, pad);
    EXPECT_EQ(taken.message, win::TrayCallbackMessage);
    EXPECT_EQ(taken.lParam, static_cast<std::intptr_t>(win::MsgLButtonDown));
    platform->dispatchMessage(taken);
    ASSERT_EQ(received(win::TrayCallbackMessage).size(), 1u);
    EXPECT_EQ(received(win::TrayCallbackMessage)[0].lParam, static_cast<std::intptr_t>(win::MsgLButtonDown));

    // A click on a pad asks whether to activate it; the logic's answer must reach the system unchanged.
    LRESULT answer =
        SendMessageW(reinterpret_cast<HWND>(pad), WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(answer, win::MaNoActivate);
    EXPECT_EQ(received(win::MsgMouseActivate).size(), 1u);

    platform->postQuitMessage(0);
    ASSERT_TRUE(platform->peekMessage(taken));
    EXPECT_EQ(taken.message, win::MsgQuit);
    EXPECT_FALSE(platform->peekMessage(none));
}

TEST_F(WindowsTest, DestroyingAWindowSendsItsDestroyMessageToTheLogic)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 100, 100);
    ASSERT_NE(pad, 0u);
    ASSERT_TRUE(platform->destroyWindow(pad));
    windows.clear();
    ASSERT_EQ(received(win::MsgDestroy).size(), 1u);
    EXPECT_EQ(received(win::MsgDestroy)[0].window, pad);
}

// The tray dialog's buttons as shown: their captions and whether each caption fits inside its button.
struct TrayButtons {
    std::wstring texts[3];
    bool fits[3] = {};
};

const std::wstring JapaneseCaptions[3] = {L"\u8a2d\u5b9a", L"WEB", L"\u7d42\u4e86"}; // 設定 WEB 終了
const std::wstring EnglishCaptions[3] = {L"Settings", L"Web", L"Quit"};

TrayButtons readTrayButtons(HWND dialog)
{
    TrayButtons seen;
    for (int id = win::TrayButtonOptions; id <= win::TrayButtonExit; ++id) {
        const int i = id - win::TrayButtonOptions;
        wchar_t text[32] = {};
        GetDlgItemTextW(dialog, id, text, 32);
        seen.texts[i] = text;
        HWND button = GetDlgItem(dialog, id);
        HDC dc = GetDC(button);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text, lstrlenW(text), &extent);
        SelectObject(dc, old);
        ReleaseDC(button, dc);
        RECT client{};
        GetClientRect(button, &client);
        // The button's edge takes a few pixels on each side.
        seen.fits[i] = extent.cx > 0 && extent.cx + 6 <= client.right && extent.cy <= client.bottom;
    }
    return seen;
}

void expectCaptions(const TrayButtons& seen, const std::wstring (&expected)[3], const char* what)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen.texts[i], expected[i]) << what << " button " << i + win::TrayButtonOptions;
        EXPECT_TRUE(seen.fits[i]) << what << " button " << i + win::TrayButtonOptions << " clips its caption";
    }
}

TEST_F(WindowsTest, TrayDialogIsModelessTitledWithACloseBoxAndTakesItsKeysThroughTheLoop)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 100, 100);
    ASSERT_NE(pad, 0u);
    struct Seen {
        TrayButtons buttons;
        bool caption = false;
        bool closeBox = false;
        std::wstring title;
        std::vector<std::uintptr_t> commands;
        int destroyed = 0;
    } seen;
    const WindowHandle dialog = platform->createDialog(
        "ADIALOG", pad,
        [&](WindowHandle d, std::uint32_t message, std::uintptr_t wParam, std::intptr_t) -> std::intptr_t {
            HWND h = reinterpret_cast<HWND>(d);
            switch (message) {
            case WM_INITDIALOG: {
                seen.buttons = readTrayButtons(h);
                const LONG style = GetWindowLongW(h, GWL_STYLE);
                seen.caption = (style & WS_CAPTION) == WS_CAPTION;
                seen.closeBox = (style & WS_SYSMENU) != 0;
                wchar_t title[32] = {};
                GetWindowTextW(h, title, 32);
                seen.title = title;
                return TRUE;
            }
            case WM_COMMAND:
                seen.commands.push_back(wParam & 0xFFFF);
                return TRUE;
            case WM_DESTROY:
                ++seen.destroyed;
                return FALSE;
            default:
                return FALSE;
            }
        });
    ASSERT_NE(dialog, 0u) << "WM_INITDIALOG ran before createDialog returned";
    HWND d = reinterpret_cast<HWND>(dialog);
    const bool japanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
    expectCaptions(seen.buttons, japanese ? JapaneseCaptions : EnglishCaptions, "user's language");
    EXPECT_TRUE(seen.caption);
    EXPECT_TRUE(seen.closeBox);
    EXPECT_EQ(seen.title, L"Padly");
    EXPECT_EQ(GetWindow(d, GW_OWNER), reinterpret_cast<HWND>(pad));

    // Made topmost and shown the way the logic does it, and given the keyboard.
    ASSERT_TRUE(platform->setWindowPos(dialog, win::HwndTopmost, 0, 0, 0, 0,
                                       win::SwpNoMove | win::SwpNoSize | win::SwpShowWindow));
    EXPECT_TRUE(GetWindowLongW(d, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowVisible(d));
    EXPECT_TRUE(platform->setForegroundWindow(dialog));
    EXPECT_EQ(platform->getForegroundWindow(), dialog);

    // Escape on a button, taken and dispatched by the program's own loop, is the dialog's IDCANCEL; the pad's
    // messages still reach the window procedure.
    PostMessageW(GetDlgItem(d, win::TrayButtonOptions), WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(reinterpret_cast<HWND>(pad), WM_USER + 5, 0, 0);
    pump(200);
    EXPECT_EQ(seen.commands, (std::vector<std::uintptr_t>{static_cast<std::uintptr_t>(win::DialogCancel)}));
    EXPECT_EQ(received(WM_USER + 5).size(), 1u);

    ASSERT_TRUE(platform->destroyWindow(dialog));
    EXPECT_FALSE(IsWindow(d));
    EXPECT_EQ(seen.destroyed, 1);
    // The procedure is let go with the dialog: a message to where it was reaches nothing, and the loop runs on.
    PostMessageW(reinterpret_cast<HWND>(pad), WM_USER + 6, 0, 0);
    pump(100);
    EXPECT_EQ(received(WM_USER + 6).size(), 1u);
    EXPECT_EQ(seen.commands.size(), 1u);
}

TEST_F(WindowsTest, TheWorkAreaLiesOnTheScreenAndTheTrayIconRectIsUnknownWithoutAnIcon)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    Rect work;
    ASSERT_TRUE(platform->getWorkArea(Point{width - 1, height - 1}, work));
    EXPECT_GE(work.left, 0);
    EXPECT_GE(work.top, 0);
    EXPECT_LE(work.right, width);
    EXPECT_LE(work.bottom, height);
    EXPECT_GT(work.right - work.left, width / 2);
    EXPECT_GT(work.bottom - work.top, height / 2);
    Rect icon;
    EXPECT_FALSE(platform->getTrayIconRect(icon)) << "no icon added";
}

// A dialog procedure that reads the buttons into the TrayButtons record given as the parameter and ends.
INT_PTR CALLBACK readButtonsAndEnd(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    *reinterpret_cast<TrayButtons*>(lParam) = readTrayButtons(dialog);
    EndDialog(dialog, 1);
    return TRUE;
}

// Collects the languages one resource is stored in.
BOOL CALLBACK addLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR list)
{
    reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
    return TRUE;
}

TEST_F(WindowsTest, TrayDialogIsStoredInUsEnglishAndJapaneseWithNoNeutralCopy)
{
    // A neutral copy would be chosen before the Japanese one, and a copy in any English but US English would
    // leave the first stored language (Japanese) as the fallback of every other system.
    HMODULE module = GetModuleHandleW(nullptr);
    std::vector<WORD> languages;
    EnumResourceLanguagesW(module, MAKEINTRESOURCEW(5), L"ADIALOG", addLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    EXPECT_EQ(languages, (std::vector<WORD>{MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                            MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}));

    struct Case {
        WORD language;
        const std::wstring (&captions)[3];
        const char* what;
    };
    const Case cases[] = {
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), EnglishCaptions, "US English copy"},
        {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), JapaneseCaptions, "Japanese copy"},
    };
    for (const Case& c : cases) {
        HRSRC found = FindResourceExW(module, MAKEINTRESOURCEW(5), L"ADIALOG", c.language);
        ASSERT_NE(found, nullptr) << c.what;
        const auto* dialogTemplate = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module, found)));
        ASSERT_NE(dialogTemplate, nullptr) << c.what;
        TrayButtons seen;
        INT_PTR result = DialogBoxIndirectParamW(module, dialogTemplate, nullptr, readButtonsAndEnd,
                                                 reinterpret_cast<LPARAM>(&seen));
        EXPECT_EQ(result, 1) << c.what;
        expectCaptions(seen, c.captions, c.what);
    }
}

TEST_F(WindowsTest, TrayDialogFollowsTheThreadLanguageWithUsEnglishForEveryLanguageButJapanese)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 100, 100);
    ASSERT_NE(pad, 0u);
    // A language without a copy of its own falls back to the user's language, then to US English.
    const bool userJapanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ||
                              PRIMARYLANGID(GetUserDefaultLangID()) == LANG_JAPANESE;
    const auto& fallback = userJapanese ? JapaneseCaptions : EnglishCaptions;
    struct Case {
        WORD language;
        const std::wstring (&captions)[3];
        const char* what;
    };
    const Case cases[] = {
        {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), JapaneseCaptions, "Japanese"},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), EnglishCaptions, "US English"},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), fallback, "British English"},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), fallback, "German"},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), fallback, "Chinese"},
        {MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN), fallback, "Korean"},
    };
    const LCID locale = GetThreadLocale();
    const LANGID uiLanguage = GetThreadUILanguage();
    for (const Case& c : cases) {
        // The loader of current Windows follows the thread's UI language, Wine's the thread's locale.
        SetThreadUILanguage(c.language);
        SetThreadLocale(MAKELCID(c.language, SORT_DEFAULT));
        TrayButtons seen;
        bool inited = false;
        const WindowHandle dialog = platform->createDialog(
            "ADIALOG", pad, [&](WindowHandle d, std::uint32_t message, std::uintptr_t, std::intptr_t) -> std::intptr_t {
                if (message != win::MsgInitDialog)
                    return FALSE;
                seen = readTrayButtons(reinterpret_cast<HWND>(d));
                inited = true;
                return TRUE;
            });
        platform->destroyWindow(dialog);
        SetThreadLocale(locale);
        SetThreadUILanguage(uiLanguage);
        ASSERT_TRUE(inited) << c.what;
        expectCaptions(seen, c.captions, c.what);
    }
}

TEST_F(WindowsTest, TrayIconIsAddedAndRemoved)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 100, 100);
    ASSERT_NE(pad, 0u);
    EXPECT_TRUE(platform->addTrayIcon(pad, win::TrayCallbackMessage, "Padly"));
    EXPECT_TRUE(platform->removeTrayIcon());
}

TEST_F(WindowsTest, ProgramIsPerMonitorDpiAwareAndCarriesItsIconInThreeSizes)
{
    // Placement and touch points are physical pixels only when the manifest's DPI awareness took effect.
    DPI_AWARENESS awareness = GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext());
    EXPECT_EQ(awareness, DPI_AWARENESS_PER_MONITOR_AWARE);

    for (int size : {48, 32, 16}) {
        HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), L"IDI_ICON", IMAGE_ICON, size, size, 0);
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(static_cast<HICON>(icon), &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(static_cast<HICON>(icon));
    }
}

TEST_F(WindowsTest, WaitingForAMessageEndsWhenOneArrivesOrWhenTheTimeIsUp)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 50, 50);
    ASSERT_NE(pad, 0u);
    pump(50);

    // Nothing waiting: the wait takes about the time asked for.
    std::uint32_t start = platform->timeGetTime();
    platform->waitForMessage(30);
    std::uint32_t waited = platform->timeGetTime() - start;
    EXPECT_GE(waited, 25u);
    EXPECT_LT(waited, 500u);

    // A message waiting in the queue ends the wait at once, also one that an earlier look already saw.
    PostMessageW(reinterpret_cast<HWND>(pad), WM_USER + 7, 0, 0);
    MSG seen;
    PeekMessageW(&seen, nullptr, 0, 0, PM_NOREMOVE);
    start = platform->timeGetTime();
    platform->waitForMessage(2000);
    EXPECT_LT(platform->timeGetTime() - start, 500u);
}

} // namespace
} // namespace padly::test
