#pragma once

#include <string>
#include <vector>

#include "engine/vehicles/presentation/AdvancedCarVisuals.h"
#include "game/management/CarUpgrade.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Cars {

/// The look of a derby car: nitro flames at the exhaust outlets, the roof number plate with its labels, and the
/// default body and wheel skins taken from two car upgrades. Flames and labels may sit on parts that come off and
/// are destroyed; those are skipped.
class DerbyCarVisuals : public TessaroEngine::Vehicles::AdvancedCarVisuals {
public:
    /// Their skins are the car's default body and wheel skins, which a new garage slot gets for free.
    Platform::Ref<Management::CarUpgrade> DefaultBodyUpgrade;
    Platform::Ref<Management::CarUpgrade> DefaultWheelsUpgrade;
    /// Exhaust outlets, one flame each; unset entries are skipped.
    std::vector<Platform::Ref<Platform::SceneObject>> ExhaustEmissionRoots;
    Platform::Ref<Platform::ParticleSystem> NitroExhaustEffect;  ///< template of the flame
    Platform::Ref<Platform::SceneObject> RoofNumberPlateRoot;    ///< may be unset

    static void Describe(Platform::Fields<DerbyCarVisuals>& fields);

    bool IsShowingNitroEffects() const { return isShowingNitroEffects; }
    /// Plays or stops every flame; the flag follows even where there are no flames.
    void SetNitroEffectsEnabled(bool enabled);
    /// Shows or hides the plate, if there is one.
    void SetRoofNumberPlateEnabled(bool enabled);
    /// Writes the text into every label of the plate, if there is one.
    void SetRoofNumberPlateText(const std::string& text);
    /// A copy of the flame under the parent, at its origin.
    Platform::ParticleSystem* CreateNitroEffect(Platform::SceneObject& parent);

    const std::vector<Platform::Ref<Platform::ParticleSystem>>& NitroExhaustEffects() const {
        return nitroExhaustEffects;
    }
    const std::vector<Platform::Ref<Platform::TextMesh>>& RoofNumberPlateTextMeshes() const {
        return roofNumberPlateTextMeshes;
    }

    /// The advanced car's default skins, then the skins of the two default upgrades.
    void ConfigureDefaultSkin() override;

protected:
    void OnVehicleSet() override;

private:
    std::vector<Platform::Ref<Platform::ParticleSystem>> nitroExhaustEffects;
    bool isShowingNitroEffects = false;
    std::vector<Platform::Ref<Platform::TextMesh>> roofNumberPlateTextMeshes;
};

}  // namespace Velmora::Cars
