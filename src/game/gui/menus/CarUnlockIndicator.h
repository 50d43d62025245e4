#pragma once

#include "engine/gameplay/Missions.h"
#include "platform/render/SpriteRenderer.h"

namespace Velmora::Gui {

/// A menu decoration: a car with a lock that opens once its achievement is unlocked; a locked car is greyed.
class CarUnlockIndicator : public Platform::Component {
public:
    static constexpr Platform::Color LockedTint{66.0f / 255.0f, 66.0f / 255.0f, 66.0f / 255.0f, 1.0f};

    Platform::Ref<TessaroEngine::Gameplay::Achievement> CarAchievement;
    Platform::Ref<Platform::SpriteRenderer> SpriteUnlock;
    Platform::Ref<Platform::SpriteRenderer> SpriteCar;

    static void Describe(Platform::Fields<CarUnlockIndicator>& fields);

protected:
    void OnCreate() override;
};

}  // namespace Velmora::Gui
