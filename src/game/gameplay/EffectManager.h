#pragma once

#include <vector>

#include "engine/core/Manager.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gameplay {

/// The effect assets of one scene: what a prop sounds like when a car hits it and how it breaks a second later.
class EffectManager : public TessaroEngine::Core::Manager<EffectManager> {
public:
    std::vector<Platform::Ref<Platform::AudioClip>> WoodBreakingSounds;  ///< one is picked at random per break
    Platform::Ref<Platform::SceneObject> WoodBreakEffect;                ///< copied where a prop breaks
    Platform::Ref<Platform::SceneObject> CarExplosionEffect;
    Platform::Ref<Platform::AudioClip> PropHitSound;  ///< played on the first hit of a prop

    static void Describe(Platform::Fields<EffectManager>& fields);
    bool IsPersistentManager() const override { return false; }
};

}  // namespace Velmora::Gameplay
