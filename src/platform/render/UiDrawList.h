#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/render/Texture.h"

namespace Platform {

/// How a canvas batch is shaded: plain images, or distance-field text.
enum class UiShade { Image, Text };

struct UiVertex {
    Vector2 Position;  ///< screen pixels from the bottom left
    Vector2 Uv;
    Color Tint;
};

/// Triangles of one texture and one clip rectangle, in drawing order.
struct UiBatch {
    Ref<Platform::Texture> Texture;  ///< empty: plain white
    UiShade Shade = UiShade::Image;
    bool Clipped = false;
    Rect Clip;                  ///< screen pixels, when Clipped
    float TextSoftness = 0.0f;  ///< distance-field edge width, in distance units per pixel
    std::vector<UiVertex> Vertices;
    std::vector<std::uint32_t> Indices;
};

/// What the canvas hands the renderer each frame, drawn after every camera.
struct UiDrawList {
    std::vector<UiBatch> Batches;
    void Clear() { Batches.clear(); }
};

}  // namespace Platform
