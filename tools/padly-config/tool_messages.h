// What padly-config says when it cannot do what it was asked, and the exit codes it ends with. Every
// message is the reason first, then one line that says what to do about it.
#pragma once

#include <string>

namespace padly::tool {

// The exit codes, documented in the usage and in docs/options.md.
constexpr int ExitDone = 0;
constexpr int ExitCannotWrite = 1;
constexpr int ExitUsage = 2;
constexpr int ExitCannotRead = 3;

// "padly-config: <reason>" and the hint on standard error; returns ExitUsage. An empty hint points to --help.
int usageError(const std::string& reason, const std::string& hint = "");
// Why FILE cannot be read (there is none, it is a folder, ...) and what to do, on standard error; returns
// ExitCannotRead.
// encoding: the encoding of a file that opened but is not read (UTF-32), else null.
int cannotRead(const std::string& file, const char* encoding = nullptr);
// The file could not be written, why, and what to do; returns ExitCannotWrite.
int cannotWrite(const std::string& file, const std::string& reason, const std::string& hint);

} // namespace padly::tool
