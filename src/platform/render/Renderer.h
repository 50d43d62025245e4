#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/content/Mesh.h"
#include "platform/math/Geometry.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

/// The camera a renderer is asked to draw for: billboards and lines face it, transparent pieces sort by it.
struct RenderView {
    Vector3 Position{0.0f};
    Vector3 Forward = Math::Forward;
    Vector3 Right = Math::Right;
    Vector3 Up = Math::Up;
    bool Orthographic = false;
};

/// One piece of geometry with one material. The geometry must stay alive until the frame is drawn.
struct DrawCall {
    const Mesh* Geometry = nullptr;
    int SubMesh = 0;
    /// Null: the render system's default material of FallbackShader.
    const Platform::Material* Material = nullptr;
    ShaderKind FallbackShader = ShaderKind::Lit;
    /// Replaces the material's texture (a sprite's picture); null keeps it.
    const Texture* TextureOverride = nullptr;
    /// With no texture anywhere, use a soft round spot instead of white (particles).
    bool SoftRoundTexture = false;
    /// Baked light that multiplies the lit surface, read at the mesh's second uv set under the scale (x, y) and
    /// offset (z, w); null for none.
    const Texture* Lightmap = nullptr;
    Vector4 LightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    Matrix4 Transform{1.0f};
    Platform::Bounds WorldBounds;
    bool CastShadows = true;
    bool ReceiveShadows = true;
    int SortingOrder = 0;
};

/// Where a renderer puts its draw calls for one view.
class DrawCollector {
public:
    virtual ~DrawCollector() = default;
    virtual void Add(const DrawCall& call) = 0;
    const RenderView& View() const { return view; }

protected:
    explicit DrawCollector(const RenderView& view) : view(view) {}

private:
    const RenderView& view;
};

/// The base of everything that draws: meshes, sprites, lines, particles (and text, from the font code). Its world
/// bounds are worked out on demand from the current pose and fields, so they are right at once after a change, also
/// while inactive and with no window. Materials are shared; OwnMaterial gives this renderer a copy of its own.
class Renderer : public Component {
public:
    std::vector<Ref<Platform::Material>> Materials;  ///< shared; one a sub-mesh for meshes
    bool CastShadows = true;
    bool ReceiveShadows = true;
    int SortingOrder = 0;  ///< among transparent renderers of one queue, higher draws later (on top)

    static void Describe(Fields<Renderer>& fields);

    /// The box around what this draws, in world space.
    virtual Platform::Bounds Bounds() const = 0;
    /// Drawn by some camera in the last drawn frame.
    bool IsVisible() const;

    /// The material drawn in a slot: this renderer's own copy if it made one for that shared material, else the
    /// shared one; null when the slot is empty.
    const Platform::Material* MaterialAt(std::size_t index) const;
    /// A copy of the slot's shared material for this renderer alone (its own tint); made on the first call and kept
    /// until the slot names another material. The slot list grows to reach the index.
    Platform::Material& OwnMaterial(std::size_t index = 0);

protected:
    friend class RenderSystem;
    /// Adds what this renderer draws for one view; called only when its bounds meet the view.
    virtual void Collect(DrawCollector& collector) = 0;
    /// The box of a local box under this object's pose.
    Platform::Bounds ToWorld(const Platform::Bounds& local) const;

private:
    struct OwnCopy {
        Ref<Platform::Material> Source;
        std::unique_ptr<Platform::Material> Copy;
    };
    std::vector<OwnCopy> ownMaterials;
    std::int64_t lastVisibleFrame = -1;
};

}  // namespace Platform
