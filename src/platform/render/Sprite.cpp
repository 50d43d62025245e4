#include "platform/render/Sprite.h"

namespace Platform {

Vector4 Sprite::UvRect() const {
    const Platform::Texture* texture = Texture.Get();
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->Width());
    float h = static_cast<float>(texture->Height());
    return {Area.X / w, Area.Y / h, (Area.X + Area.Width) / w, (Area.Y + Area.Height) / h};
}

}  // namespace Platform
