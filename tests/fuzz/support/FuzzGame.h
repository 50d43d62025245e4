#pragma once

// A headless game for the fuzz targets, made once a process: the publishing core with its ad manager and the
// providers "iron_source", "gmg" and "test", on content written to a temporary folder, with the console quiet, and
// every type of the platform, the framework and the game registered for the content loader.

namespace Platform {
class Application;
}
namespace Vandor::Settings {
class SettingsContainer;
}
namespace Vandor::Ads {
class AdPlacement;
}

namespace Velmora::Fuzzing {

/// Makes the game on first use.
void EnsureGame();
/// The game made by EnsureGame.
Platform::Application& Game();
/// Puts a placement through everything that reads its restrictions: the show tests, the interval end, counting
/// shows and the pick by balance.
void Exercise(Vandor::Ads::AdPlacement& placement);
/// Exercises every placement of the container and reads every setting.
void Exercise(const Vandor::Settings::SettingsContainer& settings);

}  // namespace Velmora::Fuzzing
