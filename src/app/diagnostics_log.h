// The diagnostics log sys/padly.log: one line per event worth knowing when keys do not reach a game,
// each with the local time. Kept under LogLimitBytes: the line that would pass it first moves the old log
// to sys/padly.log.1, or, when that name cannot be replaced, starts the log again. Written as a plain file,
// never through a link. Writing it never fails the program.
#pragma once

#include <cstdint>
#include <string>

namespace padly {

struct App;

constexpr const char* LogPath = "sys/padly.log";
constexpr const char* OldLogPath = "sys/padly.log.1";
constexpr std::int64_t LogLimitBytes = 1024 * 1024;
// Exceptions caught at a callback are logged up to this many times a run, so that a fault repeating in
// every message cannot write a line per frame.
constexpr std::int32_t ExceptionLinesPerRun = 10;

// Appends "YYYY-MM-DD hh:mm:ss.mmm line" (line breaks in the line become spaces).
void logEvent(App& app, const std::string& line);
// Called inside a catch block: logs the exception being handled, with where it was caught.
void logCaughtException(App& app, const char* where);

} // namespace padly
