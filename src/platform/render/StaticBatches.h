#pragma once

// Private to the render folder: static scenery (objects marked IsStatic) merged by material, layer and a coarse
// grid cell into a few large meshes in world space, so that a city block costs a few draws. A batch is rebuilt
// only when the pieces that fall into it change (added, removed, another mesh version or pose).

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/content/Mesh.h"
#include "platform/math/Geometry.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace Platform::Gpu {

/// One sub-mesh of a static renderer.
struct StaticPiece {
    Renderer* Owner = nullptr;
    const Mesh* Geometry = nullptr;
    int SubMesh = 0;
    const Material* Surface = nullptr;
    Matrix4 Transform{1.0f};
    Platform::Bounds WorldBounds;
    int Layer = 0;
    bool CastShadows = true;
    bool ReceiveShadows = true;
    const Texture* Lightmap = nullptr;  ///< null for none
    Vector4 LightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
};

/// Its pieces' lightmap coordinates are merged already scaled and offset.
struct StaticBatch {
    std::unique_ptr<Mesh> Geometry;
    const Material* Surface = nullptr;
    int Layer = 0;
    bool CastShadows = true;
    bool ReceiveShadows = true;
    Platform::Bounds WorldBounds;
    Ref<Texture> Lightmap;
    std::vector<Ref<Renderer>> Members;
};

class StaticBatches {
public:
    /// Side of a grid cell, metres: big enough to merge, small enough to cull.
    static constexpr float CellSize = 48.0f;

    /// Takes this frame's pieces; rebuilds the batches whose pieces changed and drops the empty ones.
    void Update(const std::vector<StaticPiece>& pieces);
    const std::vector<StaticBatch*>& Batches() const { return ordered; }

private:
    using Key = std::tuple<std::uint64_t, std::uint64_t, int, bool, bool, int, int>;
    struct Slot {
        std::uint64_t Signature = 0;
        StaticBatch Batch;
        bool Used = false;
    };
    std::map<Key, Slot> slots;
    std::vector<StaticBatch*> ordered;
};

}  // namespace Platform::Gpu
