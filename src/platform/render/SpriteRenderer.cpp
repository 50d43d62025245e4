/*
 * Draws a sprite as a small grid mesh in its object's XY plane. On each Collect, Rebuild hashes
 * what shapes the mesh and refills it only when that key differs from the last one; then a draw
 * call goes to the collector. LocalRect is the shared source of the rectangle: Bounds and Rebuild
 * both start from it, so box and picture agree. The texture, transform and sorting order are read
 * afresh for each call and so stay out of the key.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/scene/SceneObject.h"

namespace Platform {
namespace {

/// Folds the bits of some floats into a key; a change to any of them gives another key.
class KeyMaker {
public:
    void Add(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    // FNV-1a, lowest byte first: each byte is mixed in before the multiply, so the order of the
    // Add calls matters as much as the values.
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (i * 8)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    std::uint64_t Key() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ull;
};

}  // namespace

std::span<const std::pair<std::string_view, SpriteDrawMode>> EnumNames<SpriteDrawMode>::Values() {
    // Static, because the returned span only points at the array.
    static constexpr std::array<std::pair<std::string_view, SpriteDrawMode>, 2> names{{
        {"Simple", SpriteDrawMode::Simple},
        {"Sliced", SpriteDrawMode::Sliced},
    }};
    return names;
}

SpriteRenderer::SpriteRenderer() {
    // Both flags start off for sprites but still reach the draw call, so they can be turned on
    // later.
    CastShadows = false;
    ReceiveShadows = false;
}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::Describe(Fields<SpriteRenderer>& fields) {
    fields.Add("Sprite", &SpriteRenderer::Sprite);
    fields.Add("Color", &SpriteRenderer::Color);
    fields.Add("FlipX", &SpriteRenderer::FlipX);
    fields.Add("FlipY", &SpriteRenderer::FlipY);
    fields.Add("DrawMode", &SpriteRenderer::DrawMode);
    fields.Add("Size", &SpriteRenderer::Size);
}

// Returns the lower left corner with width and height. With no Sprite, simple mode has zero size,
// while sliced mode still uses Size with the pivot in the middle. Pivot 0.25 on a width of 4 spans
// -1 to 3, or -3 to 1 with FlipX.
Rect SpriteRenderer::LocalRect() const {
    const Platform::Sprite* sprite = Sprite.Get();
    Vector2 size = DrawMode == SpriteDrawMode::Sliced ? Size : (sprite ? sprite->Size() : Vector2(0.0f));
    Vector2 pivot = sprite ? sprite->Pivot : Vector2(0.5f);
    float x0 = -pivot.x * size.x;
    float y0 = -pivot.y * size.y;
    // A flip mirrors the picture about the pivot.
    if (FlipX) x0 = -(x0 + size.x);
    if (FlipY) y0 = -(y0 + size.y);
    return {x0, y0, size.x, size.y};
}

Bounds SpriteRenderer::Bounds() const {
    Rect rect = LocalRect();
    Vector3 lo(rect.X, rect.Y, 0.0f);
    Vector3 hi(rect.X + rect.Width, rect.Y + rect.Height, 0.0f);
    return ToWorld(Platform::Bounds::FromMinMax(lo, hi));
}

void SpriteRenderer::Rebuild() {
    const Platform::Sprite* sprite = Sprite.Get();
    KeyMaker key;
    Rect rect = LocalRect();
    for (float v : {rect.X, rect.Y, rect.Width, rect.Height, Color.r, Color.g, Color.b, Color.a}) key.Add(v);
    key.Add(static_cast<std::uint64_t>(FlipX) | (static_cast<std::uint64_t>(FlipY) << 1) |
            (static_cast<std::uint64_t>(DrawMode) << 2));
    Vector4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    Vector4 border{0.0f};
    float pixelsPerUnit = 100.0f;
    if (sprite) {
        uv = sprite->UvRect();
        border = sprite->Border;
        pixelsPerUnit = sprite->PixelsPerUnit > 0.0f ? sprite->PixelsPerUnit : 100.0f;
        key.Add(sprite->InstanceId());
        for (float v : {uv.x, uv.y, uv.z, uv.w, border.x, border.y, border.z, border.w, pixelsPerUnit}) key.Add(v);
    }
    // The first call builds whatever the key is, since quad is still null.
    if (quad && key.Key() == builtKey) return;
    builtKey = key.Key();
    if (!quad) quad = std::make_unique<Mesh>();

    // Columns and rows of the grid, unflipped, as (position, texture coordinate) pairs; a simple sprite has no
    // inner lines. Sliced borders shrink together when the size is smaller than both.
    bool sliced = DrawMode == SpriteDrawMode::Sliced && sprite;
    // Gives an axis two stops, or four when sliced with a border; the grid is each row stop
    // crossed with each column stop.
    auto axis = [&](float start, float length, float lowBorder, float highBorder, float uvLow, float uvHigh,
                    float texels, bool flip) {
        std::vector<std::pair<float, float>> stops;
        stops.emplace_back(0.0f, uvLow);
        if (sliced && lowBorder + highBorder > 0.0f) {
            float low = lowBorder / pixelsPerUnit;
            float high = highBorder / pixelsPerUnit;
            // Borders of 20 pixels each at 100 pixels a unit take 0.2 + 0.2; in a length of 0.3
            // they shrink by 0.75 to 0.15 each, and the middle has no width. The texture cuts stay
            // where they were, so the corners are squeezed, not cropped.
            if (low + high > length) {
                float shrink = length / (low + high);
                low *= shrink;
                high *= shrink;
            }
            float uvPerPixel = texels > 0.0f ? (uvHigh - uvLow) / texels : 0.0f;
            stops.emplace_back(low, uvLow + lowBorder * uvPerPixel);
            stops.emplace_back(length - high, uvHigh - highBorder * uvPerPixel);
        }
        stops.emplace_back(length, uvHigh);
        // Mirrored: the far end comes first, its picture with it.
        if (flip) {
            // Reversing keeps the positions ascending, so the triangles below keep their winding:
            // stops at 0, 1, 4 become 0, 3, 4, with the texture coordinates in the opposite order.
            for (auto& stop : stops) stop.first = length - stop.first;
            std::reverse(stops.begin(), stops.end());
        }
        for (auto& stop : stops) stop.first += start;
        return stops;
    };
    float texW = sprite ? sprite->Area.Width : 0.0f;
    float texH = sprite ? sprite->Area.Height : 0.0f;
    auto columns = axis(rect.X, rect.Width, border.x, border.z, uv.x, uv.z, texW, FlipX);
    auto rows = axis(rect.Y, rect.Height, border.y, border.w, uv.y, uv.w, texH, FlipY);

    Mesh& m = *quad;
    m.Vertices.clear();
    m.Normals.clear();
    m.Uvs.clear();
    m.Colors.clear();
    m.SubMeshes.assign(1, {});
    for (const auto& row : rows) {
        for (const auto& column : columns) {
            m.Vertices.emplace_back(column.first, row.first, 0.0f);
            m.Normals.push_back(Math::Back);
            m.Uvs.emplace_back(column.second, row.second);
            m.Colors.push_back(Color);
        }
    }
    // Four stops each way give 16 vertices and 9 quads; two each way give 4 vertices and one quad.
    auto stride = static_cast<std::uint32_t>(columns.size());
    auto& indices = m.SubMeshes[0];
    for (std::uint32_t r = 0; r + 1 < rows.size(); ++r) {
        for (std::uint32_t c = 0; c + 1 < stride; ++c) {
            std::uint32_t bl = r * stride + c, br = bl + 1, tl = bl + stride, tr = tl + 1;
            // Clockwise as seen from -Z, the side that faces a camera looking along +Z.
            indices.insert(indices.end(), {bl, tl, tr, bl, tr, br});
        }
    }
    m.MarkChanged();
}

void SpriteRenderer::Collect(DrawCollector& collector) {
    // Must come first: quad is null until the first Rebuild, and the call takes a raw pointer to
    // it.
    Rebuild();
    DrawCall call;
    call.Geometry = quad.get();
    call.Material = MaterialAt(0);
    call.FallbackShader = ShaderKind::Transparent;
    const Platform::Sprite* sprite = Sprite.Get();
    call.TextureOverride = sprite ? sprite->Texture.Get() : nullptr;
    call.Transform = Owner().LocalToWorld();
    call.WorldBounds = Bounds();
    call.CastShadows = CastShadows;
    call.ReceiveShadows = ReceiveShadows;
    call.SortingOrder = SortingOrder;
    collector.Add(call);
}

}  // namespace Platform
