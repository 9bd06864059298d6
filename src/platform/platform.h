// The one door from the logic to the outside world, in roles: windows and messages, touch, the tray icon,
// input injection, clock, drawing, shell, files, folder watches and the system's services. Two backends
// implement it: platform/win32 (the real calls, thin) and platform/sim (a model of the platform for tests and
// tools). The program object receives it by reference and never knows which it has; each layer below the
// program takes only the roles it calls.
//
// Coordinates are physical screen pixels (the program is per-monitor DPI aware), strings are UTF-8
// (paths and texts of the system are ASCII), and handles are opaque with 0 meaning "none".
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace padly {

// The class's window procedure, the tray dialog's procedure and the low-level mouse hook procedure, as the
// logic implements them; the backend calls them on the program's one thread.
using WindowProc = std::function<std::intptr_t(WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t)>;
using DialogProc = std::function<std::intptr_t(WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t)>;
using HookProc = std::function<std::intptr_t(int, std::uintptr_t, std::intptr_t)>;

// One window's new place in a batch of moves (SetWindowPos's arguments).
struct WindowMove {
    WindowHandle window = 0;
    WindowHandle insertAfter = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint32_t flags = 0;
};

// The time-out of a wait that ends only when a message arrives (INFINITE).
constexpr std::uint32_t WaitForever = 0xFFFFFFFF;

// Windows and messages.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Registers the window class "PADLY" (icon IDI_ICON, arrow cursor, black background) with the given
    // procedure. False when the platform refuses.
    virtual bool registerWindowClass(const WindowProc& proc) = 0;
    // CreateWindowExW of class "PADLY"; 0 on failure.
    virtual WindowHandle createWindow(const WindowSpec& spec) = 0;
    virtual bool destroyWindow(WindowHandle window) = 0;
    virtual bool showWindow(WindowHandle window, int showCommand) = 0;
    virtual void updateWindow(WindowHandle window) = 0;
    virtual bool setWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                              std::uint32_t flags) = 0;
    // BeginDeferWindowPos, DeferWindowPos of each move, EndDeferWindowPos: the windows take their new places
    // together, in one request to the system, and are drawn once. Where a batch cannot be made, each moves on
    // its own (setWindowPos). False when a move failed.
    virtual bool moveWindows(const std::vector<WindowMove>& moves)
    {
        bool moved = true;
        for (const WindowMove& m : moves)
            moved = setWindowPos(m.window, m.insertAfter, m.x, m.y, m.width, m.height, m.flags) && moved;
        return moved;
    }
    // Are these windows, the first at the very top, the top of the z-order, one below the other as listed and
    // each with the topmost style? False when the platform cannot tell, so that the caller raises them.
    virtual bool onTopInOrder(const std::vector<WindowHandle>& topFirst)
    {
        (void)topFirst;
        return false;
    }
    virtual bool setLayeredWindowAttributes(WindowHandle window, Colour key, std::uint8_t alpha,
                                            std::uint32_t flags) = 0;
    // The layered-window check of the start-up: does user32 offer SetLayeredWindowAttributes?
    virtual bool hasLayeredWindows() = 0;
    virtual Point clientToScreen(WindowHandle window, Point client) = 0;
    // GetClientRect; false (and an empty rectangle) when the window does not exist.
    virtual bool getClientRect(WindowHandle window, Rect& out) = 0;
    virtual bool getWindowRect(WindowHandle window, Rect& out) = 0;
    virtual bool moveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint) = 0;
    virtual void setCapture(WindowHandle window) = 0;
    virtual void releaseCapture() = 0;
    virtual int getSystemMetrics(int index) = 0;
    // The effective DPI of the primary display (96 at 100 % scale, 144 at 150 %); 96 when the system cannot
    // tell.
    virtual int primaryDisplayDpi() = 0;
    // PeekMessageW(any window, all messages, PM_REMOVE): true when a message was taken.
    virtual bool peekMessage(Message& out) = 0;
    // TranslateMessage and DispatchMessageW.
    virtual void dispatchMessage(const Message& message) = 0;
    virtual void postQuitMessage(int exitCode) = 0;
    virtual std::intptr_t defWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                        std::intptr_t lParam) = 0;
    // CreateDialogParamW of the named dialog resource: a modeless dialog owned by owner, whose messages come
    // through the program's own loop (peekMessage, dispatchMessage), so frames go on while it is open. The
    // dispatch gives the dialog's keys (Tab, Enter, Escape) to IsDialogMessageW first; Escape then arrives as
    // WM_COMMAND IDCANCEL. WM_INITDIALOG reaches the procedure before this returns; destroyWindow ends the
    // dialog. 0 when it cannot be made.
    virtual WindowHandle createDialog(const char* resourceName, WindowHandle owner, const DialogProc& proc) = 0;
    // SetForegroundWindow: the window comes to the front and takes the keyboard; false when refused.
    virtual bool setForegroundWindow(WindowHandle window) = 0;
    // The work area (the screen less the taskbar) of the monitor nearest the point (MonitorFromPoint,
    // GetMonitorInfoW); false when the system does not tell.
    virtual bool getWorkArea(Point at, Rect& out) = 0;
};

// Touch.
class TouchSource {
public:
    virtual ~TouchSource() = default;

    virtual bool registerTouchWindow(WindowHandle window, std::uint32_t flags) = 0;
    virtual bool unregisterTouchWindow(WindowHandle window) = 0;
    // GetTouchInputInfo for a WM_TOUCH's handle (lParam) and count (wParam); true on success.
    virtual bool getTouchInputInfo(std::intptr_t touchHandle, std::uint32_t count, TouchInput* out) = 0;
    virtual void closeTouchInputHandle(std::intptr_t touchHandle) = 0;
    // GlobalAddAtomW, SetPropW(window, "MicrosoftTabletPenServiceProperty", value), GlobalDeleteAtom.
    virtual void setPenServiceProperty(WindowHandle window, std::uint32_t value) = 0;
};

// Tray icon.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    // Shell_NotifyIconW(NIM_ADD): icon IDI_ICON, id 0, the given callback message and tip, owned by owner.
    virtual bool addTrayIcon(WindowHandle owner, std::uint32_t callbackMessage, const std::string& tip) = 0;
    // Shell_NotifyIconW(NIM_DELETE) of that icon.
    virtual bool removeTrayIcon() = 0;
    // Shell_NotifyIconGetRect of that icon: where it stands on the screen; false when the shell does not tell.
    virtual bool getTrayIconRect(Rect& out) = 0;
};

// Input injection and the mouse.
class InputInjection {
public:
    virtual ~InputInjection() = default;

    // SendInput(1, record, sizeof(INPUT)); returns the number of events the system took.
    virtual std::uint32_t sendInput(const KeyRecord& record) = 0;
    // MapVirtualKeyW(code, MAPVK_VK_TO_VSC); 0 when the layout has none.
    virtual std::uint16_t mapVirtualKey(std::uint32_t virtualKey) = 0;
    virtual std::uintptr_t getMessageExtraInfo() = 0;
    virtual void keybdEvent(std::uint8_t virtualKey, std::uint8_t scan, std::uint32_t flags,
                            std::uintptr_t extraInfo) = 0;
    // mouse_event(flags, 0, 0, 0, tag): the tag marks the input as the program's own, and the mouse hook does
    // not report it to the hook procedure. The buttons: MouseEventLeftDown/Up, RightDown/Up, MiddleDown/Up.
    virtual void mouseEvent(std::uint32_t flags) = 0;
    // SendInput of one INPUT_MOUSE record with MOUSEEVENTF_MOVE: a relative move by dx, dy mouse counts (the
    // system applies its pointer speed and acceleration as to a real mouse), tagged as the program's own like
    // mouseEvent; returns the number of events the system took.
    virtual std::uint32_t mouseMove(int dx, int dy) = 0;
    // mouse_event(MOUSEEVENTF_WHEEL, 0, 0, data, tag): data in WHEEL_DELTA steps, 120 a notch away from the
    // user, -120 towards.
    virtual void mouseWheel(int data) = 0;
    virtual bool setCursorPos(int x, int y) = 0;
    virtual Point getCursorPos() = 0;
    // SetWindowsHookExW(WH_MOUSE_LL, ..., instance, 0); 0 when refused. The procedure is then called while
    // the thread takes messages, for every mouse event of the system, injected ones included.
    virtual HookHandle setMouseHook(const HookProc& proc) = 0;
    virtual bool unhookMouseHook(HookHandle hook) = 0;
    virtual std::intptr_t callNextHook(HookHandle hook, int code, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // GetGUIThreadInfo(0, ...).hwndFocus: false when the call fails.
    virtual bool getFocusWindow(WindowHandle& out) = 0;
    virtual WindowHandle getForegroundWindow() = 0;
    virtual WindowHandle immGetDefaultImeWindow(WindowHandle window) = 0;
    virtual std::intptr_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) = 0;
    // WINNLSEnableIME(window, enable).
    virtual void enableIme(WindowHandle window, bool enable) = 0;
};

// Clock.
class Clock {
public:
    virtual ~Clock() = default;

    virtual void sleep(std::uint32_t milliseconds) = 0;
    // Pauses the thread until a message is waiting for it (input, a posted or a sent message, the low-level
    // hook's call), a watched folder changed (FolderWatch: the change is posted as its message) or the time
    // has passed, whichever comes first; returns at once when one is waiting. WaitForever: no time-out
    // (INFINITE).
    virtual void waitForMessage(std::uint32_t milliseconds) = 0;
    // Is a message waiting (input, a posted or a sent message, the low-level hook's call)? Takes none.
    virtual bool messageWaiting() = 0;
    // timeGetTime: milliseconds, wrapping at 2^32.
    virtual std::uint32_t timeGetTime() = 0;
};

// Drawing.
class Drawing {
public:
    virtual ~Drawing() = default;

    // Takes (GetDC) and gives back (ReleaseDC) the drawing context of a window that the program keeps.
    virtual void acquireWindowDc(WindowHandle window) = 0;
    virtual void releaseWindowDc(WindowHandle window) = 0;
    // Before the first image is loaded and after the last is drawn: stopImaging releases every image and its
    // scaled copies (the Windows backend decodes PNG files itself and has no imaging library to start).
    virtual void startImaging() = 0;
    virtual void stopImaging() = 0;
    // An off-screen surface (memory DC with its own bitmap) compatible with the window's DC, filled white.
    virtual SurfaceHandle createSurface(WindowHandle compatibleWith, int width, int height) = 0;
    // Releases the surface's drawing context and its bitmap.
    virtual void deleteSurface(SurfaceHandle surface) = 0;
    virtual void fillRect(SurfaceHandle surface, const Rect& rect, Colour colour) = 0;
    virtual void bitBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source, int sourceX,
                        int sourceY, BlitOp op) = 0;
    // SetStretchBltMode(COLORONCOLOR) on a surface: stretch copies onto it take the nearest pixel.
    virtual void setStretchModeColorOnColor(SurfaceHandle surface) = 0;
    virtual void stretchBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source,
                            int sourceX, int sourceY, int sourceWidth, int sourceHeight) = 0;
    // A bitmap file (LoadImageW, LR_LOADFROMFILE) or the named bitmap resource, put into a new surface
    // compatible with the window's DC; 0 when it cannot be read. width and height receive its size.
    virtual SurfaceHandle loadBitmapFile(const std::string& path, WindowHandle compatibleWith, int& width,
                                         int& height) = 0;
    virtual SurfaceHandle loadBitmapResource(const char* name, WindowHandle compatibleWith, int& width,
                                             int& height) = 0;
    // Decodes a PNG with its alpha channel; 0 when it cannot be decoded.
    virtual ImageHandle loadImage(const std::string& path) = 0;
    virtual void disposeImage(ImageHandle image) = 0;
    // Draws the image scaled into the rectangle, its alpha blended over the surface.
    virtual void drawImage(SurfaceHandle target, ImageHandle image, int x, int y, int width, int height) = 0;
    // The image is drawn at its last size only now and then (a picture in the pads' backgrounds, drawn again
    // when they are rebuilt): what was kept to draw it at that size may go, and is made again when needed.
    virtual void forgetScaledImage(ImageHandle image) { (void)image; }
    // Rectangle(): filled with the brush colour, outlined with a solid pen of the given width and colour.
    virtual void drawRectangle(SurfaceHandle target, const Rect& rect, Colour pen, int penWidth, Colour brush) = 0;
    virtual FontHandle createFont(int height, const std::string& face) = 0;
    virtual void deleteFont(FontHandle font) = 0;
    // One line of text centred in the rectangle and clipped to it, on an opaque background.
    virtual void drawText(SurfaceHandle target, const std::string& text, const Rect& rect, FontHandle font,
                          Colour textColour, Colour backgroundColour) = 0;
    // A bold font for short labels; height is the character (em) height in pixels.
    virtual FontHandle createLabelFont(int height, const std::string& face) = 0;
    // The width in pixels of one line of text in the font.
    virtual int measureTextWidth(const std::string& text, FontHandle font) = 0;
    // One line of text centred in the rectangle, not clipped, with no background of its own: drawn in
    // edgeColour at every offset of up to edgeWidth pixels, then in textColour on top, so that it reads on
    // any picture under it.
    virtual void drawOutlinedText(SurfaceHandle target, const std::string& text, const Rect& rect, FontHandle font,
                                  Colour textColour, Colour edgeColour, int edgeWidth) = 0;
    // Copies the surface's top-left width x height into the window's kept drawing context.
    virtual void present(WindowHandle window, SurfaceHandle surface, int width, int height) = 0;
    // Copies one rectangle of the surface into the window's kept drawing context, at the same place: the part of
    // a picture the window shows that changed.
    virtual void presentArea(WindowHandle window, SurfaceHandle surface, const Rect& area) = 0;
};

// Shell.
class Shell {
public:
    virtual ~Shell() = default;

    // ShellExecuteW(no window, "open", target, no parameters, "", SW_SHOWNA); true when it started.
    virtual bool shellOpen(const std::string& target) = 0;
    // ShellExecuteExW(no window, "open", path, no parameters, SW_SHOWNA) of a file of the program, with
    // SEE_MASK_FLAG_NO_UI: the system shows no box of its own that would hold the program up. 0 when it
    // started, else the system's error (win::ErrorNoAssociation: no program is registered for the file's type).
    virtual std::uint32_t openFile(const std::string& path) = 0;
    // CreateProcessW of the system's Notepad (notepad.exe in the system folder, never one found elsewhere)
    // with the file's full path; false when it did not start.
    virtual bool openInNotepad(const std::string& path) = 0;
    // FindFirstFileW / FindNextFileW of a pattern such as "sys/skin/*.bmp": the names found, in the
    // platform's order; empty when nothing matches or the folder is missing.
    virtual std::vector<std::string> findFiles(const std::string& pattern) = 0;
    // The target path of a shell link through IShellLinkW/IPersistFile; empty when it cannot be resolved.
    virtual std::string resolveShortcut(const std::string& shortcutPath) = 0;
    // CreateProcessW with the given application name and command line; handles are closed at once.
    virtual bool createProcess(const std::string& application, const std::string& commandLine) = 0;

    // --- Starting with Windows -------------------------------------------------------------------
    // A shell link at linkPath (IShellLinkW SetPath, SetWorkingDirectory, IPersistFile::Save) to the target,
    // started in the working folder; false when it could not be saved.
    virtual bool createShortcut(const std::string& linkPath, const std::string& target,
                                const std::string& workingFolder)
    {
        (void)linkPath, (void)target, (void)workingFolder;
        return false;
    }
    // The user's Startup folder (SHGetFolderPathW(CSIDL_STARTUP | CSIDL_FLAG_CREATE), made when missing):
    // what it holds starts when the user logs on. Empty when the system does not tell.
    virtual std::string startupFolder() { return ""; }
    // This program's executable (GetModuleFileNameW), as a full path; empty when unknown.
    virtual std::string programPath() { return ""; }
};

// Change notifications on folders.
class FolderWatch {
public:
    virtual ~FolderWatch() = default;

    // FindFirstChangeNotificationW(folder, no subfolders, changes of file and folder names, sizes and last
    // writes). While the watch stands, a change in the folder posts the message to the window (wParam: the
    // watch), to be taken by the loop like any other: the backend waits on the notifications together with
    // the messages (waitForMessage) and re-arms each one it reports, so a program at rest sleeps until one
    // comes. 0 when the system refuses (no such folder, no notifications on this file system).
    virtual WatchHandle watchFolder(const std::string& folder, WindowHandle window, std::uint32_t message)
    {
        (void)folder, (void)window, (void)message;
        return 0;
    }
    // FindCloseChangeNotification.
    virtual void unwatchFolder(WatchHandle watch) { (void)watch; }
};

// Files.
class Files {
public:
    virtual ~Files() = default;

    // The whole file as bytes; false when it cannot be opened.
    virtual bool readFile(const std::string& path, std::string& bytes) = 0;
    // Replaces the file with the bytes so that a crash or a full disk leaves either the old or the new
    // file whole: write a new file beside it, then put it in place. False when it could not be written
    // (the old file is then untouched). The new file is made afresh, never through a link or a file left
    // from before; a file marked read-only is refused.
    virtual bool replaceFile(const std::string& path, const std::string& bytes) = 0;
    // Is there a file at the path marked read-only (so that replaceFile refuses it)?
    virtual bool isReadOnlyFile(const std::string& path) = 0;
    // Appends the bytes to the file, creating the file (not its folder); false when it cannot be written.
    virtual bool appendFile(const std::string& path, const std::string& bytes) = 0;
    // The size of a file in bytes; -1 when there is no such file (or it is a folder).
    virtual std::int64_t fileSize(const std::string& path) = 0;
    // Does anything stand at the path: a file, a folder, a link (even one that names nothing), a device?
    virtual bool nameTaken(const std::string& path) = 0;
    // MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING).
    virtual bool renameFile(const std::string& from, const std::string& to) = 0;
    // CreateDirectoryW of one folder whose parent exists; true when the folder exists afterwards.
    virtual bool createFolder(const std::string& path) = 0;
    // GetFileAttributesExW: the file's last write time and size; false when no file stands at the path.
    virtual bool fileStamp(const std::string& path, FileStamp& out)
    {
        (void)path, (void)out;
        return false;
    }
    // DeleteFileW; false when nothing was deleted.
    virtual bool deleteFile(const std::string& path)
    {
        (void)path;
        return false;
    }

    // The working folder (GetCurrentDirectoryW) and the folder of the program's executable
    // (GetModuleFileNameW), as absolute paths; empty when the system does not tell.
    virtual std::string workingFolder() = 0;
    virtual std::string programFolder() = 0;
    // From now on every relative path of the program (its files, folders, images, shortcuts and the files it
    // opens in the shell) names a file below this folder instead of the working folder. The working folder
    // itself is not changed: the programs the program starts still start in it.
    virtual void useDataFolder(const std::string& folder) = 0;
};

// System events, the program in front, the local time, the tray icon's menu.
class SystemServices {
public:
    virtual ~SystemServices() = default;

    // What the system tells about the process behind a window.
    struct ProcessInfo {
        std::uint32_t processId = 0;
        // The executable's full path (QueryFullProcessImageNameW through a limited-information handle);
        // empty when the process could not be opened.
        std::string imagePath;
        // TokenElevation of the process's token.
        bool elevated = false;
        // The process or its token refused to be queried: what a process of higher integrity does.
        bool accessDenied = false;
        // TokenElevation of this program's own token.
        bool selfElevated = false;
        // The process is this program (its tray menu, a message box, a window not among the five).
        bool ownProcess = false;
    };
    // GetLocalTime.
    struct LocalTime {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int millisecond = 0;
    };

    // CreateMutexW of the named mutex, held until the process ends; false when it existed already (another
    // process made it, or this one did before).
    virtual bool claimSingleInstance(const std::string& name) = 0;
    // MessageBoxW(no owner, text, caption, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND | MB_TOPMOST): modal.
    virtual void showMessageBox(const std::string& caption, const std::string& text) = 0;
    // RegisterWindowMessageW; 0 on failure.
    virtual std::uint32_t registerWindowMessage(const std::string& name) = 0;
    // ChangeWindowMessageFilterEx(window, message, MSGFLT_ALLOW): the message also reaches the window from
    // programs of lower integrity (the shell's broadcasts while this program runs elevated).
    virtual bool allowWindowMessage(WindowHandle window, std::uint32_t message) = 0;
    // WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION) and its undoing.
    virtual bool registerSessionNotification(WindowHandle window) = 0;
    virtual void unregisterSessionNotification(WindowHandle window) = 0;
    // Shell_NotifyIconW(NIM_MODIFY, NIF_INFO) of the tray icon: a balloon with a warning icon; false when
    // there is no icon or the shell refuses.
    virtual bool showTrayNotification(const std::string& title, const std::string& text) = 0;
    // GetWindowThreadProcessId, OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION), QueryFullProcessImageNameW,
    // OpenProcessToken and GetTokenInformation(TokenElevation); false when the window has no process.
    virtual bool getWindowProcess(WindowHandle window, ProcessInfo& out) = 0;
    virtual LocalTime getLocalTime() = 0;

    // --- Profiles: the program in front, the tray icon's menu ---------------------------
    // PostMessageW.
    virtual void postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
    // GetClassNameW; empty when the window does not exist.
    virtual std::string getWindowClassName(WindowHandle window) = 0;
    // SetWinEventHook(EVENT_SYSTEM_FOREGROUND, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS): every change
    // of the foreground window posts the message to the window, to be taken by the loop. False when the
    // system refuses; UnhookWinEvent undoes it.
    virtual bool watchForeground(WindowHandle window, std::uint32_t message) = 0;
    virtual void unwatchForeground() = 0;
    // A context menu at the cursor (CreatePopupMenu, AppendMenuW, SetForegroundWindow of the owner as the
    // system asks, TrackPopupMenu with TPM_RETURNCMD): the id of the item chosen, 0 when none was. Modal: the
    // owner's messages are dispatched meanwhile.
    virtual int trackPopupMenu(WindowHandle owner, const std::vector<PopupMenuItem>& items) = 0;
    // GetUserDefaultUILanguage: the language id of the user's UI language (0x0411 Japanese).
    virtual std::uint16_t userInterfaceLanguage() = 0;
};

// What a low-level hook tells of one input event of the system.
struct InputEvent {
    // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP; WM_LBUTTONDOWN, WM_MOUSEMOVE ...
    std::uint32_t message = 0;
    std::uint32_t virtualKey = 0; // keyboard events
    // KBDLLHOOKSTRUCT's or MSLLHOOKSTRUCT's flags: LLKHF_INJECTED (0x10), LLMHF_INJECTED (1).
    std::uint32_t flags = 0;
    std::uintptr_t extraInfo = 0;
};
using InputWatchProc = std::function<void(const InputEvent&)>;

// A game controller's state as XInputGetState gives it.
struct ControllerState {
    std::uint32_t packetNumber = 0;
    std::uint16_t buttons = 0;
    std::uint8_t leftTrigger = 0;
    std::uint8_t rightTrigger = 0;
    std::int16_t thumbLX = 0;
    std::int16_t thumbLY = 0;
    std::int16_t thumbRX = 0;
    std::int16_t thumbRY = 0;
};

// Watching the user's other input devices: the keyboard, the mouse events made from touches, game controllers.
class InputWatch {
public:
    virtual ~InputWatch() = default;

    // SetWindowsHookExW(WH_KEYBOARD_LL): the procedure sees every key event of the system while the thread
    // takes messages, injected ones flagged; each goes on unchanged. 0 when refused.
    virtual HookHandle watchKeyboard(const InputWatchProc& proc) = 0;
    // SetWindowsHookExW(WH_MOUSE_LL) that only looks: every mouse event of the system, the program's own
    // included, goes to the procedure and on unchanged. 0 when refused.
    virtual HookHandle watchMouse(const InputWatchProc& proc) = 0;
    // UnhookWindowsHookEx of either.
    virtual bool unwatch(HookHandle watch) = 0;
    // XInputGetState of the controller at index 0 to 3, through the first of xinput1_4.dll, xinput1_3.dll and
    // xinput9_1_0.dll that loads (tried once, at the first call that finds a game controller among the system's
    // input devices, whose list is read at the first call and after each device change the system reports: a
    // system without one never loads XInput). False when none loads or no controller is connected there.
    virtual bool getControllerState(std::uint32_t index, ControllerState& out) = 0;
    // The name a WM_SETTINGCHANGE's lParam points to ("ConvertibleSlateMode", "ImmersiveColorSet" ...);
    // empty when it carries none.
    virtual std::string settingChangeName(std::intptr_t lParam) = 0;
};

// The whole platform: every role in one object. A part of the logic that needs only some roles takes those.
class Platform : public WindowSystem,
                 public TouchSource,
                 public TrayIcon,
                 public InputInjection,
                 public Clock,
                 public Drawing,
                 public Shell,
                 public Files,
                 public FolderWatch,
                 public SystemServices,
                 public InputWatch {
public:
    ~Platform() override = default;
};

} // namespace padly
