/*
 * Binds the manager's asset references to the names by which the platform's field system knows
 * them, and holds no playback logic.
 */
#include "game/gameplay/EffectManager.h"

namespace Velmora::Gameplay {

void EffectManager::Describe(Platform::Fields<EffectManager>& fields) {
    fields.Add("WoodBreakingSounds", &EffectManager::WoodBreakingSounds)
        .Add("WoodBreakEffect", &EffectManager::WoodBreakEffect)
        .Add("CarExplosionEffect", &EffectManager::CarExplosionEffect)
        .Add("PropHitSound", &EffectManager::PropHitSound);
}

}  // namespace Velmora::Gameplay
