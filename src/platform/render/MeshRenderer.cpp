/*
 * Turns the mesh of the neighbouring MeshFilter into one draw call for each sub-mesh that has
 * indices. The filter and its drawn mesh are looked up anew for bounds and for drawing, so a
 * swapped mesh or a private copy is picked up without any notice.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/base/Log.h"
#include "platform/render/Lightmaps.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
    fields.Add("LightmapIndex", &MeshRenderer::LightmapIndex);
    fields.Add("LightmapScaleOffset", &MeshRenderer::LightmapScaleOffset);
}

MeshFilter* MeshRenderer::Filter() const { return GetComponent<MeshFilter>(); }

const Texture* MeshRenderer::Lightmap() const {
    if (LightmapIndex < 0) return nullptr;
    const std::vector<LightmapData>& list = Lightmaps::List();
    if (static_cast<std::size_t>(LightmapIndex) >= list.size()) {
        // The flag is never cleared, so a renderer warns once in its life although this runs on
        // each Collect.
        if (!warnedLightmap) {
            Log::WarningFormat("\"{0}\" names lightmap {1}, but only {2} are loaded; it is drawn without one.",
                               Owner().Name, LightmapIndex, list.size());
            warnedLightmap = true;
        }
        return nullptr;
    }
    return list[static_cast<std::size_t>(LightmapIndex)].LightmapColor.Get();
}

Bounds MeshRenderer::Bounds() const {
    const MeshFilter* filter = Filter();
    const Mesh* mesh = filter ? filter->DrawnMesh() : nullptr;
    // With nothing to draw, the bounds shrink to a point at the object's position.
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
    call.Lightmap = Lightmap();
    call.LightmapScaleOffset = LightmapScaleOffset;
    for (std::size_t i = 0; i < mesh->SubMeshes.size(); ++i) {
        if (mesh->SubMeshes[i].empty()) continue;
        call.SubMesh = static_cast<int>(i);
        // Sub-meshes past the end of the list share the last material: with 3 sub-meshes and 2
        // materials the indices are 0, 1, 1. An empty sub-mesh is skipped but still counts, so
        // later ones keep their material.
        call.Material = Materials.empty() ? nullptr : MaterialAt(std::min(i, Materials.size() - 1));
        collector.Add(call);
    }
}

}  // namespace Platform
