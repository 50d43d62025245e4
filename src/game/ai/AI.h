#pragma once

// The computer drivers. A CarAI sits on a car and steers it at a target transform through the car's own inputs,
// with a manoeuvre for a target behind it and probes for what lies ahead. The derby drivers (agents/derby) add a
// state machine: approach, back off when stuck or after a hit, flee when badly hurt. The destruction driver keeps
// a grudge against every other car and rams the one it hates most; the endless driver only ever hates the player;
// the racing driver follows a loop of path nodes and brakes before bends by a settings record blended by
// difficulty. Opponents are data: DriverProfiles in a DriverDatabase, reached through the scene's AIManager.

namespace Velmora::AI {

/// Registers the driver types by name, once. The car types come first.
void RegisterAITypes();

}  // namespace Velmora::AI
