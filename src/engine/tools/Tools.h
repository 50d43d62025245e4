#pragma once

// The framework's tools: small stateless helpers that every part of the game reaches for. Resources come from the
// game's root and the framework's (ResourcesManager); assets can be fetched by section and name from the asset
// library; sine curves, pulses and fades feed callbacks from routines; number, vector and transform helpers fill
// the gaps of the platform's mathematics; extension functions work on colours, objects, canvas rectangles and
// scroll views; and two debugging aids keep outlines and write text over the screen.

#include "engine/tools/AssetLibrary.h"
#include "engine/tools/Extensions.h"
#include "engine/tools/MathTools.h"
#include "engine/tools/MotionTools.h"
#include "engine/tools/ResourcesManager.h"

namespace TessaroEngine::Tools {

/// Registers the tools' types by name, once.
void RegisterToolsTypes();

}  // namespace TessaroEngine::Tools
