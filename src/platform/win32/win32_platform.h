// The real platform: every operation of Platform as the Win32 call it names, with no decisions of its own.
// One instance per process (the window, dialog and hook procedures find it through a static pointer);
// it holds the 1 ms timer resolution for its lifetime.
#pragma once

#include "platform/cursor_tracker.h"
#include "platform/platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace padly {

class Win32Platform : public Platform {
public:
    explicit Win32Platform(HINSTANCE instance);
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    bool registerWindowClass(const WindowProc& proc) override;
    WindowHandle createWindow(const WindowSpec& spec) override;
    bool destroyWindow(WindowHandle window) override;
    bool showWindow(WindowHandle window, int showCommand) override;
    void updateWindow(WindowHandle window) override;
    bool setWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                      std::uint32_t flags) override;
    bool moveWindows(const std::vector<WindowMove>& moves) override;
    bool onTopInOrder(const std::vector<WindowHandle>& topFirst) override;
    bool setLayeredWindowAttributes(WindowHandle window, Colour key, std::uint8_t alpha, std::uint32_t flags) override;
    bool hasLayeredWindows() override;
    Point clientToScreen(WindowHandle window, Point client) override;
    bool getClientRect(WindowHandle window, Rect& out) override;
    bool getWindowRect(WindowHandle window, Rect& out) override;
    bool moveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint) override;
    void setCapture(WindowHandle window) override;
    void releaseCapture() override;
    int getSystemMetrics(int index) override;
    int primaryDisplayDpi() override;
    bool peekMessage(Message& out) override;
    void dispatchMessage(const Message& message) override;
    void postQuitMessage(int exitCode) override;
    std::intptr_t defWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) override;
    WindowHandle createDialog(const char* resourceName, WindowHandle owner, const DialogProc& proc) override;
    bool setForegroundWindow(WindowHandle window) override;
    bool getWorkArea(Point at, Rect& out) override;

    bool registerTouchWindow(WindowHandle window, std::uint32_t flags) override;
    bool unregisterTouchWindow(WindowHandle window) override;
    bool getTouchInputInfo(std::intptr_t touchHandle, std::uint32_t count, TouchInput* out) override;
    void closeTouchInputHandle(std::intptr_t touchHandle) override;
    void setPenServiceProperty(WindowHandle window, std::uint32_t value) override;

    bool addTrayIcon(WindowHandle owner, std::uint32_t callbackMessage, const std::string& tip) override;
    bool removeTrayIcon() override;
    bool getTrayIconRect(Rect& out) override;

    std::uint32_t sendInput(const KeyRecord& record) override;
    std::uint16_t mapVirtualKey(std::uint32_t virtualKey) override;
    std::uintptr_t getMessageExtraInfo() override;
    void keybdEvent(std::uint8_t virtualKey, std::uint8_t scan, std::uint32_t flags, std::uintptr_t extraInfo) override;
    void mouseEvent(std::uint32_t flags) override;
    std::uint32_t mouseMove(int dx, int dy) override;
    void mouseWheel(int data) override;
    bool setCursorPos(int x, int y) override;
    Point getCursorPos() override;
    HookHandle setMouseHook(const HookProc& proc) override;
    bool unhookMouseHook(HookHandle hook) override;
    std::intptr_t callNextHook(HookHandle hook, int code, std::uintptr_t wParam, std::intptr_t lParam) override;
    bool getFocusWindow(WindowHandle& out) override;
    WindowHandle getForegroundWindow() override;
    WindowHandle immGetDefaultImeWindow(WindowHandle window) override;
    std::intptr_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    void enableIme(WindowHandle window, bool enable) override;

    void sleep(std::uint32_t milliseconds) override;
    void waitForMessage(std::uint32_t milliseconds) override;
    bool messageWaiting() override;
    std::uint32_t timeGetTime() override;

    void acquireWindowDc(WindowHandle window) override;
    void releaseWindowDc(WindowHandle window) override;
    void startImaging() override;
    void stopImaging() override;
    SurfaceHandle createSurface(WindowHandle compatibleWith, int width, int height) override;
    void deleteSurface(SurfaceHandle surface) override;
    void fillRect(SurfaceHandle surface, const Rect& rect, Colour colour) override;
    void bitBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source, int sourceX,
                int sourceY, BlitOp op) override;
    void setStretchModeColorOnColor(SurfaceHandle surface) override;
    void stretchBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight) override;
    SurfaceHandle loadBitmapFile(const std::string& path, WindowHandle compatibleWith, int& width,
                                 int& height) override;
    SurfaceHandle loadBitmapResource(const char* name, WindowHandle compatibleWith, int& width, int& height) override;
    ImageHandle loadImage(const std::string& path) override;
    void disposeImage(ImageHandle image) override;
    void drawImage(SurfaceHandle target, ImageHandle image, int x, int y, int width, int height) override;
    void forgetScaledImage(ImageHandle image) override;
    void drawRectangle(SurfaceHandle target, const Rect& rect, Colour pen, int penWidth, Colour brush) override;
    FontHandle createFont(int height, const std::string& face) override;
    void deleteFont(FontHandle font) override;
    void drawText(SurfaceHandle target, const std::string& text, const Rect& rect, FontHandle font, Colour textColour,
                  Colour backgroundColour) override;
    FontHandle createLabelFont(int height, const std::string& face) override;
    int measureTextWidth(const std::string& text, FontHandle font) override;
    void drawOutlinedText(SurfaceHandle target, const std::string& text, const Rect& rect, FontHandle font,
                          Colour textColour, Colour edgeColour, int edgeWidth) override;
    void present(WindowHandle window, SurfaceHandle surface, int width, int height) override;
    void presentArea(WindowHandle window, SurfaceHandle surface, const Rect& area) override;

    bool shellOpen(const std::string& target) override;
    std::uint32_t openFile(const std::string& path) override;
    bool openInNotepad(const std::string& path) override;
    std::vector<std::string> findFiles(const std::string& pattern) override;
    std::string resolveShortcut(const std::string& shortcutPath) override;
    bool createProcess(const std::string& application, const std::string& commandLine) override;

    bool readFile(const std::string& path, std::string& bytes) override;
    bool replaceFile(const std::string& path, const std::string& bytes) override;
    bool isReadOnlyFile(const std::string& path) override;
    std::string workingFolder() override;
    std::string programFolder() override;
    void useDataFolder(const std::string& folder) override;
    // A path of the program as the system is given it: a relative one below the data folder once one is in
    // use, else as it is (below the working folder). Every call that takes a path of the program uses it.
    std::wstring localPath(const std::string& path) const;

    WatchHandle watchFolder(const std::string& folder, WindowHandle window, std::uint32_t message) override;
    void unwatchFolder(WatchHandle watch) override;
    bool fileStamp(const std::string& path, FileStamp& out) override;
    bool deleteFile(const std::string& path) override;
    bool createShortcut(const std::string& linkPath, const std::string& target,
                        const std::string& workingFolder) override;
    std::string startupFolder() override;
    std::string programPath() override;

    // From now on the window, dialog and hook procedures get the platform's default handling: called before
    // the program object they reach goes away, while its windows may still receive messages.
    void forgetProcedures();

    // For the backend's own tests: the drawing context behind a surface (0 when there is none).
    HDC surfaceDc(SurfaceHandle surface) const;
    // For the backend's own tests: is the window's client origin known without asking the system?
    bool clientOriginKnown(WindowHandle window) const;

private:
    struct Surface {
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ previousBitmap = nullptr;
    };
    // An image scaled once to the size it is drawn at, as premultiplied 32-bit pixels for AlphaBlend.
    struct ScaledImage {
        int width = 0;
        int height = 0;
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ previousBitmap = nullptr;
        // The file's data did not decode: the image is never drawn.
        bool undecodable = false;
    };

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK mouseHookProcedure(int code, WPARAM wParam, LPARAM lParam);
    // What a message to one of the program's windows tells of the cursor and the capture.
    void followMouse(UINT message, LPARAM lParam);
    // A message that may move a window's client area on the screen: the known origins are asked again.
    void followPlacement(UINT message);

    // A surface holding the bitmap, which it then owns; 0 (and the bitmap deleted) on failure.
    SurfaceHandle adoptBitmap(HBITMAP bitmap, WindowHandle compatibleWith, int& width, int& height);
    // The kept drawing context of the window, or the screen's when none is kept.
    HDC compatibleDc(WindowHandle window, bool& temporary) const;
    const Surface* findSurface(SurfaceHandle surface) const;
    // The image scaled to width x height, made on first use at that size; nullptr when it cannot be made.
    const ScaledImage* scaledImage(ImageHandle image, int width, int height);
    static void releaseScaled(ScaledImage& scaled);

    static Win32Platform* current_;

    HINSTANCE instance_;
    bool timerPeriodSet_ = false;
    bool classRegistered_ = false;
    WindowProc windowProc_;
    DialogProc dialogProc_;
    // The modeless dialog open now, whose keys the dispatch gives to IsDialogMessageW.
    HWND dialog_ = nullptr;
    HookProc hookProc_;
    MSG lastMessage_{};
    // The cursor as the mouse messages and the hook tell it (getCursorPos asks the system only when they
    // do not), and the window being given the capture while SetCapture runs.
    CursorTracker cursor_;
    HWND takingCapture_ = nullptr;
    // Where the client areas of the program's windows begin on the screen, as ClientToScreen told it. A control
    // frame asks for both pads' every time (a call into the window system each); the origins change only with
    // the messages followPlacement watches, which every move or resize of a window sends to it.
    struct ClientOrigin {
        HWND window = nullptr;
        POINT origin{};
    };
    std::array<ClientOrigin, 4> clientOrigins_{};
    // The last wait ran to its time-out: the peek that follows it finds nothing and is not made.
    bool waitTimedOut_ = false;
    bool trayIconAdded_ = false;
    NOTIFYICONDATAW trayIcon_{};
    std::map<HWND, HDC> windowDcs_;
    std::map<SurfaceHandle, Surface> surfaces_;
    // The files of the loaded images as read: a decoded image lives only while it is scaled (a 120-pixel image
    // takes 57 KB decoded and about 5 KB as its file).
    std::map<ImageHandle, std::string> images_;
    std::map<ImageHandle, ScaledImage> scaledImages_;
    Handle nextHandle_ = 1;
    // The folder watches' notification handles, waited on with the messages, and where each posts its change.
    struct FolderTarget {
        HWND window = nullptr;
        UINT message = 0;
    };
    std::vector<HANDLE> watchHandles_;
    std::vector<FolderTarget> watchTargets_;
    // Posts the message of every signalled watch and re-arms it.
    void postFolderChanges();
    // Where relative paths lead (useDataFolder); empty: the working folder.
    std::wstring dataFolder_;

public:
    // --- System events, the program in front, the diagnostics log (win32_system.cpp) ---
    bool claimSingleInstance(const std::string& name) override;
    void showMessageBox(const std::string& caption, const std::string& text) override;
    std::uint32_t registerWindowMessage(const std::string& name) override;
    bool allowWindowMessage(WindowHandle window, std::uint32_t message) override;
    bool registerSessionNotification(WindowHandle window) override;
    void unregisterSessionNotification(WindowHandle window) override;
    bool showTrayNotification(const std::string& title, const std::string& text) override;
    bool getWindowProcess(WindowHandle window, ProcessInfo& out) override;
    LocalTime getLocalTime() override;
    bool appendFile(const std::string& path, const std::string& bytes) override;
    std::int64_t fileSize(const std::string& path) override;
    bool nameTaken(const std::string& path) override;
    bool renameFile(const std::string& from, const std::string& to) override;

    // --- Profiles: the program in front, the tray icon's menu, folders (win32_profiles.cpp) ---
    void postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    std::string getWindowClassName(WindowHandle window) override;
    bool watchForeground(WindowHandle window, std::uint32_t message) override;
    void unwatchForeground() override;
    int trackPopupMenu(WindowHandle owner, const std::vector<PopupMenuItem>& items) override;
    std::uint16_t userInterfaceLanguage() override;
    bool createFolder(const std::string& path) override;

    // --- Watching the other input devices (win32_watch.cpp) ---
    HookHandle watchKeyboard(const InputWatchProc& proc) override;
    HookHandle watchMouse(const InputWatchProc& proc) override;
    bool unwatch(HookHandle watch) override;
    bool getControllerState(std::uint32_t index, ControllerState& out) override;
    std::string settingChangeName(std::intptr_t lParam) override;

private:
    static LRESULT CALLBACK keyboardWatchProcedure(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK mouseWatchProcedure(int code, WPARAM wParam, LPARAM lParam);
    InputWatchProc keyboardWatch_;
    InputWatchProc mouseWatch_;
    bool xinputTried_ = false;
    void* xinputGetState_ = nullptr;
    // Is a game controller among the system's input devices? Asked at the first look and again after each
    // WM_DEVICECHANGE.
    bool controllerPresent();
    bool devicesChanged_ = true;
    bool controllerSeen_ = false;

    static void CALLBACK foregroundEventProcedure(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                                  DWORD thread, DWORD time);
    HWINEVENTHOOK foregroundHook_ = nullptr;
    HWND foregroundTarget_ = nullptr;
    UINT foregroundMessage_ = 0;

    // Kernel handles closed with the platform object.
    struct OwnedHandles {
        std::vector<HANDLE> handles;
        OwnedHandles() = default;
        OwnedHandles(const OwnedHandles&) = delete;
        OwnedHandles& operator=(const OwnedHandles&) = delete;
        ~OwnedHandles()
        {
            for (HANDLE h : handles)
                CloseHandle(h);
        }
    };
    OwnedHandles instanceMutexes_;
};

} // namespace padly
