#pragma once

namespace TessaroEngine::Core {

/// Registers the framework core's types by name, once.
void RegisterCoreTypes();

}  // namespace TessaroEngine::Core
