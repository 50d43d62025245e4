/*
 * Shows one car as a model that turns on the spot, drawn by its own camera into the part of the
 * screen that the GUI rectangle covers. SpawnCar replaces whatever is shown, and the skin setters,
 * the turn and DestroyCar then work through spawnedCar, doing nothing while it is null. The angle
 * is kept in carRotEuler and not in the car, so it outlives each copy. The camera area is computed
 * when ConfigureCamera runs, not per frame.
 */
#include "game/gui/garage/CarDisplay.h"

#include "engine/gui/GuiComponent.h"
#include "engine/vehicles/presentation/AdvancedCarVisuals.h"
#include "game/management/CarSlot.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using TessaroEngine::Vehicles::AdvancedCar;

void CarDisplay::Describe(Platform::Fields<CarDisplay>& fields) {
    fields.Add("Rectangle", &CarDisplay::Rectangle)
        .Add("ViewCamera", &CarDisplay::ViewCamera)
        .Add("SpawnPoint", &CarDisplay::SpawnPoint)
        .Add("CarRotationSpeed", &CarDisplay::CarRotationSpeed);
}

void CarDisplay::OnEnable() { ConfigureCamera(); }

void CarDisplay::ConfigureCamera() {
    guiCamera = TessaroEngine::Gui::GuiComponent::GuiCamera();
    if (!guiCamera || !ViewCamera) return;
    // The rectangle is scaled to world units and its two corners are projected to find the
    // camera's share of the screen. The default 10 by 10 at a scale of 0.5 reaches 2.5 units to
    // each side of the component; corners that project to (0.25, 0.5) and (0.75, 1.0) give the
    // viewport {0.25, 0.5, 0.5, 0.5}.
    const Platform::Vector3 scale = Owner().LossyScale();
    const Platform::Bounds box(Owner().Position(),
                               Platform::Vector3(Rectangle.Width * scale.x, Rectangle.Height * scale.y, 0.0f));
    const Platform::Vector3 min = guiCamera->WorldToViewportPoint(box.Min());
    const Platform::Vector3 max = guiCamera->WorldToViewportPoint(box.Max());
    ViewCamera->Viewport = {min.x, min.y, max.x - min.x, max.y - min.y};
}

AdvancedCar* CarDisplay::SpawnCar(const AdvancedCar& carTemplate) {
    // Clearing comes first, so a missing spawn point leaves an empty view and not the previous
    // car.
    DestroyCar();
    if (!SpawnPoint) {
        Platform::Log::Warning("The car view has no spawn point.");
        return nullptr;
    }
    Platform::SceneObject& copy = GetWorld()->Instantiate(carTemplate.Owner(), SpawnPoint.Get());
    copy.SetLocalPosition(Platform::Vector3(0.0f));
    copy.SetRotation(Platform::Math::Euler(carRotEuler));
    copy.Name = carTemplate.Owner().Name;
    auto* car = copy.GetComponent<AdvancedCar>();
    spawnedCar = car;
    if (!car) return nullptr;
    carBody = car->Rigidbody();
    // The shown car is a model that turns in place: its hinged parts are held like its body, or their joints would
    // break under the turn and the doors fall off in the garage.
    for (auto* body : copy.GetComponentsInChildren<Platform::Rigidbody>(true)) {
        body->UseGravity = false;
        body->IsKinematic = true;
    }
    if (auto* visuals = car->VehicleVisuals()) {
        visuals->SetDriverEnabled(false);
        visuals->AnimateSuspension = false;
        visuals->AnimateWheelRoll = false;
        visuals->UseShadowBlob = false;
    }
    for (auto& wheel : car->WheelData()) {
        if (wheel.Collider) wheel.Collider->Owner().SetActive(false);
    }
    return car;
}

AdvancedCar* CarDisplay::SpawnCar(const Management::CarSlot& carSlot) {
    const AdvancedCar* carTemplate = carSlot.Car();
    if (!carTemplate) {
        DestroyCar();
        return nullptr;
    }
    AdvancedCar* car = SpawnCar(*carTemplate);
    // The skins are applied through spawnedCar, so they must follow the spawn. A part with no
    // selected skin keeps the template's material.
    if (const auto* body = carSlot.SelectedBodySkin(); body && body->Skin) SetBodySkin(body->Skin);
    if (const auto* wheels = carSlot.SelectedWheelsSkin(); wheels && wheels->Skin) SetWheelSkin(wheels->Skin);
    return car;
}

void CarDisplay::DestroyCar() {
    if (AdvancedCar* car = spawnedCar.Get()) GetWorld()->Destroy(car->Owner());
    spawnedCar.Reset();
    carBody.Reset();
}

void CarDisplay::ResetRotation() {
    // The stored angle has to be cleared along with the car's rotation, or the next physics step
    // would turn the car back to the old angle.
    carRotEuler = Platform::Vector3(0.0f);
    if (AdvancedCar* car = spawnedCar.Get()) car->Owner().SetRotation(Platform::Quaternion(1, 0, 0, 0));
}

void CarDisplay::SetBodySkin(const Platform::Ref<Platform::Material>& skin) {
    if (AdvancedCar* car = spawnedCar.Get(); car && car->VehicleVisuals()) car->VehicleVisuals()->SetBodySkin(skin);
}

void CarDisplay::SetWheelSkin(const Platform::Ref<Platform::Material>& skin) {
    if (AdvancedCar* car = spawnedCar.Get(); car && car->VehicleVisuals()) car->VehicleVisuals()->SetWheelSkin(skin);
}

void CarDisplay::OnPhysicsStep() {
    AdvancedCar* car = spawnedCar.Get();
    if (!car) return;
    // At the default -15 degrees a second, a step of 0.02 s adds -0.3 degrees, and a full turn
    // takes 24 s.
    carRotEuler.y += GetWorld()->Time.FixedDeltaTime() * CarRotationSpeed;
    car->Owner().SetRotation(Platform::Math::Euler(carRotEuler));
}

}  // namespace Velmora::Gui
