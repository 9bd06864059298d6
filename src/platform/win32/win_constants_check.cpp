// The logic spells the Win32 values it needs under its own names (win_constants.h) so that it never includes
// a Windows header; here each of them is held against the system headers' own name, so a wrong value stops
// the Windows build instead of showing only by its effect.
#include "platform/win_constants.h"

#include <windows.h>

#include <imm.h>
#include <tpcshrd.h>
#include <wtsapi32.h>
#include <xinput.h>

namespace padly::win {

// Messages.
static_assert(MsgDestroy == WM_DESTROY);
static_assert(MsgPaint == WM_PAINT);
static_assert(MsgClose == WM_CLOSE);
static_assert(MsgQueryEndSession == WM_QUERYENDSESSION);
static_assert(MsgQuit == WM_QUIT);
static_assert(MsgEndSession == WM_ENDSESSION);
static_assert(MsgMouseActivate == WM_MOUSEACTIVATE);
static_assert(MsgInitDialog == WM_INITDIALOG);
static_assert(MsgActivate == WM_ACTIVATE);
static_assert(DialogCancel == IDCANCEL);
static_assert(WaInactive == WA_INACTIVE);
static_assert(ErrorNoAssociation == ERROR_NO_ASSOCIATION);
static_assert(MsgCommand == WM_COMMAND);
static_assert(MsgMouseMove == WM_MOUSEMOVE);
static_assert(MsgLButtonDown == WM_LBUTTONDOWN);
static_assert(MsgCaptureChanged == WM_CAPTURECHANGED);
static_assert(MsgLButtonUp == WM_LBUTTONUP);
static_assert(MsgRButtonDown == WM_RBUTTONDOWN);
static_assert(MsgRButtonUp == WM_RBUTTONUP);
static_assert(MsgTouch == WM_TOUCH);
static_assert(MsgImeControl == WM_IME_CONTROL);
static_assert(MsgUser == WM_USER);
// The tray icon's callback is a message of Padly's own window class: it must lie in the class's private range.
static_assert(TrayCallbackMessage >= WM_USER && TrayCallbackMessage < WM_APP);

// mingw-w64 has no name for it (the Windows SDK's ime.h has): checked where the headers define it.
#ifdef IMC_GETOPENSTATUS
static_assert(ImcGetOpenStatus == IMC_GETOPENSTATUS);
#endif
static_assert(MaNoActivate == MA_NOACTIVATE);

// Touch.
static_assert(TouchEventMove == TOUCHEVENTF_MOVE);
static_assert(TouchEventDown == TOUCHEVENTF_DOWN);
static_assert(TouchEventUp == TOUCHEVENTF_UP);
static_assert(TwfWantPalm == TWF_WANTPALM);
// No press-and-hold right click, no flicks, no pen feedback, no touch keyboard switching on the pads.
static_assert(PenServiceFlags ==
              (TABLET_DISABLE_PRESSANDHOLD | TABLET_DISABLE_PENTAPFEEDBACK | TABLET_DISABLE_PENBARRELFEEDBACK |
               TABLET_DISABLE_TOUCHUIFORCEON | TABLET_DISABLE_TOUCHUIFORCEOFF | TABLET_DISABLE_TOUCHSWITCH |
               TABLET_DISABLE_FLICKS | TABLET_DISABLE_SMOOTHSCROLLING | TABLET_DISABLE_FLICKFALLBACKKEYS));

// Keyboard and mouse injection.
static_assert(InputKeyboard == INPUT_KEYBOARD);
static_assert(KeyEventExtendedKey == KEYEVENTF_EXTENDEDKEY);
static_assert(KeyEventKeyUp == KEYEVENTF_KEYUP);
static_assert(KeyEventScanCode == KEYEVENTF_SCANCODE);
static_assert(MouseEventLeftDown == MOUSEEVENTF_LEFTDOWN);
static_assert(MouseEventLeftUp == MOUSEEVENTF_LEFTUP);
static_assert(InputMouse == INPUT_MOUSE);
static_assert(MouseEventMove == MOUSEEVENTF_MOVE);
static_assert(MouseEventRightDown == MOUSEEVENTF_RIGHTDOWN);
static_assert(MouseEventRightUp == MOUSEEVENTF_RIGHTUP);
static_assert(MouseEventMiddleDown == MOUSEEVENTF_MIDDLEDOWN);
static_assert(MouseEventMiddleUp == MOUSEEVENTF_MIDDLEUP);
static_assert(MouseEventWheel == MOUSEEVENTF_WHEEL);
static_assert(WheelDelta == WHEEL_DELTA);
static_assert(VkKanji == VK_KANJI);

// Windows and placement. HWND_TOPMOST is a pointer, which a constant expression cannot compare; the Win32
// tests compare HwndTopmost with it.
static_assert(SwpNoSize == SWP_NOSIZE);
static_assert(SwpNoMove == SWP_NOMOVE);
static_assert(SwpNoZOrder == SWP_NOZORDER);
static_assert(SwpNoRedraw == SWP_NOREDRAW);
static_assert(SwpNoActivate == SWP_NOACTIVATE);
static_assert(SwpShowWindow == SWP_SHOWWINDOW);
static_assert(SwpHideWindow == SWP_HIDEWINDOW);
static_assert(LwaColorKey == LWA_COLORKEY);
static_assert(LwaAlpha == LWA_ALPHA);
static_assert(SwHide == SW_HIDE);
static_assert(SwShowNormal == SW_SHOWNORMAL);
static_assert(SwShowNoActivate == SW_SHOWNOACTIVATE);
static_assert(SwShow == SW_SHOW);
static_assert(SwShowNa == SW_SHOWNA);
static_assert(SwShowMinNoActive == SW_SHOWMINNOACTIVE);
static_assert(SmCxScreen == SM_CXSCREEN);
static_assert(SmCyScreen == SM_CYSCREEN);

static_assert(WsExTopmost == WS_EX_TOPMOST);
static_assert(WsExToolWindow == WS_EX_TOOLWINDOW);
static_assert(WsExLayered == WS_EX_LAYERED);
static_assert(WsExNoActivate == WS_EX_NOACTIVATE);
static_assert(WsPopup == WS_POPUP);
static_assert(WsVisible == WS_VISIBLE);

// The system's events.
static_assert(MsgDisplayChange == WM_DISPLAYCHANGE);
static_assert(MsgDpiChanged == WM_DPICHANGED);
static_assert(MsgPowerBroadcast == WM_POWERBROADCAST);
static_assert(MsgWtsSessionChange == WM_WTSSESSION_CHANGE);
static_assert(PbtApmSuspend == PBT_APMSUSPEND);
static_assert(WtsConsoleDisconnect == WTS_CONSOLE_DISCONNECT);
static_assert(WtsRemoteDisconnect == WTS_REMOTE_DISCONNECT);
static_assert(WtsSessionLock == WTS_SESSION_LOCK);
static_assert(WtsSessionUnlock == WTS_SESSION_UNLOCK);

// The tray dialog's button ids are Padly's own (padly.rc.in). The dialog manager sends IDOK for Enter and
// IDCANCEL for Escape and the close box: a button with either id would act on those keys.
constexpr bool trayButtonIdFree(int id)
{
    return id != IDOK && id != IDCANCEL;
}
static_assert(trayButtonIdFree(TrayButtonOptions) && trayButtonIdFree(TrayButtonWeb) &&
              trayButtonIdFree(TrayButtonExit));
static_assert(TrayButtonOptions != TrayButtonWeb && TrayButtonWeb != TrayButtonExit &&
              TrayButtonOptions != TrayButtonExit);

// Profiles: the foreground event and the tray icon's context menu.
static_assert(MsgApp == WM_APP);
static_assert(EventSystemForeground == EVENT_SYSTEM_FOREGROUND);
static_assert(WinEventOutOfContext == WINEVENT_OUTOFCONTEXT);
static_assert(WinEventSkipOwnProcess == WINEVENT_SKIPOWNPROCESS);
static_assert(MfString == MF_STRING);
static_assert(MfGrayed == MF_GRAYED);
static_assert(MfChecked == MF_CHECKED);
static_assert(MfSeparator == MF_SEPARATOR);
static_assert(TpmRightButton == TPM_RIGHTBUTTON);
static_assert(TpmNoNotify == TPM_NONOTIFY);
static_assert(TpmReturnCmd == TPM_RETURNCMD);
static_assert(LangJapanese == LANG_JAPANESE);

// Stepping aside.
static_assert(MsgSettingChange == WM_SETTINGCHANGE);
static_assert(MsgKeyDown == WM_KEYDOWN);
static_assert(MsgKeyUp == WM_KEYUP);
static_assert(MsgSysKeyDown == WM_SYSKEYDOWN);
static_assert(MsgSysKeyUp == WM_SYSKEYUP);
static_assert(LlkhfInjected == LLKHF_INJECTED);
static_assert(LlmhfInjected == LLMHF_INJECTED);
static_assert(SmConvertibleSlateMode == SM_CONVERTIBLESLATEMODE);
static_assert(XInputLeftThumbDeadZone == XINPUT_GAMEPAD_LEFT_THUMB_DEADZONE);
static_assert(XInputRightThumbDeadZone == XINPUT_GAMEPAD_RIGHT_THUMB_DEADZONE);
static_assert(XInputTriggerThreshold == XINPUT_GAMEPAD_TRIGGER_THRESHOLD);
static_assert(XUserMaxCount == XUSER_MAX_COUNT);

} // namespace padly::win
