#pragma once

// Velmora: the game itself, on the engine framework and the publishing layer: its cars, modes, drivers, world,
// career, screens, ads, analytics and game services.

namespace Velmora {

/// Registers every type of the game (and of the layers below it) by name, once.
void RegisterGameTypes();

}  // namespace Velmora
