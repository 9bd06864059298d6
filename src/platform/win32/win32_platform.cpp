#include "platform/win32/win32_platform.h"

#include "platform/win32/gdiplus_flat.h"
#include "platform/win32/win32_text.h"

#include <imm.h>
#include <io.h>
#include <mmsystem.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlguid.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace padly {

using win32::narrow;
using win32::widen;

namespace {

constexpr const wchar_t* WindowClassName = L"PADLY";
constexpr const wchar_t* PenServiceProperty = L"MicrosoftTabletPenServiceProperty";
// The extra information of the mouse input the program sends itself ("PADL"), by which its hook tells it.
constexpr ULONG_PTR OwnInputTag = 0x5041444C;

HWND hwnd(WindowHandle window)
{
    return reinterpret_cast<HWND>(window);
}
WindowHandle handle(HWND window)
{
    return reinterpret_cast<WindowHandle>(window);
}

} // namespace

Win32Platform* Win32Platform::current_ = nullptr;

Win32Platform::Win32Platform(HINSTANCE instance) : instance_(instance ? instance : GetModuleHandleW(nullptr))
{
    current_ = this;
    // Sleep(1) and the frame clock need 1 ms steps; Windows gives about 15 ms without asking.
    timerPeriodSet_ = timeBeginPeriod(1) == TIMERR_NOERROR;
}

Win32Platform::~Win32Platform()
{
    unwatchForeground();
    if (trayIconAdded_)
        removeTrayIcon();
    for (auto& [id, surface] : surfaces_) {
        SelectObject(surface.dc, surface.previousBitmap);
        DeleteObject(surface.bitmap);
        DeleteDC(surface.dc);
    }
    surfaces_.clear();
    stopImaging();
    for (auto& [window, dc] : windowDcs_)
        ReleaseDC(window, dc);
    windowDcs_.clear();
    forgetProcedures();
    if (classRegistered_)
        UnregisterClassW(WindowClassName, instance_);
    if (timerPeriodSet_)
        timeEndPeriod(1);
    if (current_ == this)
        current_ = nullptr;
}

// --- Procedures -------------------------------------------------------------------------------------
// Every message goes to the logic unchanged (WM_MOUSEACTIVATE included: its answer keeps the pads from
// taking the focus). No exception may unwind through the system's dispatch code.

LRESULT CALLBACK Win32Platform::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Win32Platform* self = current_;
    if (self && self->windowProc_) {
        try {
            return self->windowProc_(handle(window), message, wParam, lParam);
        } catch (...) {
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

INT_PTR CALLBACK Win32Platform::dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    Win32Platform* self = current_;
    if (self && self->dialogProc_) {
        try {
            return self->dialogProc_(handle(dialog), message, wParam, lParam);
        } catch (...) {
        }
    }
    return FALSE;
}

LRESULT CALLBACK Win32Platform::mouseHookProcedure(int code, WPARAM wParam, LPARAM lParam)
{
    Win32Platform* self = current_;
    // The program's own button presses are not the user's: a press it sends must never hold the mouse point
    // down (a drag a finger started would then outlive the finger, with the button held in the game).
    const bool own = code >= 0 && reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->dwExtraInfo == OwnInputTag;
    if (self && self->hookProc_ && !own) {
        try {
            return self->hookProc_(code, wParam, lParam);
        } catch (...) {
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// --- Windows and messages ---------------------------------------------------------------------------

bool Win32Platform::registerWindowClass(const WindowProc& proc)
{
    windowProc_ = proc;
    WNDCLASSW wc{};
    wc.style = 0;
    wc.lpfnWndProc = windowProcedure;
    wc.hInstance = instance_;
    wc.hIcon = LoadIconW(instance_, L"IDI_ICON");
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = WindowClassName;
    if (RegisterClassW(&wc) != 0) {
        classRegistered_ = true;
        return true;
    }
    windowProc_ = nullptr;
    return false;
}

void Win32Platform::forgetProcedures()
{
    windowProc_ = nullptr;
    dialogProc_ = nullptr;
    hookProc_ = nullptr;
}

WindowHandle Win32Platform::createWindow(const WindowSpec& spec)
{
    std::wstring title = widen(spec.title ? spec.title : "");
    HWND window = CreateWindowExW(spec.exStyle, WindowClassName, title.c_str(), spec.style, spec.x, spec.y, spec.width,
                                  spec.height, nullptr, nullptr, instance_, nullptr);
    return handle(window);
}

bool Win32Platform::destroyWindow(WindowHandle window)
{
    return DestroyWindow(hwnd(window)) != 0;
}

bool Win32Platform::showWindow(WindowHandle window, int showCommand)
{
    return ShowWindow(hwnd(window), showCommand) != 0;
}

void Win32Platform::updateWindow(WindowHandle window)
{
    UpdateWindow(hwnd(window));
}

bool Win32Platform::setWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                                 std::uint32_t flags)
{
    return SetWindowPos(hwnd(window), hwnd(insertAfter), x, y, width, height, flags) != 0;
}

bool Win32Platform::onTopInOrder(const std::vector<WindowHandle>& topFirst)
{
    // A few reads of the window list, where a raise is a round of window-manager work per window.
    HWND at = GetTopWindow(nullptr);
    for (WindowHandle window : topFirst) {
        if (!at || at != hwnd(window) || !(GetWindowLongW(at, GWL_EXSTYLE) & WS_EX_TOPMOST))
            return false;
        at = GetWindow(at, GW_HWNDNEXT);
    }
    return !topFirst.empty();
}

bool Win32Platform::setLayeredWindowAttributes(WindowHandle window, Colour key, std::uint8_t alpha, std::uint32_t flags)
{
    return SetLayeredWindowAttributes(hwnd(window), key, alpha, flags) != 0;
}

bool Win32Platform::hasLayeredWindows()
{
    HMODULE user32 = LoadLibraryW(L"user32.dll");
    if (!user32)
        return false;
    bool found = GetProcAddress(user32, "SetLayeredWindowAttributes") != nullptr;
    FreeLibrary(user32);
    return found;
}

Point Win32Platform::clientToScreen(WindowHandle window, Point client)
{
    POINT p{client.x, client.y};
    ClientToScreen(hwnd(window), &p);
    return Point{p.x, p.y};
}

bool Win32Platform::getClientRect(WindowHandle window, Rect& out)
{
    RECT r{};
    bool ok = GetClientRect(hwnd(window), &r) != 0;
    out = ok ? Rect{r.left, r.top, r.right, r.bottom} : Rect{};
    return ok;
}

bool Win32Platform::getWindowRect(WindowHandle window, Rect& out)
{
    RECT r{};
    bool ok = GetWindowRect(hwnd(window), &r) != 0;
    out = ok ? Rect{r.left, r.top, r.right, r.bottom} : Rect{};
    return ok;
}

bool Win32Platform::moveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint)
{
    return MoveWindow(hwnd(window), x, y, width, height, repaint ? TRUE : FALSE) != 0;
}

void Win32Platform::setCapture(WindowHandle window)
{
    SetCapture(hwnd(window));
}

void Win32Platform::releaseCapture()
{
    ReleaseCapture();
}

int Win32Platform::getSystemMetrics(int index)
{
    return GetSystemMetrics(index);
}

bool Win32Platform::peekMessage(Message& out)
{
    if (!PeekMessageW(&lastMessage_, nullptr, 0, 0, PM_REMOVE))
        return false;
    out.window = handle(lastMessage_.hwnd);
    out.message = lastMessage_.message;
    out.wParam = lastMessage_.wParam;
    out.lParam = lastMessage_.lParam;
    return true;
}

void Win32Platform::dispatchMessage(const Message& message)
{
    // The message just taken keeps its time and cursor point; any other is dispatched as given.
    MSG msg = lastMessage_;
    if (msg.hwnd != hwnd(message.window) || msg.message != message.message || msg.wParam != message.wParam ||
        msg.lParam != message.lParam) {
        msg = MSG{};
        msg.hwnd = hwnd(message.window);
        msg.message = message.message;
        msg.wParam = message.wParam;
        msg.lParam = message.lParam;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void Win32Platform::postQuitMessage(int exitCode)
{
    PostQuitMessage(exitCode);
}

std::intptr_t Win32Platform::defWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                           std::intptr_t lParam)
{
    return DefWindowProcW(hwnd(window), message, wParam, lParam);
}

std::intptr_t Win32Platform::dialogBox(const char* resourceName, WindowHandle owner, const DialogProc& proc)
{
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd(owner), GWLP_HINSTANCE));
    if (!instance)
        instance = instance_;
    DialogProc outer = dialogProc_;
    dialogProc_ = proc;
    std::wstring name = widen(resourceName ? resourceName : "");
    INT_PTR result = DialogBoxParamW(instance, name.c_str(), hwnd(owner), dialogProcedure, 0);
    dialogProc_ = outer;
    return result;
}

void Win32Platform::endDialog(WindowHandle dialog, std::intptr_t result)
{
    EndDialog(hwnd(dialog), result);
}

void Win32Platform::setWindowExStyle(WindowHandle window, std::uint32_t exStyle)
{
    SetWindowLongA(hwnd(window), GWL_EXSTYLE, static_cast<LONG>(exStyle));
}

// --- Touch ------------------------------------------------------------------------------------------

bool Win32Platform::registerTouchWindow(WindowHandle window, std::uint32_t flags)
{
    return RegisterTouchWindow(hwnd(window), flags) != 0;
}

bool Win32Platform::unregisterTouchWindow(WindowHandle window)
{
    return UnregisterTouchWindow(hwnd(window)) != 0;
}

bool Win32Platform::getTouchInputInfo(std::intptr_t touchHandle, std::uint32_t count, TouchInput* out)
{
    // WM_TOUCH carries the number of points in the low word of wParam.
    count &= 0xFFFF;
    if (count == 0 || !out)
        return false;
    std::vector<TOUCHINPUT> points(count);
    if (!GetTouchInputInfo(reinterpret_cast<HTOUCHINPUT>(touchHandle), count, points.data(), sizeof(TOUCHINPUT)))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        out[i].x = points[i].x;
        out[i].y = points[i].y;
        out[i].id = points[i].dwID;
        out[i].flags = points[i].dwFlags;
    }
    return true;
}

void Win32Platform::closeTouchInputHandle(std::intptr_t touchHandle)
{
    CloseTouchInputHandle(reinterpret_cast<HTOUCHINPUT>(touchHandle));
}

void Win32Platform::setPenServiceProperty(WindowHandle window, std::uint32_t value)
{
    ATOM atom = GlobalAddAtomW(PenServiceProperty);
    SetPropW(hwnd(window), PenServiceProperty, reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(value)));
    GlobalDeleteAtom(atom);
}

// --- Tray icon --------------------------------------------------------------------------------------

bool Win32Platform::addTrayIcon(WindowHandle owner, std::uint32_t callbackMessage, const std::string& tip)
{
    trayIcon_ = NOTIFYICONDATAW{};
    trayIcon_.cbSize = sizeof(NOTIFYICONDATAW);
    trayIcon_.hWnd = hwnd(owner);
    trayIcon_.uID = 0;
    trayIcon_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    trayIcon_.uCallbackMessage = callbackMessage;
    trayIcon_.hIcon = LoadIconW(instance_, L"IDI_ICON");
    std::wstring wideTip = widen(tip);
    wcsncpy(trayIcon_.szTip, wideTip.c_str(), sizeof(trayIcon_.szTip) / sizeof(trayIcon_.szTip[0]) - 1);
    trayIconAdded_ = Shell_NotifyIconW(NIM_ADD, &trayIcon_) != 0;
    return trayIconAdded_;
}

bool Win32Platform::removeTrayIcon()
{
    bool removed = Shell_NotifyIconW(NIM_DELETE, &trayIcon_) != 0;
    trayIconAdded_ = false;
    return removed;
}

// --- Input injection and the mouse ------------------------------------------------------------------

std::uint32_t Win32Platform::sendInput(const KeyRecord& record)
{
    INPUT input{};
    input.type = record.type;
    input.ki.wVk = record.wVk;
    input.ki.wScan = record.wScan;
    input.ki.dwFlags = record.dwFlags;
    input.ki.time = record.time;
    input.ki.dwExtraInfo = record.dwExtraInfo;
    return SendInput(1, &input, sizeof(INPUT));
}

std::uint16_t Win32Platform::mapVirtualKey(std::uint32_t virtualKey)
{
    return static_cast<std::uint16_t>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
}

std::uintptr_t Win32Platform::getMessageExtraInfo()
{
    return static_cast<std::uintptr_t>(GetMessageExtraInfo());
}

void Win32Platform::keybdEvent(std::uint8_t virtualKey, std::uint8_t scan, std::uint32_t flags,
                               std::uintptr_t extraInfo)
{
    keybd_event(virtualKey, scan, flags, extraInfo);
}

void Win32Platform::mouseEvent(std::uint32_t flags)
{
    mouse_event(flags, 0, 0, 0, OwnInputTag);
}

bool Win32Platform::setCursorPos(int x, int y)
{
    return SetCursorPos(x, y) != 0;
}

Point Win32Platform::getCursorPos()
{
    POINT p{};
    GetCursorPos(&p);
    return Point{p.x, p.y};
}

HookHandle Win32Platform::setMouseHook(const HookProc& proc)
{
    hookProc_ = proc;
    HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, mouseHookProcedure, instance_, 0);
    return reinterpret_cast<HookHandle>(hook);
}

bool Win32Platform::unhookMouseHook(HookHandle hook)
{
    return UnhookWindowsHookEx(reinterpret_cast<HHOOK>(hook)) != 0;
}

std::intptr_t Win32Platform::callNextHook(HookHandle hook, int code, std::uintptr_t wParam, std::intptr_t lParam)
{
    return CallNextHookEx(reinterpret_cast<HHOOK>(hook), code, wParam, lParam);
}

bool Win32Platform::getFocusWindow(WindowHandle& out)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(GUITHREADINFO);
    if (!GetGUIThreadInfo(0, &info))
        return false;
    out = handle(info.hwndFocus);
    return true;
}

WindowHandle Win32Platform::getForegroundWindow()
{
    return handle(GetForegroundWindow());
}

WindowHandle Win32Platform::immGetDefaultImeWindow(WindowHandle window)
{
    return handle(ImmGetDefaultIMEWnd(hwnd(window)));
}

std::intptr_t Win32Platform::sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                         std::intptr_t lParam)
{
    return SendMessageW(hwnd(window), message, wParam, lParam);
}

void Win32Platform::enableIme(WindowHandle window, bool enable)
{
    // WINNLSEnableIME is exported by user32 but declared by no SDK header.
    using EnableImeFunction = BOOL(WINAPI*)(HWND, BOOL);
    static EnableImeFunction function = [] {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        FARPROC found = user32 ? GetProcAddress(user32, "WINNLSEnableIME") : nullptr;
        return reinterpret_cast<EnableImeFunction>(reinterpret_cast<void*>(found));
    }();
    if (function)
        function(hwnd(window), enable ? TRUE : FALSE);
}

// --- Clock ------------------------------------------------------------------------------------------

void Win32Platform::sleep(std::uint32_t milliseconds)
{
    Sleep(milliseconds);
}

void Win32Platform::waitForMessage(std::uint32_t milliseconds)
{
    // MWMO_INPUTAVAILABLE: also return for messages already in the queue, not only for new ones.
    // WaitForever is INFINITE.
    MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

bool Win32Platform::messageWaiting()
{
    return MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0;
}

std::uint32_t Win32Platform::timeGetTime()
{
    return ::timeGetTime();
}

// --- Files ------------------------------------------------------------------------------------------

bool Win32Platform::readFile(const std::string& path, std::string& bytes)
{
    const std::wstring wide = widen(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    FILE* file = _wfopen(wide.c_str(), L"rb");
    if (!file)
        return false;
    std::string content;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, got);
    bool ok = !std::ferror(file);
    std::fclose(file);
    if (ok)
        bytes = std::move(content);
    return ok;
}

bool Win32Platform::isReadOnlyFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_READONLY);
}

namespace {

HANDLE createNew(const std::wstring& path)
{
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool alreadyThere()
{
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED;
}

} // namespace

bool Win32Platform::replaceFile(const std::string& path, const std::string& bytes)
{
    const std::wstring target = widen(path);
    // MoveFileEx would refuse a read-only file only after the new file was written; refuse it first.
    if (isReadOnlyFile(path))
        return false;
    std::wstring fresh = target + L".new";
    // CREATE_NEW never opens what stands at the name, a link included.
    HANDLE file = createNew(fresh);
    if (file == INVALID_HANDLE_VALUE && alreadyThere()) {
        // A plain file left by a rewrite that never ended goes; a link, a folder or a read-only file stays as
        // it is and the new file takes another name.
        const DWORD stale = GetFileAttributesW(fresh.c_str());
        const DWORD keep = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY;
        if (stale != INVALID_FILE_ATTRIBUTES && !(stale & keep) && DeleteFileW(fresh.c_str()))
            file = createNew(fresh);
        for (int n = 1; file == INVALID_HANDLE_VALUE && alreadyThere() && n <= 99; ++n) {
            fresh = target + L".new" + std::to_wstring(n);
            file = createNew(fresh);
        }
    }
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD wrote = 0;
        ok = WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) && wrote == chunk;
        done += wrote;
    }
    ok = FlushFileBuffers(file) && ok; // on the disk before it replaces the old file
    ok = CloseHandle(file) && ok;
    if (ok)
        ok = MoveFileExW(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok)
        DeleteFileW(fresh.c_str());
    return ok;
}

// --- Shell ------------------------------------------------------------------------------------------

bool Win32Platform::shellOpen(const std::string& target)
{
    HINSTANCE result = ShellExecuteW(nullptr, L"open", widen(target).c_str(), nullptr, L"", SW_SHOWNA);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

std::vector<std::string> Win32Platform::findFiles(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(widen(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(narrow(found.cFileName));
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

std::string Win32Platform::resolveShortcut(const std::string& shortcutPath)
{
    // IPersistFile::Load wants an absolute path; the logic's paths are relative to the working folder.
    wchar_t fullPath[MAX_PATH] = {};
    std::wstring given = widen(shortcutPath);
    DWORD length = GetFullPathNameW(given.c_str(), MAX_PATH, fullPath, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return std::string();

    HRESULT init = CoInitialize(nullptr); // S_FALSE (already initialised) must be balanced too
    if (FAILED(init))
        return std::string();
    std::string target;
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            if (SUCCEEDED(file->Load(fullPath, STGM_READ))) {
                wchar_t path[MAX_PATH] = {};
                WIN32_FIND_DATAW data{};
                if (link->GetPath(path, MAX_PATH, &data, 0) == S_OK)
                    target = narrow(path);
            }
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return target;
}

bool Win32Platform::createProcess(const std::string& application, const std::string& commandLine)
{
    std::wstring app = widen(application);
    std::wstring command = widen(commandLine);
    std::vector<wchar_t> commandBuffer(command.begin(), command.end()); // CreateProcessW may write into it
    commandBuffer.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(STARTUPINFOW);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(app.empty() ? nullptr : app.c_str(), commandBuffer.data(), nullptr, nullptr, FALSE,
                        NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace padly
