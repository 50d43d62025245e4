/*
 * Enters the animation types in the registry: both players as components, the clip as a root type.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Registry.h"

namespace Platform {

void RegisterAnimationTypes() {
    RegisterType<Animation, Component>();
    RegisterType<Animator, Component>();
    RegisterRootType<AnimationClip>();
}

}  // namespace Platform
