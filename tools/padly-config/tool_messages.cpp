#include "tool_messages.h"

#include "config/config_state.h"
#include "platform/file_limits.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace padly::tool {

int usageError(const std::string& reason, const std::string& hint)
{
    std::fprintf(stderr, "padly-config: %s\n", reason.c_str());
    std::fprintf(stderr, "  %s\n", hint.empty() ? "run padly-config --help for the usage" : hint.c_str());
    return ExitUsage;
}

int cannotRead(const std::string& file, const char* encoding)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    std::string reason = "it cannot be read";
    if (!fs::exists(status))
        reason = "there is no such file";
    else if (fs::is_directory(status))
        reason = "it is a folder, not a file";
    else if (!fs::is_regular_file(status))
        reason = "it is not a regular file";
    else if (static_cast<std::int64_t>(fs::file_size(file, ec)) > ReadLimitBytes && !ec)
        reason = "it is larger than " + std::to_string(ReadLimitBytes / (1024 * 1024)) +
                 " MiB, more than any options file holds";
    else if (encoding != nullptr)
        reason = std::string("it is saved in ") + encoding + ", which Padly does not read (save it as UTF-8 or UTF-16)";
    const std::string hint = file == OptionsPath
                                 ? "run padly-config in Padly's folder (the one that holds sys/), or name the file"
                                 : "name an options file such as sys/options.txt or sys/profiles/game.exe.txt";
    std::fprintf(stderr, "padly-config: cannot open %s: %s\n  %s\n", file.c_str(), reason.c_str(), hint.c_str());
    return ExitCannotRead;
}

int cannotWrite(const std::string& file, const std::string& reason, const std::string& hint)
{
    std::fprintf(stderr, "padly-config: cannot write %s: %s\n  %s\n", file.c_str(), reason.c_str(), hint.c_str());
    return ExitCannotWrite;
}

} // namespace padly::tool
