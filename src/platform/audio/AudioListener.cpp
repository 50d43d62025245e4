/*
 * Copies its object's pose into the world's sound system, which passes it to the device in its
 * next Update.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/World.h"

namespace Platform {

void AudioListener::Follow() {
    World* world = GetWorld();
    AudioSystem* system = world ? world->Service<AudioSystem>() : nullptr;
    if (!system) return;
    system->ListenerPosition = Owner().Position();
    system->ListenerRotation = Owner().Rotation();
}

}  // namespace Platform
