#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Contact.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {

/// Dents the mesh of its object: pushes vertices near a contact point along the impact, fading with distance,
/// with a little noise, never further than MaxDeform from where they started. It works on the object's own copy of
/// the mesh, so the shared asset and other cars stay whole; Repair gives the initial shape back.
class MeshDeformer : public Platform::Component {
public:
    static constexpr float ContactForceScale = 0.12f * 0.2f;  ///< dent per m/s of relative velocity
    static constexpr float MinimumForce = 0.1f;               ///< weaker pushes leave the mesh alone

    float DeformRadius = 0.35f;  ///< m, in mesh space
    float DeformNoise = 0.005f;  ///< m, length of the random offset of each moved vertex
    float MaxDeform = 0.12f;     ///< m, furthest a vertex may end from its initial place

    static void Describe(Platform::Fields<MeshDeformer>& fields);

    /// Dents at the contact's first point with the relative velocity × 0.024.
    void DeformMesh(const Platform::Contact& contact);
    void DeformMesh(const Platform::ContactPoint& contactPoint, const Platform::Vector3& contactForce);
    /// A world point and a world force vector.
    void DeformMesh(const Platform::Vector3& point, const Platform::Vector3& contactForce);
    /// Puts the initial vertex positions back and recomputes the normals.
    void Repair();

    const std::vector<Platform::Vector3>& InitialVertices() const { return initialVertices; }
    Platform::MeshFilter* Filter() const { return meshFilter.Get(); }

protected:
    void OnCreate() override;
    void OnContactBegin(const Platform::Contact& contact) override;

private:
    Platform::Ref<Platform::MeshFilter> meshFilter;
    std::vector<Platform::Vector3> initialVertices;
};

}  // namespace TessaroEngine::Vehicles
