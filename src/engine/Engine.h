#pragma once

// TessaroEngine: the in-house framework that every game screen and mode stands on. It starts itself from its core
// template, keeps persistent and per-scene managers, loads levels through a loading scene, and supplies tools,
// cameras, audio channels, pools, the user interface framework and the vehicle simulation. It sees the world only
// through the platform.

namespace TessaroEngine {

/// Registers every framework type by name, once, so that content files can use them.
void RegisterEngineTypes();

}  // namespace TessaroEngine
