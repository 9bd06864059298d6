// The program's entry: the real platform, one program object, and the program's run. It stands above every layer
// (src/ holds one folder per layer): the only file that brings the Windows backend and the program together.
#include "app/app.h"
#include "app/startup.h"
#include "input/key_chords.h"
#include "platform/win32/win32_platform.h"

#include <memory>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    int exitCode = 0;
    try {
        padly::Win32Platform platform(instance);
        auto app = std::make_unique<padly::App>(platform);
        try {
            exitCode = padly::runProgram(*app, showCommand);
            // A key-up the system refused at the loop's end (a secure desktop up) gets a few more tries.
            padly::releaseAllBindingsBeforeExit(keyOutput(*app));
        } catch (...) {
            // Whatever went wrong, no key the program pressed may stay down after it is gone.
            try {
                padly::releaseAllBindingsBeforeExit(keyOutput(*app));
            } catch (...) {
            }
        }
        // The windows outlive the program object; what reaches them now must not reach it.
        platform.forgetProcedures();
    } catch (...) {
    }
    return exitCode;
}
