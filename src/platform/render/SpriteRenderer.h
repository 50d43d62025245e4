#pragma once

#include <memory>
#include <span>
#include <utility>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Platform {

enum class SpriteDrawMode {
    Simple,  ///< the sprite at its own size (pixels over PixelsPerUnit)
    Sliced,  ///< nine-sliced to Size: corners keep their size, edges and middle stretch
};

template <>
struct EnumNames<SpriteDrawMode> {
    static std::span<const std::pair<std::string_view, SpriteDrawMode>> Values();
};

/// A sprite in the world: a flat quad in its object's XY plane, facing -Z (toward a camera that looks along +Z),
/// blended by alpha and sorted by SortingOrder. Its bounds follow the sprite, pivot, flips and size at once.
class SpriteRenderer : public Renderer {
public:
    Ref<Platform::Sprite> Sprite;
    Platform::Color Color = Platform::Color::White();
    bool FlipX = false;
    bool FlipY = false;
    SpriteDrawMode DrawMode = SpriteDrawMode::Simple;
    Vector2 Size{1.0f, 1.0f};  ///< world units, when sliced

    SpriteRenderer();
    ~SpriteRenderer() override;
    static void Describe(Fields<SpriteRenderer>& fields);

    Platform::Bounds Bounds() const override;
    /// The drawn rectangle in the object's own units: minimum and maximum corner.
    Rect LocalRect() const;

protected:
    void Collect(DrawCollector& collector) override;

private:
    void Rebuild();
    std::unique_ptr<Mesh> quad;
    std::uint64_t builtKey = 0;
};

}  // namespace Platform
