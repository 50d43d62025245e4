/*
 * Lists a sprite's fields and converts its area to texture coordinates.
 */
#include "platform/render/Sprite.h"

namespace Platform {

void Sprite::Describe(Fields<Sprite>& fields) {
    fields.Add("Name", &Sprite::Name);
    fields.Add("Texture", &Sprite::Texture);
    fields.Add("Area", &Sprite::Area);
    fields.Add("Pivot", &Sprite::Pivot);
    fields.Add("Border", &Sprite::Border);
    fields.Add("PixelsPerUnit", &Sprite::PixelsPerUnit);
}

Vector4 Sprite::UvRect() const {
    const Platform::Texture* texture = Texture.Get();
    // A missing or empty texture must not reach the divisions below.
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->Width());
    float h = static_cast<float>(texture->Height());
    // In a 256 x 128 texture, Area 64, 0, 64, 32 gives 0.25, 0, 0.5, 0.25.
    return {Area.X / w, Area.Y / h, (Area.X + Area.Width) / w, (Area.Y + Area.Height) / h};
}

}  // namespace Platform
