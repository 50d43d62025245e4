#pragma once

#include "platform/app/Application.h"

namespace Platform {

/// Starts the game: opens everything, loads the first scene and runs until the window closes. Prints one line and
/// returns non-zero when the game cannot start.
int Launch(const ApplicationOptions& options);

}  // namespace Platform
