#pragma once

#include <memory>

#include "platform/content/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

/// Holds the mesh a MeshRenderer draws: a shared one, or this object's own copy once MutableMesh is asked for. The
/// copy's vertices can be read, moved and re-lit (call MarkChanged or RecalculateNormals after editing) without
/// touching the shared mesh or any other object.
class MeshFilter : public Component, public MeshSource {
public:
    Ref<Platform::Mesh> Mesh;  ///< shared

    static void Describe(Fields<MeshFilter>& fields);
    const Platform::Mesh* SourceMesh() const override { return Mesh.Get(); }

    /// This object's own copy, made from the shared mesh on the first call (an empty mesh when there is none).
    /// Assigning another shared mesh drops the copy.
    Platform::Mesh& MutableMesh();
    bool HasOwnMesh() const;
    /// Goes back to drawing the shared mesh.
    void DropOwnMesh();
    /// What is drawn: the own copy when there is one, else the shared mesh; null when neither.
    const Platform::Mesh* DrawnMesh() const;

private:
    std::unique_ptr<Platform::Mesh> own;
    Ref<Platform::Mesh> ownSource;
};

}  // namespace Platform
