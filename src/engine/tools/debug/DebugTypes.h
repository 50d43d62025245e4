#pragma once

namespace TessaroEngine::Tools {

/// Registers the debug overlay's types by name, once.
void RegisterDebugTypes();

}  // namespace TessaroEngine::Tools
