#pragma once

#include "engine/vehicles/AdvancedCar.h"
#include "platform/math/Geometry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace Velmora::Management {
class CarSlot;
}

namespace Velmora::Gui {

/// One car turning on the spot, drawn by a camera of its own into the screen area that a rectangle of the
/// world-space GUI covers. The shown car is a still copy: no gravity, no wheel colliders, no driver.
class CarDisplay : public Platform::Component {
public:
    /// Local units; only the size is used, centred on the component.
    Platform::Rect Rectangle{0.0f, 0.0f, 10.0f, 10.0f};
    Platform::Ref<Platform::Camera> ViewCamera;
    Platform::Ref<Platform::SceneObject> SpawnPoint;
    float CarRotationSpeed = -15.0f;  ///< degrees a second about the vertical axis

    static void Describe(Platform::Fields<CarDisplay>& fields);

    TessaroEngine::Vehicles::AdvancedCar* SpawnedCar() const { return spawnedCar.Get(); }
    Platform::Camera* GuiCamera() const { return guiCamera.Get(); }
    const Platform::Vector3& CarRotEuler() const { return carRotEuler; }

    /// The slot's car with its selected skins; null when the slot holds no car.
    TessaroEngine::Vehicles::AdvancedCar* SpawnCar(const Management::CarSlot& carSlot);
    /// A still copy of the template in place of the shown car, at the angle the previous one had reached.
    TessaroEngine::Vehicles::AdvancedCar* SpawnCar(const TessaroEngine::Vehicles::AdvancedCar& carTemplate);
    void DestroyCar();
    void ConfigureCamera();
    void ResetRotation();
    void SetBodySkin(const Platform::Ref<Platform::Material>& skin);
    void SetWheelSkin(const Platform::Ref<Platform::Material>& skin);

protected:
    void OnEnable() override;
    void OnPhysicsStep() override;

private:
    Platform::Ref<Platform::Camera> guiCamera;
    Platform::Ref<TessaroEngine::Vehicles::AdvancedCar> spawnedCar;
    Platform::Ref<Platform::Rigidbody> carBody;
    Platform::Vector3 carRotEuler{0.0f};
};

}  // namespace Velmora::Gui
