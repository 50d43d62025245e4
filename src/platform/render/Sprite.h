#pragma once

#include <string>

#include "platform/base/Object.h"
#include "platform/math/Geometry.h"
#include "platform/render/Texture.h"
#include "platform/scene/Fields.h"

namespace Platform {

/// A rectangle of a texture with a pivot, drawn at 100 pixels a unit unless it says otherwise. Borders (left,
/// bottom, right, top, in pixels) let it be nine-sliced.
class Sprite final : public Object {
public:
    std::string Name;
    Ref<Platform::Texture> Texture;
    Rect Area;                  ///< in texture pixels, y from the bottom
    Vector2 Pivot{0.5f, 0.5f};  ///< fraction of the area
    Vector4 Border{0.0f};       ///< left, bottom, right, top in pixels
    float PixelsPerUnit = 100.0f;

    static void Describe(Fields<Sprite>& fields);

    /// Size in world units.
    Vector2 Size() const { return {Area.Width / PixelsPerUnit, Area.Height / PixelsPerUnit}; }
    /// Texture coordinates of the area: minimum and maximum, y up.
    Vector4 UvRect() const;
};

/// A data asset that can also be shown as a picture (a track's map, drawn from its centre line): asked for as a
/// sprite, the content library hands out the sprite it draws.
class SpriteSource {
public:
    virtual ~SpriteSource() = default;
    /// Drawn on the first call and kept; null when there is nothing to draw.
    virtual Sprite* GetSprite() = 0;
};

}  // namespace Platform
