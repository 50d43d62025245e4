/*
 * Keeps a coloured sprite on screen above the car of each registered driver. RegisterCar creates a
 * marker object under this one and files the driver in a list and the marker in a map keyed by
 * driver; UnregisterCar undoes both. OnLateFrame walks the list, looks up each marker, and either
 * hides it or colours it by health and moves it to the car's place on screen.
 */
#include "game/gui/hud/CarHealthIndicator.h"

#include <algorithm>

#include "engine/gui/GuiComponent.h"
#include "engine/gui/GuiManager.h"
#include "game/ai/DriverProfile.h"
#include "game/ai/agents/derby/DerbyCarAI.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using namespace Platform;

void CarHealthIndicator::Describe(Fields<CarHealthIndicator>& fields) {
    fields.Add("VerticalOffset", &CarHealthIndicator::VerticalOffset)
        .Add("HealthIndicatorScale", &CarHealthIndicator::HealthIndicatorScale);
}

Color CarHealthIndicator::HealthColor(float healthFraction) {
    float h = std::clamp(healthFraction, 0.0f, 1.0f);
    // Red falls as green rises: a fraction of 0.75 gives (0.25, 0.75, 0).
    return {Math::Lerp(1.0f, 0.0f, h), Math::Lerp(0.0f, 1.0f, h), 0.0f, 1.0f};
}

void CarHealthIndicator::OnStart() {
    if (World* world = GetWorld()) mainCamera = Camera::Main(*world);
}

void CarHealthIndicator::RegisterCar(DerbyCarAI& driver) {
    World* world = GetWorld();
    if (!world) return;
    carAIs.emplace_back(driver);
    SceneObject& marker = world->CreateObject("HealthIndicator", &Owner());
    auto* gui = TessaroEngine::Gui::GuiManager::Instance();
    marker.Layer = gui ? gui->GuiLayer() : Owner().Layer;
    marker.SetLocalScale(HealthIndicatorScale);
    auto& renderer = marker.AddComponent<SpriteRenderer>();
    if (driver.DriverProfile) renderer.Sprite = driver.DriverProfile->IndicatorSprite;
    spriteRenderersByCarAi[Ref<DerbyCarAI>(driver)] = &renderer;
}

void CarHealthIndicator::UnregisterCar(DerbyCarAI& driver) {
    Ref<DerbyCarAI> key(driver);
    auto found = std::find(carAIs.begin(), carAIs.end(), key);
    // A driver that was not registered is ignored.
    if (found == carAIs.end()) return;
    carAIs.erase(found);
    auto marker = spriteRenderersByCarAi.find(key);
    if (marker != spriteRenderersByCarAi.end()) {
        // Destroys the whole marker object, as RegisterCar made one for this renderer alone.
        if (marker->second && GetWorld()) GetWorld()->Destroy(marker->second->Owner());
        spriteRenderersByCarAi.erase(marker);
    }
}

SpriteRenderer* CarHealthIndicator::MarkerOf(const DerbyCarAI& driver) const {
    // The cast only serves to build the lookup key; the driver is not changed.
    auto found = spriteRenderersByCarAi.find(Ref<DerbyCarAI>(const_cast<DerbyCarAI&>(driver)));
    return found == spriteRenderersByCarAi.end() ? nullptr : found->second.Get();
}

void CarHealthIndicator::OnLateFrame() {
    // Tries again when OnStart found no main camera or the reference has become empty.
    if (!mainCamera) {
        if (World* world = GetWorld()) mainCamera = Camera::Main(*world);
    }
    Camera* guiCamera = TessaroEngine::Gui::GuiComponent::GuiCamera();
    for (const Ref<DerbyCarAI>& driver : carAIs) {
        SpriteRenderer* marker = driver ? MarkerOf(*driver) : nullptr;
        if (!marker) continue;
        Cars::DerbyCar* car = driver->Car.Get();
        auto* damage = car ? car->VehicleDamage() : nullptr;
        // The marker is hidden rather than destroyed, so it comes back once the car, its damage
        // part and both cameras are there and the car is not broken.
        if (!car || !mainCamera || !guiCamera || !damage || damage->IsBroken()) {
            marker->SetEnabled(false);
            continue;
        }
        Vector3 above = car->Owner().Position() + Vector3(0.0f, VerticalOffset, 0.0f);
        Vector3 viewport = mainCamera->WorldToViewportPoint(above);
        // A negative depth means the point lies behind the camera, where its projected x and y
        // would put the marker at a misleading spot.
        if (viewport.z < 0.0f) {
            marker->SetEnabled(false);
            continue;
        }
        marker->SetEnabled(true);
        float maxHealth = damage->MaxHealth();
        // A maximum of 0 counts as no health and avoids a division by zero; 30 of 120 gives 0.25,
        // a mostly red marker.
        marker->Color = HealthColor(maxHealth > 0.0f ? damage->Health() / maxHealth : 0.0f);
        SceneObject& object = marker->Owner();
        object.SetLocalScale(HealthIndicatorScale);
        // Viewport coordinates carry over from one camera to the other, so the marker lands on the
        // car's screen position. The fixed depth of 1 keeps it equally far from the GUI camera
        // however distant the car is.
        object.SetPosition(guiCamera->ViewportToWorldPoint({viewport.x, viewport.y, 1.0f}));
    }
}

}  // namespace Velmora::Gui
