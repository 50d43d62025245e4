#pragma once

// The log: plain lines at three levels, sent to every sink in order. Standard error is the default sink;
// tests add their own to fail on errors. Formatting uses composite formats ("{0}"), never outside text.

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/Format.h"

namespace Platform {

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
    LogLevel Level = LogLevel::Info;
    std::string Text;
};

class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... Args>
    static void InfoFormat(std::string_view format, const Args&... args) {
        Write(LogLevel::Info, Format(format, args...));
    }
    template <class... Args>
    static void WarningFormat(std::string_view format, const Args&... args) {
        Write(LogLevel::Warning, Format(format, args...));
    }
    template <class... Args>
    static void ErrorFormat(std::string_view format, const Args&... args) {
        Write(LogLevel::Error, Format(format, args...));
    }

    /// Adds a sink; the returned id removes it again.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Turns the standard-error sink on or off (the pilot keeps standard output for its report).
    static void SetConsoleEnabled(bool enabled);
    /// Information lines below this level are dropped before any sink sees them.
    static void SetMinimumLevel(LogLevel level);
};

}  // namespace Platform
