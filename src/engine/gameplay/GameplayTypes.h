#pragma once

namespace TessaroEngine::Gameplay {

/// Registers the gameplay types by name, once.
void RegisterGameplayTypes();

}  // namespace TessaroEngine::Gameplay
