/*
 * Registers the audio manager with the type registry under the core manager handle.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioManager.h"
#include "platform/scene/Registry.h"

namespace TessaroEngine::Audio {

void RegisterAudioTypes() { Platform::RegisterType<AudioManager, Core::ManagerHandle>(); }

}  // namespace TessaroEngine::Audio
