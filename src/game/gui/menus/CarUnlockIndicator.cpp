/*
 * Sets the look of a menu car once, on creation: an unlocked achievement hides the lock sprite,
 * otherwise the car sprite is darkened. An achievement unlocked later does not change an indicator
 * that already exists.
 */
#include "game/gui/menus/CarUnlockIndicator.h"

namespace Velmora::Gui {

using TessaroEngine::Gameplay::AchievementManager;

void CarUnlockIndicator::Describe(Platform::Fields<CarUnlockIndicator>& fields) {
    fields.Add("CarAchievement", &CarUnlockIndicator::CarAchievement)
        .Add("SpriteUnlock", &CarUnlockIndicator::SpriteUnlock)
        .Add("SpriteCar", &CarUnlockIndicator::SpriteCar);
}

void CarUnlockIndicator::OnCreate() {
    // Without an achievement both sprites stay as set up.
    if (!CarAchievement) return;
    if (AchievementManager::IsAchievementUnlocked(*CarAchievement)) {
        if (SpriteUnlock) SpriteUnlock->SetEnabled(false);
    } else if (SpriteCar) {
        SpriteCar->Color = LockedTint;
    }
}

}  // namespace Velmora::Gui
