#include "engine/vehicles/damage/MeshDeformer.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/base/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Vehicles {
namespace {

/// Folds a value into a seed (the finish of SplitMix64).
std::uint64_t Mix(std::uint64_t seed, std::uint64_t value) {
    std::uint64_t z = seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t Mix(std::uint64_t seed, const Platform::Vector3& v) {
    for (int i = 0; i < 3; ++i) seed = Mix(seed, std::bit_cast<std::uint32_t>(v[i]));
    return seed;
}

}  // namespace

void MeshDeformer::Describe(Platform::Fields<MeshDeformer>& fields) {
    fields.Add("DeformRadius", &MeshDeformer::DeformRadius);
    fields.Add("DeformNoise", &MeshDeformer::DeformNoise);
    fields.Add("MaxDeform", &MeshDeformer::MaxDeform);
}

void MeshDeformer::OnCreate() {
    meshFilter = GetComponent<Platform::MeshFilter>();
    if (!meshFilter || !meshFilter->Mesh) {
        Platform::Log::Warning("Disabling MeshDeformer because the associated MeshFilter has no mesh.");
        SetEnabled(false);
        return;
    }
    // The object's own copy: denting it leaves the shared mesh and every other car alone.
    initialVertices = meshFilter->MutableMesh().Vertices;
}

void MeshDeformer::OnContactBegin(const Platform::Contact& contact) { DeformMesh(contact); }

void MeshDeformer::DeformMesh(const Platform::Contact& contact) {
    const Platform::Vector3 force = contact.RelativeVelocity * ContactForceScale;
    if (!contact.Points.empty()) DeformMesh(contact.Points.front(), force);
}

void MeshDeformer::DeformMesh(const Platform::ContactPoint& contactPoint, const Platform::Vector3& contactForce) {
    DeformMesh(contactPoint.Point, contactForce);
}

void MeshDeformer::DeformMesh(const Platform::Vector3& point, const Platform::Vector3& contactForce) {
    if (!Enabled() || !meshFilter) return;
    if (Platform::Math::Magnitude(contactForce) < MinimumForce) return;
    Platform::Mesh& mesh = meshFilter->MutableMesh();
    if (mesh.Vertices.size() != initialVertices.size()) return;

    const Platform::SceneObject& transform = meshFilter->Owner();
    const Platform::Vector3 p = transform.InverseTransformPoint(point);
    const Platform::Vector3 f = transform.InverseTransformDirection(contactForce);
    const float mirror = transform.LocalScale().z < 0.0f ? -1.0f : 1.0f;
    const float radiusSquared = DeformRadius * DeformRadius;
    const float maxSquared = MaxDeform * MaxDeform;
    // The noise comes of the hit and of each vertex's first place, not of the world's random source: the copies
    // of one corner (flat-shaded faces keep their own) move as one, so a dent opens no crack between faces, and how
    // finely a mesh is cut never shifts the world's draws, so a match plays the same whatever the cars' meshes.
    const std::uint64_t hit = Mix(Mix(0, p), f);

    for (std::size_t i = 0; i < mesh.Vertices.size(); ++i) {
        Platform::Vector3& v = mesh.Vertices[i];
        const float distanceSquared = Platform::Math::SqrMagnitude(p - v);
        if (distanceSquared >= radiusSquared) continue;
        const float distance = std::sqrt(distanceSquared);
        const Platform::Vector3 noise = Platform::Random(Mix(hit, initialVertices[i])).OnUnitSphere() * DeformNoise;
        const Platform::Vector3 offset = (f * ((DeformRadius - distance) / DeformRadius) + noise) * mirror;
        v += offset;
        const Platform::Vector3 moved = v - initialVertices[i];
        if (Platform::Math::SqrMagnitude(moved) > maxSquared)
            v = initialVertices[i] + Platform::Math::Normalized(moved) * MaxDeform;
    }
    mesh.RecalculateNormals();
}

void MeshDeformer::Repair() {
    if (!meshFilter || !meshFilter->HasOwnMesh()) return;
    Platform::Mesh& mesh = meshFilter->MutableMesh();
    mesh.Vertices = initialVertices;
    mesh.RecalculateNormals();
}

}  // namespace TessaroEngine::Vehicles
