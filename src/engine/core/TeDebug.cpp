/*
 * Passes the framework's log lines on to the platform's log at the matching level, after turning a
 * message argument into text or running a format and its argument list through FormatList.
 */
#include "engine/core/TeDebug.h"

#include "platform/base/Log.h"

namespace TessaroEngine::Core {

void TeDebug::Log(const Platform::FormatArg& message, const Platform::Object*) {
    Platform::Log::Info(message.ToString({}));
}

void TeDebug::LogWarning(const Platform::FormatArg& message, const Platform::Object*) {
    Platform::Log::Warning(message.ToString({}));
}

void TeDebug::LogError(std::string_view message, const Platform::Object*) { Platform::Log::Error(message); }

// The header's FormatArgument concept rejects anything convertible to a span of arguments, so a
// call with a ready-made list lands here instead of being formatted as one argument.
void TeDebug::LogFormat(std::string_view format, std::span<const Platform::FormatArg> parameters) {
    Platform::Log::Info(Platform::FormatList(format, parameters));
}

void TeDebug::LogWarningFormat(std::string_view format, std::span<const Platform::FormatArg> parameters) {
    Platform::Log::Warning(Platform::FormatList(format, parameters));
}

void TeDebug::LogErrorFormat(std::string_view format, std::span<const Platform::FormatArg> parameters) {
    Platform::Log::Error(Platform::FormatList(format, parameters));
}

}  // namespace TessaroEngine::Core
