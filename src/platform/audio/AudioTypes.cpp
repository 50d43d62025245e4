/*
 * Registers the two audio component types with the scene registry, each one paired with Component.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Registry.h"

namespace Platform {

void RegisterAudioTypes() {
    RegisterType<AudioSource, Component>();
    RegisterType<AudioListener, Component>();
}

}  // namespace Platform
