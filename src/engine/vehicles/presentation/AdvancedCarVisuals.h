#pragma once

#include <vector>

#include "engine/vehicles/CarComponent.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {

class AdvancedCar;
class WheelData;
struct DamageInformation;

/// One material per skin group of a car; any of them may be unset.
struct CarSkinConfiguration {
    Platform::Ref<Platform::Material> Body;
    Platform::Ref<Platform::Material> Wheels;
    Platform::Ref<Platform::Material> Driver;

    static void Describe(Platform::Fields<CarSkinConfiguration>& fields);
    bool HasSkins() const { return Body || Wheels || Driver; }
};

/// The look of an advanced car. It sorts the car's mesh renderers into body, wheel and driver groups by the template
/// material each bore at set-up, so that skins can be swapped per group; poses the wheel models on the wheel
/// colliders; and shows tyre smoke on slipping wheels, engine smoke when the car is badly hurt, a hit effect and
/// dents at damaging contacts, and a blob shadow cast along the scene's sun. Effects are children of the car. Parts
/// come off and are destroyed during a match, so everything it keeps is checked before use: a renderer, deformer,
/// effect or anchor that is gone is skipped with a warning, and engine smoke whose anchor is gone rises from the car.
class AdvancedCarVisuals : public CarVisuals {
public:
    static constexpr float SmokeHealthShare = 0.25f;    ///< of the maximum health, at or below which it smokes
    static constexpr float DentDamageThreshold = 1.0f;  ///< a hit must do this much to dent and flash
    static constexpr float BlobLift = 0.1f;             ///< m above the car's origin the shadow ray starts
    static constexpr float BlobGroundOffset = 0.05f;    ///< m above the ground, grounded
    static constexpr float BlobAirOffset = 0.3f;        ///< m above the ground, airborne
    static constexpr float BlobScalePerMetre = 0.05f;   ///< growth with the height above the ground

    CarSkinConfiguration TemplateSkins;  ///< the materials the template's renderers bear, one per group
    CarSkinConfiguration DefaultSkins;   ///< applied at set-up
    Platform::Ref<Platform::SceneObject> HoodCameraTransform;  ///< where the hood view sits
    Platform::Ref<Platform::SceneObject> HoodTransform;        ///< where engine smoke rises
    Platform::Ref<Platform::ParticleSystem> SmokeEffect;       ///< templates
    Platform::Ref<Platform::ParticleSystem> TireSmokeEffect;
    Platform::Ref<Platform::ParticleSystem> HitEffect;
    Platform::Ref<Platform::SceneObject> ShadowBlob;
    Platform::Vector3 ModelOffset{0.0f};  ///< of each wheel model from its collider's pose, in car space

    bool UseHitEffect = false;
    bool UseSmokeEffect = false;
    bool UseShadowBlob = false;
    bool UseTireSmokeEffect = false;
    bool AnimateSuspension = false;
    bool AnimateWheelRoll = false;

    static void Describe(Platform::Fields<AdvancedCarVisuals>& fields);

    AdvancedCar* Car() const;

    const std::vector<Platform::Ref<Platform::MeshRenderer>>& BodyMeshRenderers() const { return bodyRenderers; }
    const std::vector<Platform::Ref<Platform::MeshRenderer>>& WheelMeshRenderers() const { return wheelRenderers; }
    const std::vector<Platform::Ref<Platform::MeshRenderer>>& DriverMeshRenderers() const { return driverRenderers; }

    void SetBodySkin(const Platform::Ref<Platform::Material>& skin) { SetSkin(bodyRenderers, skin); }
    void SetWheelSkin(const Platform::Ref<Platform::Material>& skin) { SetSkin(wheelRenderers, skin); }
    void SetDriverSkin(const Platform::Ref<Platform::Material>& skin) { SetSkin(driverRenderers, skin); }
    /// Every renderer of the list gets the material as its shared one (an unset material too).
    void SetSkin(const std::vector<Platform::Ref<Platform::MeshRenderer>>& meshRenderers,
                 const Platform::Ref<Platform::Material>& skin);
    /// Body, wheels and driver, each applied as it is.
    void SetSkins(const CarSkinConfiguration& skins);
    virtual void ConfigureDefaultSkin();

    void SetBodyEnabled(bool enabled) { SetEnabled(bodyRenderers, enabled); }
    void SetWheelsEnabled(bool enabled) { SetEnabled(wheelRenderers, enabled); }
    void SetDriverEnabled(bool enabled) { SetEnabled(driverRenderers, enabled); }

    Platform::ParticleSystem* SmokeEffectInstance() const { return smokeEffectInstance.Get(); }
    Platform::SceneObject* ShadowBlobInstance() const { return shadowBlobInstance.Get(); }
    /// The wheel's tyre smoke, once made.
    Platform::ParticleSystem* TireSmokeInstance(int wheelIndex) const;

    void SpawnShadowBlob();
    void SpawnSmokeEffect();
    void SpawnHitEffect(const Platform::Vector3& position, const Platform::Quaternion& rotation);
    /// A copy of the tyre smoke under the wheel's collider, a little below its top of travel, pointing up.
    Platform::ParticleSystem* CreateTireSmoke(const Vehicles::WheelData& wheelData);

    /// HoodCameraTransform, for the hood view; null when unset or gone.
    Platform::SceneObject* HoodCameraAnchor() const override { return HoodCameraTransform.Get(); }

protected:
    void OnVehicleSet() override;
    void OnPhysicsStep() override;

private:
    void SetupMeshRenderers();
    void SetEnabled(const std::vector<Platform::Ref<Platform::MeshRenderer>>& meshRenderers, bool enabled);
    void UpdateShadowBlob();
    void UpdateTireSmoke();
    void UpdateWheelModels();
    void OnCarDamaged(const DamageInformation& info);
    void OnHealthChanged(float health);
    /// False for an effect template that is unset or was destroyed (warned once), or while the car goes.
    bool IsUsable(const Platform::Ref<Platform::ParticleSystem>& effect, const char* what);
    /// Logs a missing or destroyed thing once per kind, so a wreck does not flood the log.
    void WarnOnce(int kind, const std::string& message);

    Platform::Ref<AdvancedCar> car;
    std::vector<Platform::Ref<Platform::MeshRenderer>> bodyRenderers;
    std::vector<Platform::Ref<Platform::MeshRenderer>> wheelRenderers;
    std::vector<Platform::Ref<Platform::MeshRenderer>> driverRenderers;
    Platform::Ref<Platform::ParticleSystem> smokeEffectInstance;
    Platform::Ref<Platform::SceneObject> shadowBlobInstance;
    std::vector<Platform::Ref<Platform::ParticleSystem>> tireSmokeEffectInsts;
    int blobLayerMask = 0;
    unsigned warned = 0;
};

}  // namespace TessaroEngine::Vehicles
