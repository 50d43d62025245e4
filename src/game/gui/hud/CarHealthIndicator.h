#pragma once

#include <map>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Velmora::AI::Agents::Derby {
class DerbyCarAI;
}

namespace Velmora::Gui {

/// A small marker floating above every computer-driven car, coloured from red (no health) to green (full). Cars
/// behind the camera or wrecked have none; the player's car never has one.
class CarHealthIndicator : public Platform::Component {
public:
    using DerbyCarAI = AI::Agents::Derby::DerbyCarAI;

    float VerticalOffset = 1.5f;  ///< metres above the car
    Platform::Vector3 HealthIndicatorScale{0.25f, 0.25f, 0.25f};

    static void Describe(Platform::Fields<CarHealthIndicator>& fields);

    void RegisterCar(DerbyCarAI& driver);
    void UnregisterCar(DerbyCarAI& driver);
    /// The marker of a registered driver; null otherwise.
    Platform::SpriteRenderer* MarkerOf(const DerbyCarAI& driver) const;
    /// Red at 0, green at 1, (0.5, 0.5, 0) half way; the fraction is clamped.
    static Platform::Color HealthColor(float healthFraction);

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    Platform::Ref<Platform::Camera> mainCamera;
    std::vector<Platform::Ref<DerbyCarAI>> carAIs;
    std::map<Platform::Ref<DerbyCarAI>, Platform::Ref<Platform::SpriteRenderer>> spriteRenderersByCarAi;
};

}  // namespace Velmora::Gui
