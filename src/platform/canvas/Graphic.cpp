/*
 * Collects quads into batches for the draw list, starting a new batch when the drawing state
 * changes, and names the fields that graphics share.
 */
#include "platform/canvas/Graphic.h"

namespace Platform {

UiBatch& UiBuilder::Batch(Texture* texture, UiShade shade, float softness) {
    if (!list.Batches.empty()) {
        // Joining a batch further back would draw this graphic beneath those added since. The
        // returned reference holds until another batch is added.
        UiBatch& last = list.Batches.back();
        if (last.Texture.Get() == texture && last.Shade == shade && last.TextSoftness == softness &&
            last.Clipped == Clipped && (!Clipped || last.Clip == Clip))
            return last;
    }
    UiBatch& batch = list.Batches.emplace_back();
    batch.Texture = Ref<Platform::Texture>(texture);
    batch.Shade = shade;
    batch.TextSoftness = softness;
    batch.Clipped = Clipped;
    batch.Clip = Clip;
    return batch;
}

void UiBuilder::Quad(UiBatch& batch, Vector2 min, Vector2 max, Vector4 uv, Color tint) {
    // Indices count from the batch's first vertex, so a quad joining a batch that holds 8 vertices
    // uses 8 to 11.
    auto base = static_cast<std::uint32_t>(batch.Vertices.size());
    batch.Vertices.push_back({min, {uv.x, uv.y}, tint});
    batch.Vertices.push_back({{min.x, max.y}, {uv.x, uv.w}, tint});
    batch.Vertices.push_back({max, {uv.z, uv.w}, tint});
    batch.Vertices.push_back({{max.x, min.y}, {uv.z, uv.y}, tint});
    batch.Indices.insert(batch.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Add("Color", &Graphic::Color);
    fields.Add("RaycastTarget", &Graphic::RaycastTarget);
}

}  // namespace Platform
