// COM for the shell's links, looked up at run time: ole32 (and the COM runtime it brings) is mapped only once
// a link is read or written, never at start.
#pragma once

#include <windows.h>

#include <objbase.h>

namespace padly {

// COM initialised on this thread for the object's lifetime (CoInitialize, balanced by CoUninitialize even when
// it was already: S_FALSE), with CoCreateInstance at hand. ready() is false when ole32 could not be loaded or
// COM not initialised.
class ComScope {
public:
    ComScope()
    {
        static HMODULE ole32 = LoadLibraryW(L"ole32.dll");
        if (!ole32)
            return;
        initialize_ = function<HRESULT(WINAPI*)(LPVOID)>(ole32, "CoInitialize");
        uninitialize_ = function<void(WINAPI*)()>(ole32, "CoUninitialize");
        create_ = function<HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*)>(ole32, "CoCreateInstance");
        if (initialize_ && uninitialize_ && create_)
            initialized_ = SUCCEEDED(initialize_(nullptr));
    }
    ~ComScope()
    {
        if (initialized_)
            uninitialize_();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

    bool ready() const { return initialized_; }
    // CoCreateInstance of an in-process server.
    HRESULT create(REFCLSID classId, REFIID interfaceId, void** out) const
    {
        return initialized_ ? create_(classId, nullptr, CLSCTX_INPROC_SERVER, interfaceId, out) : E_FAIL;
    }

private:
    template <typename F> static F function(HMODULE module, const char* name)
    {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }

    HRESULT(WINAPI* initialize_)(LPVOID) = nullptr;
    void(WINAPI* uninitialize_)() = nullptr;
    HRESULT(WINAPI* create_)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*) = nullptr;
    bool initialized_ = false;
};

} // namespace padly
