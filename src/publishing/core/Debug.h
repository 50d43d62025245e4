#pragma once

#include <exception>
#include <string_view>

#include "platform/base/Log.h"

namespace Vandor::Tools {

/// The publishing framework's log: plain lines with no prefix, nothing filtered. Components gate their own
/// information lines with logging switches; warnings and errors are always written.
class Debug {
public:
    static void Log(std::string_view message) { Platform::Log::Info(message); }
    static void LogWarning(std::string_view message) { Platform::Log::Warning(message); }
    static void LogError(std::string_view message) { Platform::Log::Error(message); }

    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Platform::Log::InfoFormat(format, args...);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        Platform::Log::WarningFormat(format, args...);
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        Platform::Log::ErrorFormat(format, args...);
    }

    /// An exception's record, as an error line.
    static void LogException(const std::exception& exception);
    /// The record of an exception of unknown kind (caught with "..."), as an error line.
    static void LogUnknownException();
};

}  // namespace Vandor::Tools
