/*
 * Builds and switches the visible extras of a derby car. Set-up makes one flame per exhaust
 * outlet, collects the plate's labels and hides the plate; the later calls only work on those
 * stored lists. The flag for shown nitro effects lets the car switch the flames on a change
 * instead of in each physics step.
 */
#include "game/cars/DerbyCarVisuals.h"

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

using namespace Platform;

namespace Velmora::Cars {

void DerbyCarVisuals::Describe(Fields<DerbyCarVisuals>& fields) {
    fields.Add("DefaultBodyUpgrade", &DerbyCarVisuals::DefaultBodyUpgrade)
        .Add("DefaultWheelsUpgrade", &DerbyCarVisuals::DefaultWheelsUpgrade)
        .Add("ExhaustEmissionRoots", &DerbyCarVisuals::ExhaustEmissionRoots)
        .Add("NitroExhaustEffect", &DerbyCarVisuals::NitroExhaustEffect)
        .Add("RoofNumberPlateRoot", &DerbyCarVisuals::RoofNumberPlateRoot);
}

void DerbyCarVisuals::OnVehicleSet() {
    AdvancedCarVisuals::OnVehicleSet();
    nitroExhaustEffects.clear();
    // A car without outlets needs no flame, so a missing template is reported only when there are
    // outlets to use it.
    if (!NitroExhaustEffect && !ExhaustEmissionRoots.empty())
        Log::Warning("Nitro exhaust effect is not set for car \"" + Owner().Name + "\".");
    for (const Ref<SceneObject>& root : ExhaustEmissionRoots) {
        if (!root) continue;
        if (ParticleSystem* flame = CreateNitroEffect(*root)) nitroExhaustEffects.emplace_back(flame);
    }
    roofNumberPlateTextMeshes.clear();
    if (SceneObject* plate = RoofNumberPlateRoot.Get()) {
        for (TextMesh* label : plate->GetComponentsInChildren<TextMesh>())
            roofNumberPlateTextMeshes.emplace_back(label);
    }
    // The plate starts hidden. Its labels are already collected, so its text can be written before
    // it is shown.
    SetRoofNumberPlateEnabled(false);
}

// The base skins go on first so that the upgrades can replace them; the two upgrades are
// independent, and a missing one leaves only its own skin as it was.
void DerbyCarVisuals::ConfigureDefaultSkin() {
    AdvancedCarVisuals::ConfigureDefaultSkin();
    if (DefaultBodyUpgrade)
        SetBodySkin(DefaultBodyUpgrade->Skin);
    else
        Log::Warning(Format("Car \"{0}\" has no default body upgrade; it keeps its body skin.", Owner().Name));
    if (DefaultWheelsUpgrade)
        SetWheelSkin(DefaultWheelsUpgrade->Skin);
    else
        Log::Warning(Format("Car \"{0}\" has no default wheels upgrade; it keeps its wheel skin.", Owner().Name));
}

ParticleSystem* DerbyCarVisuals::CreateNitroEffect(SceneObject& parent) {
    World* world = GetWorld();
    // Without a template or a world there is nothing to copy; OnVehicleSet then leaves this outlet
    // out of the list.
    if (!NitroExhaustEffect || !world) return nullptr;
    ParticleSystem& flame = world->Instantiate(*NitroExhaustEffect, &parent);
    flame.Owner().SetLocalPosition(Math::Zero);
    flame.Owner().SetLocalRotation(Math::Identity());
    return &flame;
}

void DerbyCarVisuals::SetNitroEffectsEnabled(bool enabled) {
    for (const Ref<ParticleSystem>& flame : nitroExhaustEffects) {
        // A flame on an outlet that came off with its part is gone with it.
        if (!flame) continue;
        // A flame may be built from several nested particle systems, so all of them are switched.
        // Checking IsPlaying first leaves a running system undisturbed instead of calling Play on
        // it again.
        for (ParticleSystem* system : flame->Owner().GetComponentsInChildren<ParticleSystem>(true)) {
            if (enabled && !system->IsPlaying())
                system->Play();
            else if (!enabled && system->IsPlaying())
                system->Stop();
        }
    }
    isShowingNitroEffects = enabled;
}

void DerbyCarVisuals::SetRoofNumberPlateEnabled(bool enabled) {
    if (SceneObject* plate = RoofNumberPlateRoot.Get()) plate->SetActive(enabled);
}

void DerbyCarVisuals::SetRoofNumberPlateText(const std::string& text) {
    if (!RoofNumberPlateRoot) return;
    for (const Ref<TextMesh>& label : roofNumberPlateTextMeshes) {
        if (label) label->Text = text;
    }
}

}  // namespace Velmora::Cars
