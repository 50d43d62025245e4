#pragma once

#include "platform/math/Math.h"
#include "platform/render/Renderer.h"

namespace Platform {

class MeshFilter;

/// Draws the mesh of the MeshFilter on its object, one material a sub-mesh (the last material covers any further
/// sub-meshes). On a static object it is merged with the static scenery of the same material.
class MeshRenderer : public Renderer {
public:
    int LightmapIndex = -1;                               ///< into Lightmaps::List(); -1 for none
    Vector4 LightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};  ///< scale x, y, offset x, y of the second uv set

    static void Describe(Fields<MeshRenderer>& fields);

    Platform::Bounds Bounds() const override;
    /// The filter beside this renderer; null when there is none.
    MeshFilter* Filter() const;
    /// The light picture of the lightmap this renderer names; null for none, and (with a warning, once) for an
    /// index past the run's list.
    const Texture* Lightmap() const;

protected:
    void Collect(DrawCollector& collector) override;

private:
    mutable bool warnedLightmap = false;
};

}  // namespace Platform
