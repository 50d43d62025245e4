#pragma once

#include <string>

#include "platform/app/Application.h"

namespace Platform {

/// Starts the game: opens everything, loads the first scene and runs until the window closes. Prints one line and
/// returns non-zero when the game cannot start.
int Launch(const ApplicationOptions& options);

/// The scene the game starts in, as the content names it; empty when the content names none that exists.
std::string FirstScene(const Application& app);

}  // namespace Platform
