/*
 * Writes exceptions as error lines, with their what() text when the type is known.
 */
#include "publishing/core/Debug.h"

namespace Vandor::Tools {

void Debug::LogException(const std::exception& exception) {
    Platform::Log::ErrorFormat("Exception: {0}", std::string_view(exception.what()));
}

void Debug::LogUnknownException() { Platform::Log::Error("Exception of an unknown kind."); }

}  // namespace Vandor::Tools
