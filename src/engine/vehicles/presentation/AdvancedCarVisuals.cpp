/*
 * Turns a car's state into its look: skins, wheel poses, smoke, dents, hit flashes and a ground
 * shadow. Binding comes first: OnVehicleSet sorts the renderers, applies the default skin,
 * subscribes to the damage component and sizes the smoke slots. After that, damage events make
 * dents, hit effects and engine smoke, while each physics step moves the shadow, switches tyre
 * smoke and poses the wheel models. The checks for lost parts share one bit mask of warnings
 * already given.
 */
#include "engine/vehicles/presentation/AdvancedCarVisuals.h"

#include "engine/gameplay/WorldManager.h"
#include "engine/vehicles/AdvancedCar.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

using namespace Platform;

namespace TessaroEngine::Vehicles {

namespace {
enum Warning : unsigned {
    DeadRenderer = 1u << 0,
    DeadDeformer = 1u << 1,
    DeadHoodAnchor = 1u << 2,
    DeadTireSmoke = 1u << 3,
    MissingWheel = 1u << 4,
    DeadWheelAnchor = 1u << 5,
    DeadEffect = 1u << 6,
};

const Vector3 TireSmokeOffset{0.0f, -0.3f, 0.0f};   // m below the wheel collider's top of travel
const Vector3 TireSmokeAngles{270.0f, 0.0f, 0.0f};  // degrees: the cone points up

/// Plays or stops an effect and every effect below it.
void SetPlaying(ParticleSystem& effect, bool play) {
    for (ParticleSystem* part : effect.Owner().GetComponentsInChildren<ParticleSystem>(true)) {
        if (play) {
            part->Play();
        } else {
            part->Stop();
        }
    }
}
}  // namespace

void CarSkinConfiguration::Describe(Fields<CarSkinConfiguration>& fields) {
    fields.Add("Body", &CarSkinConfiguration::Body);
    fields.Add("Wheels", &CarSkinConfiguration::Wheels);
    fields.Add("Driver", &CarSkinConfiguration::Driver);
}

void AdvancedCarVisuals::Describe(Fields<AdvancedCarVisuals>& fields) {
    fields.Add("TemplateSkins", &AdvancedCarVisuals::TemplateSkins);
    fields.Add("DefaultSkins", &AdvancedCarVisuals::DefaultSkins);
    fields.Add("HoodCameraTransform", &AdvancedCarVisuals::HoodCameraTransform);
    fields.Add("HoodTransform", &AdvancedCarVisuals::HoodTransform);
    fields.Add("SmokeEffect", &AdvancedCarVisuals::SmokeEffect);
    fields.Add("TireSmokeEffect", &AdvancedCarVisuals::TireSmokeEffect);
    fields.Add("HitEffect", &AdvancedCarVisuals::HitEffect);
    fields.Add("ShadowBlob", &AdvancedCarVisuals::ShadowBlob);
    fields.Add("ModelOffset", &AdvancedCarVisuals::ModelOffset);
    fields.Add("UseHitEffect", &AdvancedCarVisuals::UseHitEffect);
    fields.Add("UseSmokeEffect", &AdvancedCarVisuals::UseSmokeEffect);
    fields.Add("UseShadowBlob", &AdvancedCarVisuals::UseShadowBlob);
    fields.Add("UseTireSmokeEffect", &AdvancedCarVisuals::UseTireSmokeEffect);
    fields.Add("AnimateSuspension", &AdvancedCarVisuals::AnimateSuspension);
    fields.Add("AnimateWheelRoll", &AdvancedCarVisuals::AnimateWheelRoll);
}

AdvancedCar* AdvancedCarVisuals::Car() const { return car.Get(); }

// The bit stands for a kind, not a part: with warned at 1 (DeadRenderer), a first DeadHoodAnchor
// (4) logs and makes it 5, while a second lost renderer finds its bit set and stays quiet.
void AdvancedCarVisuals::WarnOnce(int kind, const std::string& message) {
    if (warned & static_cast<unsigned>(kind)) return;
    warned |= static_cast<unsigned>(kind);
    Log::Warning(message);
}

bool AdvancedCarVisuals::IsUsable(const Ref<ParticleSystem>& effect, const char* what) {
    if (effect && !Owner().IsDestroying()) return true;
    // An unset template is turned down without a word, as is a good one while the car is being
    // destroyed; only a template that was set and has since died is reported.
    if (effect.IsDead()) {
        WarnOnce(DeadEffect, Format("The {0} of car \"{1}\" was destroyed. Skipping it.", what, Owner().Name));
    }
    return false;
}

void AdvancedCarVisuals::OnVehicleSet() {
    CarVisuals::OnVehicleSet();
    // On another kind of vehicle this stays null: skins and damage effects still work, but
    // OnPhysicsStep returns at once.
    car = dynamic_cast<AdvancedCar*>(Vehicle());
    if (!car) {
        Log::Warning(
            Format("The car visuals on \"{0}\" belong on an advanced car; the wheels get no effects.", Owner().Path()));
    }
    // Grouping has to precede the default skin, because it compares material 0 with the template
    // materials and the skin overwrites that slot. Sorted afterwards, the renderers could no
    // longer be told apart by template.
    SetupMeshRenderers();
    ConfigureDefaultSkin();
    if (Vehicles::VehicleDamage* damage = Vehicle() ? Vehicle()->VehicleDamage() : nullptr) {
        damage->OnDamaged.Subscribe(this, &AdvancedCarVisuals::OnCarDamaged);
        damage->OnHealthChanged.Subscribe(this, &AdvancedCarVisuals::OnHealthChanged);
    }
    if (UseShadowBlob) SpawnShadowBlob();

    const std::string& name = Owner().Name;
    if (UseHitEffect && !HitEffect) Log::Warning("Hit effect is not set for car \"" + name + "\".");
    if (UseSmokeEffect) {
        if (!SmokeEffect) Log::Warning("Smoke effect is not set for car \"" + name + "\".");
        if (!HoodCameraTransform) Log::Warning("Hood camera transform is not set for car \"" + name + "\".");
    }
    tireSmokeEffectInsts.assign(car ? car->WheelData().size() : 0, Ref<ParticleSystem>());
    // The inverted mask lets the shadow ray pass through the Vehicles layer, so a car on that
    // layer does not catch its own shadow.
    blobLayerMask = ~Layers::GetMask({"Vehicles"});
}

// The first matching group wins: if Body and Wheels share one template material, such renderers
// all land in the body group. A renderer that matches no group is left out, and skin changes pass
// it by.
void AdvancedCarVisuals::SetupMeshRenderers() {
    bodyRenderers.clear();
    wheelRenderers.clear();
    driverRenderers.clear();
    // A group is the renderers that bore its template material at set-up; an unset template material has none.
    auto bears = [](const MeshRenderer& renderer, const Ref<Material>& skin) {
        return skin && !renderer.Materials.empty() && renderer.Materials[0] == skin;
    };
    for (const auto& renderer : MeshRenderers()) {
        if (!renderer) continue;
        if (bears(*renderer, TemplateSkins.Body)) {
            bodyRenderers.push_back(renderer);
        } else if (bears(*renderer, TemplateSkins.Wheels)) {
            wheelRenderers.push_back(renderer);
        } else if (bears(*renderer, TemplateSkins.Driver)) {
            driverRenderers.push_back(renderer);
        }
    }
}

// Only slot 0 changes, the same slot the grouping looked at; further materials of a renderer stay
// as they are.
void AdvancedCarVisuals::SetSkin(const std::vector<Ref<MeshRenderer>>& meshRenderers, const Ref<Material>& skin) {
    for (const auto& renderer : meshRenderers) {
        if (!renderer) {
            WarnOnce(DeadRenderer,
                     Format("A renderer of car \"{0}\" is gone (its part came off). Skipping it.", Owner().Name));
            continue;
        }
        if (renderer->Materials.empty()) {
            renderer->Materials.push_back(skin);
        } else {
            renderer->Materials[0] = skin;
        }
    }
}

void AdvancedCarVisuals::SetSkins(const CarSkinConfiguration& skins) {
    SetBodySkin(skins.Body);
    SetWheelSkin(skins.Wheels);
    SetDriverSkin(skins.Driver);
}

void AdvancedCarVisuals::ConfigureDefaultSkin() { SetSkins(DefaultSkins); }

void AdvancedCarVisuals::SetEnabled(const std::vector<Ref<MeshRenderer>>& meshRenderers, bool enabled) {
    for (const auto& renderer : meshRenderers) {
        if (!renderer) {
            WarnOnce(DeadRenderer,
                     Format("A renderer of car \"{0}\" is gone (its part came off). Skipping it.", Owner().Name));
            continue;
        }
        renderer->SetEnabled(enabled);
    }
}

ParticleSystem* AdvancedCarVisuals::TireSmokeInstance(int wheelIndex) const {
    if (wheelIndex < 0 || wheelIndex >= static_cast<int>(tireSmokeEffectInsts.size())) return nullptr;
    return tireSmokeEffectInsts[static_cast<std::size_t>(wheelIndex)].Get();
}

void AdvancedCarVisuals::SpawnShadowBlob() {
    if (!UseShadowBlob || !ShadowBlob || shadowBlobInstance) return;
    SceneObject& blob = GetWorld()->Instantiate(*ShadowBlob, Owner().Position(), Owner().Rotation(), &Owner());
    shadowBlobInstance = &blob;
}

// The anchor gives only the starting pose. The parent is the car itself, so the smoke stays when
// the bonnet comes off later.
void AdvancedCarVisuals::SpawnSmokeEffect() {
    if (!UseSmokeEffect || smokeEffectInstance || !IsUsable(SmokeEffect, "smoke effect")) return;
    SceneObject* anchor = HoodTransform.Get();
    if (!anchor) {
        // The bonnet it sat on may have come off: the smoke rises from the car instead.
        WarnOnce(DeadHoodAnchor, Format("The smoke anchor of car \"{0}\" is {1}; the smoke rises from the car.",
                                        Owner().Name, HoodTransform.IsDead() ? "gone" : "not set"));
        anchor = &Owner();
    }
    SceneObject& smoke =
        GetWorld()->Instantiate(SmokeEffect->Owner(), anchor->Position(), anchor->Rotation(), &Owner());
    smokeEffectInstance = smoke.GetComponent<ParticleSystem>();
    if (smokeEffectInstance && !smokeEffectInstance->IsPlaying()) SetPlaying(*smokeEffectInstance, true);
}

void AdvancedCarVisuals::SpawnHitEffect(const Vector3& position, const Quaternion& rotation) {
    if (!UseHitEffect || !IsUsable(HitEffect, "hit effect")) return;
    SceneObject& hit = GetWorld()->Instantiate(HitEffect->Owner(), position, rotation, &Owner());
    if (auto* effect = hit.GetComponent<ParticleSystem>(); effect && !effect->IsPlaying()) SetPlaying(*effect, true);
}

// Returns null when the wheel has no collider or the template is unusable. The pose is local to
// the collider's object, so the smoke travels with it.
ParticleSystem* AdvancedCarVisuals::CreateTireSmoke(const Vehicles::WheelData& wheelData) {
    WheelCollider* collider = wheelData.Collider.Get();
    if (!collider || !IsUsable(TireSmokeEffect, "tyre smoke")) return nullptr;
    SceneObject& smoke = GetWorld()->Instantiate(TireSmokeEffect->Owner(), &collider->Owner());
    smoke.SetLocalPose(TireSmokeOffset, Math::Euler(TireSmokeAngles));
    smoke.SetLocalScale(Vector3(1.0f));
    return smoke.GetComponent<ParticleSystem>();
}

void AdvancedCarVisuals::OnPhysicsStep() {
    // The update helpers use car unchecked, so this test has to stay ahead of them.
    if (!car) return;
    if (UseShadowBlob) UpdateShadowBlob();
    if (UseTireSmokeEffect) UpdateTireSmoke();
    if (AnimateSuspension || AnimateWheelRoll) UpdateWheelModels();
}

// Casts from just above the car along the sunlight and lays the blob where the ray lands, so a low
// sun shifts the shadow sideways. With no sun or physics service the blob keeps its last pose.
void AdvancedCarVisuals::UpdateShadowBlob() {
    SceneObject* blob = shadowBlobInstance.Get();
    if (!blob) return;
    auto* manager = Gameplay::WorldManager::Instance();
    Light* sun = manager ? manager->DirectionalLight.Get() : nullptr;
    auto* physics = GetWorld()->Service<PhysicsWorld>();
    if (!sun || !physics) return;
    SceneObject& self = Owner();
    RaycastHit hit;
    if (!physics->Raycast(self.Position() + self.Up() * BlobLift, sun->Owner().Forward(), hit, Math::Infinity,
                          blobLayerMask)) {
        blob->SetActive(false);
        return;
    }
    if (!blob->ActiveSelf()) blob->SetActive(true);
    const bool grounded = car->IsGrounded();
    blob->SetPosition(hit.Point + Math::Up * (grounded ? BlobGroundOffset : BlobAirOffset));
    // The blob is a child of the car: on the ground a zero local rotation makes it tilt with the
    // car, while in the air it takes the heading only and stays level.
    if (grounded) {
        blob->SetLocalRotation(Math::Identity());
    } else {
        blob->SetRotation(Math::Euler(0.0f, self.EulerAngles().y, 0.0f));
    }
    // The distance runs from the car's origin to the hit point, along the slant of the light: at 2
    // m the scale is 1 + 0.05 * 2 = 1.1, at 10 m it is 1.5.
    blob->SetLocalScale(Vector3(1.0f + BlobScalePerMetre * Math::Distance(self.Position(), hit.Point)));
}

void AdvancedCarVisuals::UpdateTireSmoke() {
    std::vector<Vehicles::WheelData>& wheels = car->WheelData();
    for (std::size_t i = 0; i < wheels.size() && i < tireSmokeEffectInsts.size(); ++i) {
        Ref<ParticleSystem>& slot = tireSmokeEffectInsts[i];
        // WasSet tells a slot never filled from one whose smoke was destroyed: the first is made
        // here on demand, the second is reported once and not made anew.
        if (!slot.WasSet()) {
            if (!wheels[i].Collider) {
                WarnOnce(MissingWheel, Format("Wheel {0} of car \"{1}\" has no collider for its tyre smoke. Skipping.",
                                              i, Owner().Name));
                continue;
            }
            slot = CreateTireSmoke(wheels[i]);
        }
        ParticleSystem* smoke = slot.Get();
        if (!smoke) {
            if (slot.IsDead()) {
                WarnOnce(DeadTireSmoke,
                         Format("The tyre smoke of wheel {0} of car \"{1}\" is gone. Skipping it.", i, Owner().Name));
            }
            continue;
        }
        const bool slipping = wheels[i].IsSlipping;
        if (smoke->IsPlaying() && !slipping) {
            SetPlaying(*smoke, false);
        } else if (!smoke->IsPlaying() && slipping) {
            SetPlaying(*smoke, true);
        }
    }
}

void AdvancedCarVisuals::UpdateWheelModels() {
    SceneObject& self = Owner();
    // Computed once for all wheels: the offset is scaled and turned from car space to world space.
    // With a car scale of 2, a ModelOffset of (0.1, 0, 0) becomes 0.2 m along the car's own x
    // axis.
    const Vector3 offset = self.Rotation() * Math::Scale(self.LossyScale(), ModelOffset);
    for (Vehicles::WheelData& wheel : car->WheelData()) {
        WheelCollider* collider = wheel.Collider.Get();
        SceneObject* anchor = wheel.ModelAnchor.Get();
        if (!collider || !anchor) {
            // An anchor or collider that was never set is passed over quietly; only a lost one
            // earns a warning.
            if (wheel.ModelAnchor.IsDead() || wheel.Collider.IsDead()) {
                WarnOnce(DeadWheelAnchor, Format("A wheel of car \"{0}\" is gone. Skipping it.", Owner().Name));
            }
            continue;
        }
        Vector3 position;
        Quaternion rotation;
        collider->GetWorldPose(position, rotation);
        anchor->SetPose(position + offset, rotation);
    }
}

// The limit itself counts as hurt: with a maximum of 200 it lies at 50, so 50 smokes and 51 does
// not.
void AdvancedCarVisuals::OnHealthChanged(float health) {
    const Vehicles::VehicleDamage* damage = Vehicle() ? Vehicle()->VehicleDamage() : nullptr;
    if (!damage) return;
    if (health <= SmokeHealthShare * damage->MaxHealth()) {
        if (!smokeEffectInstance && SmokeEffect) SpawnSmokeEffect();
    } else if (ParticleSystem* smoke = smokeEffectInstance.Get()) {
        // A repaired car stops smoking.
        GetWorld()->Destroy(smoke->Owner());
        smokeEffectInstance.Reset();
    }
}

void AdvancedCarVisuals::OnCarDamaged(const DamageInformation& info) {
    // Damage of exactly 1 passes and 0.9 does not. Without a contact point there is no place for a
    // dent or a flash, so such a hit changes nothing here.
    if (!info.HasContactPoint || info.Damage < DentDamageThreshold) return;
    if (DeformMeshes) {
        // Empty slots are normal, since a missing body mesh leaves one.
        for (const auto& deformer : MeshDeformers()) {
            if (deformer) {
                deformer->DeformMesh(info.ContactPoint, info.ContactForce);
            } else if (deformer.IsDead()) {
                WarnOnce(DeadDeformer, Format("A dented mesh of car \"{0}\" is gone (its part came off). Skipping it.",
                                              Owner().Name));
            }
        }
    }
    SpawnHitEffect(info.ContactPoint.Point, Math::Identity());
}

}  // namespace TessaroEngine::Vehicles
