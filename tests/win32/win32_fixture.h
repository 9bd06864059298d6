// A real platform with the window class registered and a procedure that records what reaches the logic.
#pragma once

#include "platform/win32/win32_platform.h"
#include "platform/win_constants.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace padly::test {

class Win32Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    WindowHandle makeWindow(std::uint32_t exStyle, std::uint32_t style, int x, int y, int width, int height);
    // Takes and dispatches messages through the platform for about the given time.
    void pump(int milliseconds);
    std::vector<Message> received(std::uint32_t message) const;

    std::unique_ptr<Win32Platform> platform;
    std::vector<Message> log; // every message the class's procedure saw, except the chatty ones
    std::vector<WindowHandle> windows;
};

// A folder below the temporary folder, made the working folder while the object lives.
class WorkingFolder {
public:
    WorkingFolder();
    ~WorkingFolder();
    void write(const std::string& relative, const std::string& bytes) const;
    std::wstring full(const std::string& relative) const;

private:
    std::wstring path_;
    std::wstring previous_;
};

// A PNG file of 8-bit RGBA pixels (0xRRGGBBAA), stored uncompressed.
std::string pngFile(int width, int height, const std::vector<std::uint32_t>& rgba);
// A bottom-up 24-bit BMP file of 0x00RRGGBB pixels given top row first.
std::string bmpFile(int width, int height, const std::vector<std::uint32_t>& rgb);

} // namespace padly::test
