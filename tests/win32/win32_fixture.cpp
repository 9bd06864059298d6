/*
 * Runs tests against the real Win32 platform: each test gets a fresh platform whose window
 * procedure records messages in a log before passing them on. Tests make windows through the
 * fixture, pump the queue so that posted messages get dispatched, then look up what arrived by
 * message number. Teardown destroys the windows while the platform and log still exist. Apart from
 * that, a temporary working folder lets tests use relative paths and is removed afterwards, and
 * two builders assemble small PNG and BMP files in memory byte by byte.
 */
#include "win32_fixture.h"

#include "platform/win32/win32_text.h"

#include <cstdio>

namespace padly::test {

void Win32Test::SetUp()
{
    platform = std::make_unique<Win32Platform>(GetModuleHandleW(nullptr));
    ASSERT_TRUE(platform->registerWindowClass(
        [this](WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) -> std::intptr_t {
            // These come at times the tests do not control and would only clutter the log; they
            // still get their default handling below.
            if (m != WM_PAINT && m != WM_NCHITTEST && m != WM_SETCURSOR && m != WM_GETICON && m != WM_ERASEBKGND)
                log.push_back(Message{w, m, wp, lp});
            // Answered here because the default procedure could let a click activate the window.
            if (m == win::MsgMouseActivate)
                return win::MaNoActivate;
            return platform->defWindowProc(w, m, wp, lp);
        }));
}

void Win32Test::TearDown()
{
    // Destroying a window sends messages to the procedure above, which uses both log and platform,
    // so this comes before the reset. A test that destroys a window itself clears the list, so
    // that no handle is destroyed twice.
    for (WindowHandle w : windows)
        platform->destroyWindow(w);
    pump(20);
    platform.reset();
}

WindowHandle Win32Test::makeWindow(std::uint32_t exStyle, std::uint32_t style, int x, int y, int width, int height)
{
    WindowHandle w = platform->createWindow(WindowSpec{exStyle, style, "Padly2", x, y, width, height});
    if (w)
        windows.push_back(w);
    return w;
}

void Win32Test::pump(int milliseconds)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. The queue is emptied at least once, even for a time of 0.
    DWORD start = GetTickCount();
    do {
        Message m;
        while (platform->peekMessage(m))
            platform->dispatchMessage(m);
        Sleep(1);
    } while (static_cast<int>(GetTickCount() - start) < milliseconds);
}

std::vector<Message> Win32Test::received(std::uint32_t message) const
{
    std::vector<Message> found;
    for (const Message& m : log)
        if (m.message == message)
            found.push_back(m);
    return found;
}

WorkingFolder::WorkingFolder()
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    // Kept so that the destructor can return there.
    previous_ = current;
    path_ = std::wstring(temp) + L"padly-win32-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(GetTickCount());
    CreateDirectoryW(path_.c_str(), nullptr);
    SetCurrentDirectoryW(path_.c_str());
}

WorkingFolder::~WorkingFolder()
{
    // Windows does not remove a folder that is a process's current one, so this process leaves it
    // first.
    SetCurrentDirectoryW(previous_.c_str());
    std::wstring command = L"cmd /c rmdir /s /q \"" + path_ + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::vector<wchar_t> buffer(command.begin(), command.end());
    buffer.push_back(0);
    if (CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
        // Waits, for ten seconds at most, so that the folder is normally gone before the next test
        // starts.
        WaitForSingleObject(pi.hProcess, 10000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
}

void WorkingFolder::write(const std::string& relative, const std::string& bytes) const
{
    std::wstring path = full(relative);
    // Makes each parent in turn, starting after the folder's own path: "sys/profiles/a.txt" makes
    // sys, then sys/profiles. A parent that exists already just makes the call fail, which is
    // ignored.
    for (std::size_t i = path_.size() + 1; i < path.size(); ++i)
        if (path[i] == L'\\' || path[i] == L'/')
            CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
    FILE* f = _wfopen(path.c_str(), L"wb");
    // A failed ASSERT leaves only this function; the calling test goes on, marked as failed.
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::wstring WorkingFolder::full(const std::string& relative) const
{
    return path_ + L"\\" + win32::widen(relative);
}

namespace {

std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        // The bracket turns the lowest bit into a mask of all zeros or all ones, so the polynomial
        // is applied only when that bit is set.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void bigEndian(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Writes the lowest bytes first and drops the rest: 0x1234 in 2 bytes gives 34 12.
void littleEndian(std::string& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The length counts the data alone, while the checksum covers the type and the data.
void chunk(std::string& png, const char* type, const std::string& data)
{
    bigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    bigEndian(png, crc32(body));
}

} // namespace

std::string pngFile(int width, int height, const std::vector<std::uint32_t>& rgba)
{
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x)
            bigEndian(raw, rgba[static_cast<std::size_t>(y * width + x)]);
    }
    std::string zlib = "\x78\x01";
    zlib.push_back(1); // one final stored block
    // A stored block gives its length in 16 bits, followed by the complement. The raw rows, height
    // * (1 + 4 * width) bytes, must therefore stay within 65535: 127 x 127 fits with 64643, 128 x
    // 128 does not with 65664.
    littleEndian(zlib, static_cast<std::uint32_t>(raw.size()), 2);
    littleEndian(zlib, static_cast<std::uint32_t>(~raw.size()), 2);
    zlib += raw;
    // Adler-32 over the uncompressed rows, filter bytes included, closes the zlib stream in
    // big-endian order.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    bigEndian(zlib, (b << 16) | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    bigEndian(header, static_cast<std::uint32_t>(width));
    bigEndian(header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain literal would end. The fields are
    // 8 bits per channel, colour type RGBA, then the default compression, filter and no
    // interlacing.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlib);
    chunk(png, "IEND", "");
    return png;
}

std::string bmpFile(int width, int height, const std::vector<std::uint32_t>& rgb)
{
    // Rows are padded to a multiple of 4 bytes: a width of 3 takes 9 bytes and becomes 12.
    int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string pixels;
    // A positive height in the header means the bottom row is stored first, so the rows are walked
    // backwards.
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = rgb[static_cast<std::size_t>(y * width + x)];
            // BMP stores blue, green, red.
            row.push_back(static_cast<char>(p & 0xFF));
            row.push_back(static_cast<char>((p >> 8) & 0xFF));
            row.push_back(static_cast<char>((p >> 16) & 0xFF));
        }
        row.resize(static_cast<std::size_t>(rowBytes), '\0');
        pixels += row;
    }
    std::string bmp = "BM";
    // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
    // pixels written below.
    littleEndian(bmp, static_cast<std::uint32_t>(54 + pixels.size()), 4);
    littleEndian(bmp, 0, 4);
    littleEndian(bmp, 54, 4);
    littleEndian(bmp, 40, 4);
    littleEndian(bmp, static_cast<std::uint32_t>(width), 4);
    littleEndian(bmp, static_cast<std::uint32_t>(height), 4);
    littleEndian(bmp, 1, 2);
    littleEndian(bmp, 24, 2);
    littleEndian(bmp, 0, 4);
    littleEndian(bmp, static_cast<std::uint32_t>(pixels.size()), 4);
    littleEndian(bmp, 2835, 4);
    littleEndian(bmp, 2835, 4);
    littleEndian(bmp, 0, 4);
    littleEndian(bmp, 0, 4);
    return bmp + pixels;
}

} // namespace padly::test
