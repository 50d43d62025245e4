#pragma once

// The game's input side: the scene's input manager with the game's defaults for touch driving, and a small pointer
// layer (PointerInput.h) that turns the mouse or one tracked finger into one pointer with a phase, a position and
// the movement of a frame, for screens that want drag input of their own.

namespace Velmora::Input {

/// Registers the game's input types by name, once.
void RegisterInputTypes();

}  // namespace Velmora::Input
