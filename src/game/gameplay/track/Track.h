#pragma once

// Tracks: one centre line (TrackLine) gives a track its road, barriers, ground, racing line, checkpoints, starting
// grid and map, laid out by TrackLayout when the level or the game mode is created.

namespace Velmora::Gameplay::Track {

/// Registers the track types by name, once.
void RegisterTrackTypes();

}  // namespace Velmora::Gameplay::Track
