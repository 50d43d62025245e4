/*
 * Collects a vehicle's mesh renderers on binding and, with DeformMeshes on, fits the body meshes
 * with deformers set up from this component's values. Derived visuals then read both lists, as the
 * advanced car's do for skins and dents.
 */
#include "engine/vehicles/presentation/VehicleVisuals.h"

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Vehicles {

void VehicleVisuals::Describe(Platform::Fields<VehicleVisuals>& fields) {
    fields.Add("BodyMeshes", &VehicleVisuals::BodyMeshes);
    fields.Add("DeformMeshes", &VehicleVisuals::DeformMeshes);
    fields.Add("DeformRadius", &VehicleVisuals::DeformRadius);
    fields.Add("DeformNoise", &VehicleVisuals::DeformNoise);
    fields.Add("MaxDeform", &VehicleVisuals::MaxDeform);
}

// The settings are copied at this moment; later changes to the fields do not reach deformers
// already made.
MeshDeformer& VehicleVisuals::AddDeformer(Platform::SceneObject& target) const {
    MeshDeformer& deformer = target.AddComponent<MeshDeformer>();
    deformer.DeformNoise = DeformNoise;
    deformer.DeformRadius = DeformRadius;
    deformer.MaxDeform = MaxDeform;
    return deformer;
}

void VehicleVisuals::OnVehicleSet() {
    meshRenderers.clear();
    for (Platform::MeshRenderer* renderer : Owner().GetComponentsInChildren<Platform::MeshRenderer>())
        meshRenderers.emplace_back(renderer);
    if (!DeformMeshes) return;
    if (BodyMeshes.empty()) {
        Platform::Log::Warning("Meshes not set in car visuals for car " + Owner().Name + ".");
        return;
    }
    // Slots match BodyMeshes by index: if mesh 1 of 3 is missing, slot 1 stays empty while slots 0
    // and 2 are filled.
    meshDeformers.assign(BodyMeshes.size(), {});
    for (std::size_t i = 0; i < BodyMeshes.size(); ++i) {
        Platform::MeshFilter* mesh = BodyMeshes[i].Get();
        if (!mesh) {
            Platform::Log::Warning("Missing body mesh reference for car " + Owner().Name + ". (" + DebugName() + ")");
            continue;
        }
        meshDeformers[i] = &AddDeformer(mesh->Owner());
    }
}

}  // namespace TessaroEngine::Vehicles
