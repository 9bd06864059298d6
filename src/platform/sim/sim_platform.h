// A model of the platform for tests and tools: windows with rectangles and visibility, a message queue, a
// clock the test sets, a keyboard whose key-down table follows every injected record, the left mouse
// button, the low-level hook, software drawing surfaces, and a transcript of every call in order.
//
// Its state is public on purpose: it is the model's state, which a test sets up and inspects.
#pragma once

#include "platform/platform.h"

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace padly {

struct SimWindow {
    WindowSpec spec;
    std::string name; // how the transcript names it
    Rect rect;        // screen rectangle
    bool visible = false;
    bool external = false; // a window of another program (focus target in tests)
    Colour layeredKey = 0;
    std::uint8_t layeredAlpha = 0;
    std::uint32_t layeredFlags = 0;
    bool touchRegistered = false;
    std::uint32_t penServiceProperty = 0;
    std::uint32_t exStyle = 0;
    bool destroyed = false;
    // The program asked the system to activate the window: it was made visible, shown with a command that
    // activates, or placed without SWP_NOACTIVATE. Where WS_EX_NOACTIVATE is ignored (Wine) it then is active,
    // and the window manager answers for it from then on: with none (a bare X server), every move of it wholly
    // off the screen and its destruction each wait 2 s for an answer that never comes.
    bool activationAsked = false;
    // What was last presented into the window (pixels 0x00RRGGBB, row-major).
    int presentedWidth = 0;
    int presentedHeight = 0;
    std::vector<std::uint32_t> presented;
    int presentCount = 0;
    // Rectangles presented into what the window shows (presentArea), and the last of them.
    int areaPresentCount = 0;
    Rect lastPresentedArea;
};

struct SimSurface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, row-major
    bool colorOnColor = false;
    // Texts drawn onto the surface, in order: the software surface draws a text as a box of its colour.
    std::vector<std::pair<std::string, Rect>> texts;
};

struct SimImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // 0xAARRGGBB, straight alpha, row-major
};

class SimPlatform : public Platform {
public:
    SimPlatform();

    // --- The model's state ---
    int screenWidth = 1920;
    int screenHeight = 1080;
    int displayDpi = 96;   // the primary display's effective DPI
    std::uint32_t now = 0; // the clock, milliseconds
    Point cursor;
    std::array<bool, 256> keyDown{};
    std::vector<KeyRecord> sentKeys;
    bool leftButtonDown = false; // as mouse_event left it
    bool rightButtonDown = false;
    bool middleButtonDown = false;
    bool layeredWindowsAvailable = true;
    bool refuseHook = false;
    bool refuseUnhook = false;
    bool touchInfoFails = false;
    bool failWindowClass = false;
    int failCreateWindowAt = 0;  // 1-based index of a CreateWindow to refuse; 0 = none
    bool failFileWrites = false; // replaceFile refuses
    // Files that exist but cannot be opened (another program holds them locked): readFile refuses them.
    std::set<std::string> unreadableFiles;
    // SendInput takes none of the events (a secure desktop is up): it returns 0, the key table stays.
    bool injectionRefused = false;
    bool imeOpen = false; // the foreground input method is open
    WindowHandle foregroundWindow = 0;
    WindowHandle focusWindow = 0; // what GetGUIThreadInfo reports; 0 = the call fails
    WindowHandle capture = 0;
    std::uint16_t scanCodeBase = 0; // mapVirtualKey gives a made-up layout scan code: see sim_platform.cpp
    std::uintptr_t messageExtraInfo = 0;
    bool trayIconShown = false;
    std::string trayTip;
    std::vector<std::string> shellOpened;
    std::vector<std::string> processesStarted; // "application|commandLine"
    std::filesystem::path root = ".";          // files are real files below this folder
    // The folder of the program's executable; empty: the program was started in its own folder (root).
    std::filesystem::path programDir;

    std::map<WindowHandle, SimWindow> windows;
    std::map<SurfaceHandle, SimSurface> surfaces;
    std::map<ImageHandle, SimImage> images;
    std::deque<Message> queue;
    bool quitPosted = false;
    int quitCode = 0;
    // The modeless tray dialog: its handle while it is open, and its rectangle. Messages posted to it go to
    // its procedure when the loop dispatches them.
    WindowHandle openDialog = 0;
    Rect dialogRect{0, 0, 192, 62};
    // The work area of every monitor; an empty one stands for the whole screen.
    Rect workArea{};
    // Where the shell says the tray icon stands; an empty one: the shell does not tell.
    Rect trayIconRect{};
    // What opening a file answers (0: it opened; win::ErrorNoAssociation: no program for its type).
    std::uint32_t openFileError = 0;
    bool notepadMissing = false;
    std::vector<std::string> notepadOpened; // the files Notepad was started with

    // --- The transcript ---
    // Every call that acts on the world, as one line "Name arg=value ...", in order.
    std::vector<std::string> actions;
    bool keepActions = true;
    std::function<void(const std::string&)> onAction;
    // Counters of calls that only look.
    std::uint64_t sleepCalls = 0;
    std::uint64_t waitCalls = 0;
    // Waits without a time-out that found nothing to come (maxWaitMs unset): a real program would hang there.
    std::uint64_t endlessWaits = 0;
    // Batches of window moves (moveWindows) made so far.
    std::uint64_t windowBatches = 0;
    // The most a wait may advance the clock: a driver that acts at a given time sets it, as the input that
    // then arrives would end a real wait.
    std::uint32_t maxWaitMs = UINT32_MAX;
    // How much later than asked a wait that runs to its time-out wakes (a busy system's late wake-ups).
    std::uint32_t waitOvershootMs = 0;
    std::uint64_t peekCalls = 0;
    std::uint64_t nextHookCalls = 0; // events the hook passed on

    // --- Driving the model ---
    // A window of another program, for focus and mouse-mode tests.
    WindowHandle addExternalWindow(const std::string& name, Rect rect);
    void nameWindow(WindowHandle window, const std::string& name);
    // Names for the next windows the program creates, taken in creation order, so the transcript names
    // them from their first call on. A window whose extended style is named here takes that name instead,
    // each time one is made (a window made and destroyed again and again keeps one name).
    std::deque<std::string> nextWindowNames;
    std::map<std::uint32_t, std::string> windowNamesByExStyle;
    // The focused window of another program (GetGUIThreadInfo and GetForegroundWindow report it) with its
    // screen rectangle; the same name again moves that window.
    WindowHandle setFocusTarget(const std::string& name, Rect rect);
    // Posts a WM_TOUCH with these points to the window; returns the touch handle.
    std::intptr_t postTouch(WindowHandle window, const std::vector<TouchInput>& points);
    void postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // The physical left button as the low-level hook sees it (delivered while messages are taken).
    void physicalLeftButton(bool down);
    void advance(std::uint32_t milliseconds) { now += milliseconds; }
    // Another window (0: none) takes the mouse capture, as a menu or another program's drag does.
    void changeCapture(WindowHandle to);
    void setInjectionRefused(bool refused) { injectionRefused = refused; }
    bool anyKeyDown() const;
    bool hookInstalled() const { return hook_ != 0; }
    std::string windowName(WindowHandle window) const;

    // --- Platform ---
    bool registerWindowClass(const WindowProc& proc) override;
    WindowHandle createWindow(const WindowSpec& spec) override;
    bool destroyWindow(WindowHandle window) override;
    bool showWindow(WindowHandle window, int showCommand) override;
    void updateWindow(WindowHandle window) override;
    bool moveWindows(const std::vector<WindowMove>& moves) override;
    bool setWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                      std::uint32_t flags) override;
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
    bool appendFile(const std::string& path, const std::string& bytes) override;
    std::int64_t fileSize(const std::string& path) override;
    bool nameTaken(const std::string& path) override;
    bool renameFile(const std::string& from, const std::string& to) override;
    // The working folder is root as it stood before useDataFolder, which moves root to the folder given.
    std::string workingFolder() override;
    std::string programFolder() override;
    void useDataFolder(const std::string& folder) override;

    // The built-in skin's pixels (the bitmap resource IDB_LEFTRIGHTZERO), set by whoever builds the sim's
    // resources; a plain pale skin when empty.
    SimImage builtInSkin;
    std::map<FontHandle, int> fontHeights;

    void act(const std::string& line);

private:
    // A window's new place and size as SetWindowPos's flags take them.
    bool placeWindow(WindowHandle window, int x, int y, int width, int height, std::uint32_t flags);
    WindowProc windowProc_;
    bool classRegistered_ = false;
    WindowHandle nextWindow_ = 1;
    Handle nextHandle_ = 0x1000;
    std::map<std::intptr_t, std::vector<TouchInput>> touchHandles_;
    std::intptr_t nextTouchHandle_ = 1;
    HookProc hookProc_;
    HookHandle hook_ = 0;
    std::deque<std::uintptr_t> pendingHookEvents_;
    DialogProc dialogProc_;
    std::filesystem::path workingRoot_; // root before useDataFolder moved it; empty until then

    void deliverHookEvents();
    SimSurface* surface(SurfaceHandle handle);
    // Watch events waiting for the thread to take messages: true for the keyboard watch, false for the mouse's.
    std::deque<std::pair<bool, InputEvent>> pendingWatchEvents_;
    InputWatchProc keyboardWatch_;
    InputWatchProc mouseWatch_;
    HookHandle keyboardWatchHandle_ = 0;
    HookHandle mouseWatchHandle_ = 0;
    std::map<std::intptr_t, std::string> settingNames_;
    void queueWatchEvent(bool keyboard, const InputEvent& event);
    void deliverWatchEvents();
    friend struct SimDrawing;

public:
    // --- System events, the program in front, the diagnostics log (sim_system.cpp) ---
    // Another process holds every single-instance mutex: the model of a second Padly being started.
    bool otherInstanceRunning = false;
    std::vector<std::string> messageBoxes; // "caption|text", in order
    std::map<std::string, std::uint32_t> registeredMessages;
    std::set<WindowHandle> sessionNotificationWindows;
    std::vector<std::string> trayNotifications; // "title|text", in order
    // The process behind a window of another program; a window without an entry has none.
    std::map<WindowHandle, ProcessInfo> windowProcesses;
    bool selfElevated = false;
    // Local time is this moment plus the clock `now`.
    LocalTime localTimeBase{2024, 3, 1, 9, 30, 0, 0};
    bool failAppends = false; // appendFile refuses

    // A window of another program, as setFocusTarget makes it, whose process runs the executable.
    WindowHandle setFocusProgram(const std::string& name, Rect rect, std::uint32_t processId,
                                 const std::string& imagePath, bool elevated);

    bool claimSingleInstance(const std::string& name) override;
    void showMessageBox(const std::string& caption, const std::string& text) override;
    std::uint32_t registerWindowMessage(const std::string& name) override;
    bool allowWindowMessage(WindowHandle window, std::uint32_t message) override;
    bool registerSessionNotification(WindowHandle window) override;
    void unregisterSessionNotification(WindowHandle window) override;
    bool showTrayNotification(const std::string& title, const std::string& text) override;
    bool getWindowProcess(WindowHandle window, ProcessInfo& out) override;
    LocalTime getLocalTime() override;

    // --- Profiles: the program in front, the tray icon's menu, folders (sim_system.cpp) ---
    // The class names of windows (GetClassNameW); a window without an entry has the class "PADLY" when it is
    // one of the program's, and none otherwise.
    std::map<WindowHandle, std::string> windowClasses;
    // This process's id: a window whose process has it is the program's own.
    std::uint32_t selfProcessId = 4000;
    bool refuseForegroundWatch = false;
    WindowHandle foregroundWatchWindow = 0;
    std::uint32_t foregroundWatchMessage = 0;
    // Context menus: each one takes the next entry, the id of the item to choose (0: dismissed); an empty
    // script dismisses it. The items of every menu shown, in order.
    std::deque<int> popupMenuScript;
    std::vector<std::vector<PopupMenuItem>> popupMenusShown;
    std::uint16_t uiLanguage = 0x0409;

    // The program's window of another process comes to the front, as setFocusProgram makes it, and the
    // foreground watch (when set) posts its message.
    WindowHandle bringProgramToFront(const std::string& name, Rect rect, std::uint32_t processId,
                                     const std::string& imagePath);

    std::string getWindowClassName(WindowHandle window) override;
    bool watchForeground(WindowHandle window, std::uint32_t message) override;
    void unwatchForeground() override;
    int trackPopupMenu(WindowHandle owner, const std::vector<PopupMenuItem>& items) override;
    std::uint16_t userInterfaceLanguage() override;
    bool createFolder(const std::string& path) override;

    // --- Watching the other input devices (sim_watch.cpp) ---
    bool refuseKeyboardWatch = false;
    bool refuseMouseWatch = false;
    // The game controllers connected, by index 0 to 3; no XInput at all while xinputPresent is false.
    bool xinputPresent = true;
    std::map<std::uint32_t, ControllerState> controllers;
    std::uint64_t controllerQueries = 0;
    // What GetSystemMetrics(SM_CONVERTIBLESLATEMODE) gives: 0 in slate (tablet) mode, 1 used as a laptop.
    int convertibleSlateMode = 0;

    bool keyboardWatched() const { return keyboardWatchHandle_ != 0; }
    bool mouseWatched() const { return mouseWatchHandle_ != 0; }
    // A key of a real keyboard, seen by the keyboard watch while the thread takes messages. (The program's own
    // keys reach it as well, flagged injected, as the system's do.)
    void physicalKey(std::uint32_t virtualKey, bool down);
    // A key another program injected (an on-screen keyboard): flagged injected.
    void injectedKey(std::uint32_t virtualKey, bool down);
    // A finger on the screen outside the program's windows: the mouse events the system makes of it, with the
    // touch signature in their extra information, reach the mouse watch.
    void touchElsewhere();
    // The tablet turns into a laptop (or back): the metric changes and every window of the program gets
    // WM_SETTINGCHANGE "ConvertibleSlateMode".
    void setLaptopMode(bool laptop);
    // Posts WM_SETTINGCHANGE with the name to every window of the program.
    void broadcastSettingChange(const std::string& name);

    HookHandle watchKeyboard(const InputWatchProc& proc) override;
    HookHandle watchMouse(const InputWatchProc& proc) override;
    bool unwatch(HookHandle watch) override;
    bool getControllerState(std::uint32_t index, ControllerState& out) override;
    std::string settingChangeName(std::intptr_t lParam) override;

    // --- Folder watches, file stamps, starting with Windows (sim_folder_watch.cpp) ---
    struct SimFolderWatch {
        std::string folder; // as given, relative to the root
        WindowHandle window = 0;
        std::uint32_t message = 0;
        // A change happened since the watch was set or last reported: the next wait posts its message.
        bool signalled = false;
    };
    std::map<WatchHandle, SimFolderWatch> folderWatches;
    // The file system gives no change notifications: every watch is refused.
    bool refuseFolderWatch = false;
    // How often a file's stamp was asked for.
    std::uint64_t fileStampCalls = 0;
    // Last write times the model keeps for the files it wrote: each write takes the next tick, so two writes
    // never share a time. A file without an entry has the time the real file system gives it.
    std::map<std::string, std::uint64_t> writeTimes;
    std::uint64_t writeTick = 0;
    // The user's Startup folder (below the root) and this program's executable.
    std::string startupFolderPath = "startup";
    std::string programFile = "C:/Padly/padly.exe";

    // A change in the path's folder, as the system notices it: the write time of the path moves on and every
    // watch on that folder is signalled. Every write the model makes calls it.
    void noteFileChange(const std::string& path);
    // Another program (an editor) writes the file in place: the content is replaced where it stands.
    void writeFileInPlace(const std::string& path, const std::string& bytes);
    // The working folder a shortcut of this model names (its second line).
    std::string shortcutWorkingFolder(const std::string& shortcutPath);
    // Posts the message of every signalled watch and re-arms it; true when one was posted.
    bool deliverFolderChanges();

    WatchHandle watchFolder(const std::string& folder, WindowHandle window, std::uint32_t message) override;
    void unwatchFolder(WatchHandle watch) override;
    bool fileStamp(const std::string& path, FileStamp& out) override;
    bool deleteFile(const std::string& path) override;
    bool createShortcut(const std::string& linkPath, const std::string& target,
                        const std::string& workingFolder) override;
    std::string startupFolder() override;
    std::string programPath() override;
};

} // namespace padly
