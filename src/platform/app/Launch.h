#pragma once

#include <string>

#include "platform/app/Application.h"

namespace Platform {

/// Starts the game: opens everything, loads the first scene and runs until the window closes. Prints one line and
/// returns non-zero when the game cannot start.
int Launch(const ApplicationOptions& options);

/// The scene that the content names to start with (its "FirstScene" text); empty when it names none that exists.
std::string FirstScene(const Application& app);

}  // namespace Platform
