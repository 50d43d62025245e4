/*
 * Builds the triangles of an image. Populate settles texture, tint and rectangle, shrinks the
 * rectangle to the sprite's shape if asked, and hands it to the one routine that matches Type.
 * These append to the batch Populate obtained, so they must not ask the builder for another while
 * they still use it. Where a fill cuts the rectangle, the texture coordinates are cut in the same
 * proportion, so the sprite is cropped and not squeezed.
 */
#include "platform/canvas/Image.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

/// Where a ray from the middle of the square [-1, 1]² at this angle leaves it.
Vector2 SquareEdge(float degrees) {
    float radians = degrees * Math::Deg2Rad;
    Vector2 d(std::cos(radians), std::sin(radians));
    // Dividing by the larger component puts the point on the edge: 45 degrees gives (1, 1), and 30
    // degrees gives about (1, 0.58). Sine and cosine are never both zero, so the divisor isn't
    // either.
    return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

}  // namespace

void Image::Describe(Fields<Image>& fields) {
    fields.Add("Sprite", &Image::Sprite);
    fields.Add("Type", &Image::Type);
    fields.Add("PreserveAspect", &Image::PreserveAspect);
    fields.Add("FillCenter", &Image::FillCenter);
    fields.Add("FillMethod", &Image::Fill);
    fields.Add("FillAmount", &Image::FillAmount);
    fields.Add("FillOrigin", &Image::FillOrigin);
    fields.Add("FillClockwise", &Image::FillClockwise);
}

Vector2 Image::PreferredSize() const {
    const Platform::Sprite* sprite = Sprite.Get();
    // Also keeps the division below away from zero. A 64 by 32 area at 200 pixels a unit prefers
    // 32 by 16.
    if (!sprite || sprite->PixelsPerUnit <= 0.0f) return Vector2(-1.0f);
    return sprite->Area.Size() * (ReferencePixelsPerUnit / sprite->PixelsPerUnit);
}

void Image::Populate(UiBuilder& out, const GraphicContext& context) {
    const Platform::Sprite* sprite = Sprite.Get();
    Texture* texture = sprite ? sprite->Texture.Get() : nullptr;
    Vector4 uv = sprite ? sprite->UvRect() : Vector4(0, 0, 1, 1);
    Platform::Color tint = Color * context.Multiplier;
    Platform::Rect r = context.Screen;
    // Leaves before a batch is asked for, and keeps the height from being a zero divisor in the
    // aspect test.
    if (r.Width <= 0.0f || r.Height <= 0.0f) return;
    UiBatch& batch = out.Batch(texture);
    if (PreserveAspect && sprite && Type != ImageType::Sliced && sprite->Area.Height > 0.0f &&
        sprite->Area.Width > 0.0f) {
        float aspect = sprite->Area.Width / sprite->Area.Height;
        Vector2 pivot = Rect() ? Rect()->Pivot : Vector2(0.5f);
        // The spare room is shared out by the pivot. A square sprite in a 200 by 100 rectangle
        // becomes 100 wide, and with pivot 0.5 it moves 50 to the right.
        if (r.Width / r.Height > aspect) {
            float w = r.Height * aspect;
            r.X += (r.Width - w) * pivot.x;
            r.Width = w;
        } else {
            float h = r.Width / aspect;
            r.Y += (r.Height - h) * pivot.y;
            r.Height = h;
        }
    }
    switch (Type) {
        case ImageType::Simple:
            Simple(out, batch, r, uv, tint);
            break;
        case ImageType::Sliced:
            Sliced(out, batch, r, uv, tint, context.Scale);
            break;
        case ImageType::Filled:
            Filled(out, batch, r, uv, tint);
            break;
    }
}

void Image::Simple(UiBuilder& out, UiBatch& batch, Platform::Rect r, Vector4 uv, Platform::Color tint) const {
    out.Quad(batch, r.Min(), r.Max(), uv, tint);
}

void Image::Sliced(UiBuilder& out, UiBatch& batch, const Platform::Rect& r, Vector4 uv, Platform::Color tint,
                   float scale) const {
    const Platform::Sprite* sprite = Sprite.Get();
    Vector4 border = sprite ? sprite->Border : Vector4(0.0f);
    // Without borders the nine slices would come to one stretched quad; the other tests guard the
    // divisions below.
    if (!sprite || border == Vector4(0.0f) || sprite->Area.Width <= 0.0f || sprite->Area.Height <= 0.0f ||
        sprite->PixelsPerUnit <= 0.0f) {
        Simple(out, batch, r, uv, tint);
        return;
    }
    // Borders in screen pixels, shrunk together when the rectangle is smaller than both of them.
    Vector4 b = border * (ReferencePixelsPerUnit / sprite->PixelsPerUnit) * scale;
    // The two axes shrink independently. Borders of 30 and 10 in a width of 20 are halved to 15
    // and 5, which leaves the middle column no width.
    if (b.x + b.z > r.Width) b *= Vector4(r.Width / (b.x + b.z), 1.0f, r.Width / (b.x + b.z), 1.0f);
    if (b.y + b.w > r.Height) b *= Vector4(1.0f, r.Height / (b.y + b.w), 1.0f, r.Height / (b.y + b.w));
    const float xs[4] = {r.X, r.X + b.x, r.X + r.Width - b.z, r.X + r.Width};
    const float ys[4] = {r.Y, r.Y + b.y, r.Y + r.Height - b.w, r.Y + r.Height};
    // Texture coordinates per sprite pixel. They go with the unscaled border, so a shrunk corner
    // still shows its whole part of the sprite.
    float du = (uv.z - uv.x) / sprite->Area.Width;
    float dv = (uv.w - uv.y) / sprite->Area.Height;
    const float us[4] = {uv.x, uv.x + border.x * du, uv.z - border.z * du, uv.z};
    const float vs[4] = {uv.y, uv.y + border.y * dv, uv.w - border.w * dv, uv.w};

    (void)out;
    // The slices share a grid of 16 vertices, stored row by row from the lowest y, so at(2, 1) is
    // base + 6.
    auto base = static_cast<std::uint32_t>(batch.Vertices.size());
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) batch.Vertices.push_back({{xs[i], ys[j]}, {us[i], vs[j]}, tint});
    }
    auto at = [base](int i, int j) { return base + static_cast<std::uint32_t>(j * 4 + i); };
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Leaving out the middle drops just its indices; its four vertices are still used by
            // the slices around it.
            if (i == 1 && j == 1 && !FillCenter) continue;
            batch.Indices.insert(batch.Indices.end(),
                                 {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
}

void Image::Filled(UiBuilder& out, UiBatch& batch, Platform::Rect r, Vector4 uv, Platform::Color tint) const {
    float amount = Math::Clamp01(FillAmount);
    if (amount <= 0.0f) return;
    if (Fill == FillMethod::Horizontal || Fill == FillMethod::Vertical) {
        int axis = Fill == FillMethod::Horizontal ? 0 : 1;
        Vector2 min = r.Min(), max = r.Max();
        Vector2 uvMin(uv.x, uv.y), uvMax(uv.z, uv.w);
        // Any origin other than 0 fills from the far side. At 0.25 of a rectangle from x 0 to 200,
        // origin 0 keeps 0 to 50 and the others keep 150 to 200.
        if (FillOrigin == 0) {
            max[axis] = min[axis] + (max[axis] - min[axis]) * amount;
            uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * amount;
        } else {
            min[axis] = max[axis] - (max[axis] - min[axis]) * amount;
            uvMin[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * amount;
        }
        out.Quad(batch, min, max, {uvMin.x, uvMin.y, uvMax.x, uvMax.y}, tint);
        return;
    }

    // Radial: a fan from the middle, sweeping from the origin's edge, with a point at every corner it passes.
    constexpr float originAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    float start = originAngles[Math::Clamp(FillOrigin, 0, 3)];
    // Angles grow counterclockwise, so a clockwise fill walks them downwards.
    float direction = FillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    std::vector<float> angles{start};
    std::vector<float> corners;
    // The range spans more than a full turn either way from any of the four starts. Without the
    // corner points a triangle would cut straight across the rectangle's corner.
    for (int k = -8; k <= 8; ++k) {
        float corner = 45.0f + 90.0f * static_cast<float>(k);
        float along = (corner - start) * direction;
        // Degrees travelled from the start, with both ends left out because they are added on
        // their own. Clockwise from the bottom at half fill, the sweep is 180 and the corners lie
        // at 45 and 135, giving the angles -90, -135, -225 and -270.
        if (along > 0.0f && along < sweep) corners.push_back(along);
    }
    // A clockwise fill finds the corners in falling order, and the fan needs them in the order
    // they are passed.
    std::sort(corners.begin(), corners.end());
    for (float along : corners) angles.push_back(start + along * direction);
    angles.push_back(start + sweep * direction);

    Vector2 center = r.Center();
    Vector2 half = r.Size() * 0.5f;
    // Maps a point of the square [-1, 1] to both the rectangle and the sprite. Angles are
    // therefore measured on the square before stretching, and 45 degrees meets the corner of a
    // rectangle of any shape.
    auto vertex = [&](Vector2 square) {
        Vector2 t = (square + Vector2(1.0f)) * 0.5f;
        return UiVertex{center + square * half, {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y}, tint};
    };
    auto base = static_cast<std::uint32_t>(batch.Vertices.size());
    batch.Vertices.push_back(vertex(Vector2(0.0f)));
    for (float a : angles) batch.Vertices.push_back(vertex(SquareEdge(a)));
    // The middle is at base and the edge points follow from base + 1, so four angles make three
    // triangles, the last ending at base + 4.
    for (std::uint32_t k = 1; k + 1 < static_cast<std::uint32_t>(angles.size()) + 1; ++k) {
        // Keep every triangle clockwise on screen whichever way the fill turns.
        if (FillClockwise)
            batch.Indices.insert(batch.Indices.end(), {base, base + k, base + k + 1});
        else
            batch.Indices.insert(batch.Indices.end(), {base, base + k + 1, base + k});
    }
}

}  // namespace Platform
