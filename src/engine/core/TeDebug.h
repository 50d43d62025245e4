#pragma once

#include <span>
#include <string_view>
#include <type_traits>

#include "platform/base/Format.h"
#include "platform/base/Object.h"

namespace TessaroEngine::Core {

/// One argument of a format variant; a list of arguments goes to the overloads that take a span.
template <class A>
concept FormatArgument = std::is_constructible_v<Platform::FormatArg, const A&> &&
                         !std::is_convertible_v<const A&, std::span<const Platform::FormatArg>>;

/// The framework's log: plain lines at information, warning or error level, formatted with the composite format
/// ("{0}", "{1:N0}", doubled braces) in the format variants. A context object is accepted for the callers' sake;
/// the platform's log has no place for it, so it is not written.
class TeDebug {
public:
    static void Log(const Platform::FormatArg& message, const Platform::Object* context = nullptr);
    static void LogWarning(const Platform::FormatArg& message, const Platform::Object* context = nullptr);
    static void LogError(std::string_view message, const Platform::Object* context = nullptr);

    template <class... Args>
        requires(FormatArgument<Args> && ...)
    static void LogFormat(std::string_view format, const Args&... args) {
        Log(Platform::Format(format, args...));
    }
    template <class... Args>
        requires(FormatArgument<Args> && ...)
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        LogWarning(Platform::Format(format, args...));
    }
    template <class... Args>
        requires(FormatArgument<Args> && ...)
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        LogError(Platform::Format(format, args...));
    }

    /// The forms that take their arguments as a list.
    static void LogFormat(std::string_view format, std::span<const Platform::FormatArg> parameters);
    static void LogWarningFormat(std::string_view format, std::span<const Platform::FormatArg> parameters);
    static void LogErrorFormat(std::string_view format, std::span<const Platform::FormatArg> parameters);
};

}  // namespace TessaroEngine::Core
