#include "app/diagnostics_log.h"

#include "app/app.h"

#include <cstdio>
#include <exception>

namespace padly {

namespace {

std::string timestamp(const Platform::LocalTime& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year % 10000, t.month % 100, t.day % 100,
                  t.hour % 100, t.minute % 100, t.second % 100, t.millisecond % 1000);
    return text;
}

} // namespace

void logEvent(App& app, const std::string& line)
{
    try {
        Platform& p = app.platform;
        std::string entry = timestamp(p.getLocalTime()) + " " + line;
        for (char& c : entry)
            if (c == '\r' || c == '\n')
                c = ' ';
        entry += "\r\n";
        SystemState& s = app.system;
        if (s.logStopped)
            return;
        const std::int64_t size = p.fileSize(LogPath);
        if (size > 0 && size + static_cast<std::int64_t>(entry.size()) > LogLimitBytes &&
            !p.renameFile(LogPath, OldLogPath)) {
            // What stands at the old log's name cannot be replaced (a folder, a file that cannot be removed),
            // and appending on would grow the log without end: it starts again, with a line saying why. A log
            // that cannot be started again is written no more this run.
            const std::string restart =
                timestamp(p.getLocalTime()) + " " + OldLogPath + " cannot be replaced: the log starts again here\r\n";
            if (!p.replaceFile(LogPath, restart)) {
                s.logStopped = true;
                return;
            }
        }
        p.appendFile(LogPath, entry);
    } catch (...) {
        // A log that cannot be written (even for want of memory) is not the program's fault.
    }
}

void logCaughtException(App& app, const char* where)
{
    SystemState& s = app.system;
    const std::exception_ptr current = std::current_exception();
    if (s.exceptionsLogged > ExceptionLinesPerRun || (current && current == s.lastExceptionLogged))
        return;
    s.lastExceptionLogged = current;
    ++s.exceptionsLogged;
    if (s.exceptionsLogged > ExceptionLinesPerRun) {
        logEvent(app, "further exceptions are not logged");
        return;
    }
    try {
        std::string what = "an exception of unknown type";
        try {
            throw;
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        logEvent(app, std::string("exception caught at the ") + where + ": " + what);
    } catch (...) {
    }
}

} // namespace padly
