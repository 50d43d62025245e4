#pragma once

namespace TessaroEngine::Audio {

/// Registers the audio service's types by name, once.
void RegisterAudioTypes();

}  // namespace TessaroEngine::Audio
