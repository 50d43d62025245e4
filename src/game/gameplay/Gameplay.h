#pragma once

// The game's side of a match that the economy touches: the career's derby missions with their entry fees and best
// places, and the one-match boosts the player buys before a derby and that are applied to the freshly spawned car.

namespace Velmora::Gameplay {

/// Registers the gameplay types by name, once.
void RegisterGameplayTypes();

}  // namespace Velmora::Gameplay
