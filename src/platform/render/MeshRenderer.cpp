#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
    fields.Add("LightmapIndex", &MeshRenderer::LightmapIndex);
    fields.Add("LightmapScaleOffset", &MeshRenderer::LightmapScaleOffset);
}

MeshFilter* MeshRenderer::Filter() const { return GetComponent<MeshFilter>(); }

Bounds MeshRenderer::Bounds() const {
    const MeshFilter* filter = Filter();
    const Mesh* mesh = filter ? filter->DrawnMesh() : nullptr;
    if (!mesh) return Platform::Bounds(Owner().Position(), Vector3(0.0f));
    return ToWorld(mesh->GetBounds());
}

void MeshRenderer::Collect(DrawCollector& collector) {
    const MeshFilter* filter = Filter();
    const Mesh* mesh = filter ? filter->DrawnMesh() : nullptr;
    if (!mesh || mesh->Vertices.empty()) return;
    DrawCall call;
    call.Geometry = mesh;
    call.Transform = Owner().LocalToWorld();
    call.WorldBounds = ToWorld(mesh->GetBounds());
    call.CastShadows = CastShadows;
    call.ReceiveShadows = ReceiveShadows;
    call.SortingOrder = SortingOrder;
    for (std::size_t i = 0; i < mesh->SubMeshes.size(); ++i) {
        if (mesh->SubMeshes[i].empty()) continue;
        call.SubMesh = static_cast<int>(i);
        call.Material = Materials.empty() ? nullptr : MaterialAt(std::min(i, Materials.size() - 1));
        collector.Add(call);
    }
}

}  // namespace Platform
