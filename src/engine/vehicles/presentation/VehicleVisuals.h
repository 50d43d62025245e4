#pragma once

#include <vector>

#include "engine/vehicles/VehicleComponent.h"
#include "engine/vehicles/damage/MeshDeformer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {

/// Knows a vehicle's renderers and, when DeformMeshes is on, puts a MeshDeformer on each body mesh. The damage
/// component uses the same settings for the deformers of breakable parts.
class VehicleVisuals : public VehicleComponent {
public:
    std::vector<Platform::Ref<Platform::MeshFilter>> BodyMeshes;  ///< the meshes to dent
    bool DeformMeshes = false;
    float DeformRadius = 0.4f;   ///< m, given to the deformers made here
    float DeformNoise = 0.005f;  ///< m
    float MaxDeform = 0.2f;      ///< m

    static void Describe(Platform::Fields<VehicleVisuals>& fields);

    /// Every mesh renderer of the vehicle, found on binding.
    const std::vector<Platform::Ref<Platform::MeshRenderer>>& MeshRenderers() const { return meshRenderers; }
    void SetMeshRenderers(std::vector<Platform::Ref<Platform::MeshRenderer>> renderers) {
        meshRenderers = std::move(renderers);
    }
    /// One slot per body mesh; empty where the mesh reference was missing.
    const std::vector<Platform::Ref<MeshDeformer>>& MeshDeformers() const { return meshDeformers; }

    /// Adds a deformer with this component's settings to an object.
    MeshDeformer& AddDeformer(Platform::SceneObject& target) const;

protected:
    void OnVehicleSet() override;

private:
    std::vector<Platform::Ref<Platform::MeshRenderer>> meshRenderers;
    std::vector<Platform::Ref<MeshDeformer>> meshDeformers;
};

}  // namespace TessaroEngine::Vehicles
