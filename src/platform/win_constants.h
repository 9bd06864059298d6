// Win32 message numbers and flag values the logic needs, under its own names, with the platform's values.
#pragma once

#include "platform/types.h"

#include <cstdint>

namespace padly::win {

// Messages.
constexpr std::uint32_t MsgDestroy = 0x0002;
constexpr std::uint32_t MsgActivate = 0x0006;
constexpr std::uint32_t MsgPaint = 0x000F;
constexpr std::uint32_t MsgClose = 0x0010;
constexpr std::uint32_t MsgQueryEndSession = 0x0011;
constexpr std::uint32_t MsgQuit = 0x0012;
constexpr std::uint32_t MsgEndSession = 0x0016;
constexpr std::uint32_t MsgMouseActivate = 0x0021;
constexpr std::uint32_t MsgInitDialog = 0x0110;
constexpr std::uint32_t MsgCommand = 0x0111;
constexpr std::uint32_t MsgMouseMove = 0x0200;
constexpr std::uint32_t MsgLButtonDown = 0x0201;
constexpr std::uint32_t MsgLButtonUp = 0x0202;
constexpr std::uint32_t MsgRButtonDown = 0x0204;
constexpr std::uint32_t MsgRButtonUp = 0x0205;
constexpr std::uint32_t MsgCaptureChanged = 0x0215;
constexpr std::uint32_t MsgTouch = 0x0240;
constexpr std::uint32_t MsgImeControl = 0x0283;
constexpr std::uint32_t MsgUser = 0x0400;
constexpr std::uint32_t TrayCallbackMessage = MsgUser;
constexpr std::uint32_t MsgApp = 0x8000;
// Posted by the foreground watch when another window comes to the front.
constexpr std::uint32_t ForegroundChangedMessage = MsgApp + 1;
// Posted by a folder watch when a file in the watched folder changed (wParam: the watch).
constexpr std::uint32_t FolderChangedMessage = MsgApp + 17;

constexpr std::uintptr_t ImcGetOpenStatus = 5;
constexpr std::intptr_t MaNoActivate = 3;

// Touch.
constexpr std::uint32_t TouchEventMove = 0x0001;
constexpr std::uint32_t TouchEventDown = 0x0002;
constexpr std::uint32_t TouchEventUp = 0x0004;
constexpr std::uint32_t TwfWantPalm = 0x00000002;
constexpr std::uint32_t PenServiceFlags = 0x198319;

// Keyboard and mouse injection.
constexpr std::uint32_t InputKeyboard = 1;
constexpr std::uint32_t KeyEventExtendedKey = 0x0001;
constexpr std::uint32_t KeyEventKeyUp = 0x0002;
constexpr std::uint32_t KeyEventScanCode = 0x0008;
constexpr std::uint32_t MouseEventLeftDown = 0x0002;
constexpr std::uint32_t MouseEventLeftUp = 0x0004;
constexpr std::uint32_t InputMouse = 0;
constexpr std::uint32_t MouseEventMove = 0x0001;
constexpr std::uint32_t MouseEventRightDown = 0x0008;
constexpr std::uint32_t MouseEventRightUp = 0x0010;
constexpr std::uint32_t MouseEventMiddleDown = 0x0020;
constexpr std::uint32_t MouseEventMiddleUp = 0x0040;
constexpr std::uint32_t MouseEventWheel = 0x0800;
constexpr int WheelDelta = 120;
constexpr std::uint8_t VkKanji = 0x19;

// Windows and placement.
constexpr WindowHandle HwndTopmost = static_cast<WindowHandle>(-1);
constexpr std::uint32_t SwpNoSize = 0x0001;
constexpr std::uint32_t SwpNoMove = 0x0002;
constexpr std::uint32_t SwpNoZOrder = 0x0004;
constexpr std::uint32_t SwpNoRedraw = 0x0008;
constexpr std::uint32_t SwpNoActivate = 0x0010;
constexpr std::uint32_t SwpShowWindow = 0x0040;
constexpr std::uint32_t SwpHideWindow = 0x0080;
constexpr std::uint32_t LwaColorKey = 0x00000001;
constexpr std::uint32_t LwaAlpha = 0x00000002;
constexpr int SwHide = 0;
constexpr int SwShowNormal = 1;
constexpr int SwShowNoActivate = 4;
constexpr int SwShow = 5;
constexpr int SwShowMinNoActive = 7;
constexpr int SwShowNa = 8;
constexpr int SmCxScreen = 0;
constexpr int SmCyScreen = 1;

constexpr std::uint32_t WsExTopmost = 0x00000008;
constexpr std::uint32_t WsExToolWindow = 0x00000080;
constexpr std::uint32_t WsExLayered = 0x00080000;
constexpr std::uint32_t WsExNoActivate = 0x08000000;
constexpr std::uint32_t WsExTransparent = 0x00000020;
constexpr std::uint32_t WsPopup = 0x80000000;
constexpr std::uint32_t WsVisible = 0x10000000;

// The tray dialog's button ids and results.
constexpr int TrayButtonOptions = 5;
constexpr int TrayButtonWeb = 6;
constexpr int TrayButtonExit = 7;
// The command of a dialog's Escape key (IDCANCEL), and WM_ACTIVATE's low word when a window loses the activation.
constexpr int DialogCancel = 2;
constexpr std::uintptr_t WaInactive = 0;
// ShellExecuteExW's error when no program is registered for the file's type.
constexpr std::uint32_t ErrorNoAssociation = 1155;

// System events: the display, power and session notifications.
constexpr std::uint32_t MsgDisplayChange = 0x007E;
constexpr std::uint32_t MsgDpiChanged = 0x02E0;
constexpr std::uint32_t MsgPowerBroadcast = 0x0218;
constexpr std::uint32_t MsgWtsSessionChange = 0x02B1;
constexpr std::uintptr_t PbtApmSuspend = 0x0004;
constexpr std::uintptr_t WtsConsoleDisconnect = 0x2;
constexpr std::uintptr_t WtsRemoteDisconnect = 0x4;
constexpr std::uintptr_t WtsSessionLock = 0x7;
constexpr std::uintptr_t WtsSessionUnlock = 0x8;

// Profiles: the foreground event and the tray icon's context menu.
constexpr std::uint32_t EventSystemForeground = 0x0003;
constexpr std::uint32_t WinEventOutOfContext = 0x0000;
constexpr std::uint32_t WinEventSkipOwnProcess = 0x0002;
constexpr std::uint32_t MfString = 0x00000000;
constexpr std::uint32_t MfGrayed = 0x00000001;
constexpr std::uint32_t MfChecked = 0x00000008;
constexpr std::uint32_t MfSeparator = 0x00000800;
constexpr std::uint32_t TpmRightButton = 0x0002;
constexpr std::uint32_t TpmNoNotify = 0x0080;
constexpr std::uint32_t TpmReturnCmd = 0x0100;
constexpr std::uint16_t LangJapanese = 0x11;

// Stepping aside: the low-level hooks' events, game controllers, the tablet's slate mode.
constexpr std::uint32_t MsgSettingChange = 0x001A;
constexpr std::uint32_t MsgKeyDown = 0x0100;
constexpr std::uint32_t MsgKeyUp = 0x0101;
constexpr std::uint32_t MsgSysKeyDown = 0x0104;
constexpr std::uint32_t MsgSysKeyUp = 0x0105;
constexpr std::uint32_t LlkhfInjected = 0x00000010;
constexpr std::uint32_t LlmhfInjected = 0x00000001;
constexpr int SmConvertibleSlateMode = 0x2003;
// The extra information the system puts on the mouse events it makes from touch and pen input: the signature
// under its mask, and the bit that tells touch from pen.
constexpr std::uintptr_t PenOrTouchSignature = 0xFF515700;
constexpr std::uintptr_t PenOrTouchSignatureMask = 0xFFFFFF00;
constexpr std::uintptr_t TouchInputBit = 0x80;
constexpr std::int16_t XInputLeftThumbDeadZone = 7849;
constexpr std::int16_t XInputRightThumbDeadZone = 8689;
constexpr std::uint8_t XInputTriggerThreshold = 30;
constexpr std::uint32_t XUserMaxCount = 4;

} // namespace padly::win
