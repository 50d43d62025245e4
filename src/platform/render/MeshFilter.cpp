/*
 * Chooses between a shared mesh and a private copy that is cloned on the first request to edit it.
 */
#include "platform/render/MeshFilter.h"

namespace Platform {

void MeshFilter::Describe(Fields<MeshFilter>& fields) { fields.Add("Mesh", &MeshFilter::Mesh); }

Mesh& MeshFilter::MutableMesh() {
    if (!HasOwnMesh()) {
        const Platform::Mesh* shared = Mesh.Get();
        own = shared ? shared->Clone() : std::make_unique<Platform::Mesh>();
        ownSource = Mesh;
    }
    return *own;
}

// The copy counts only while Mesh still names the mesh it was cloned from.
bool MeshFilter::HasOwnMesh() const { return own && ownSource == Mesh; }

void MeshFilter::DropOwnMesh() {
    own.reset();
    ownSource.Reset();
}

const Mesh* MeshFilter::DrawnMesh() const { return HasOwnMesh() ? own.get() : Mesh.Get(); }

}  // namespace Platform
