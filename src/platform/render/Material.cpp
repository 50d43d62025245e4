#include "platform/render/Material.h"

namespace Platform {

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>();
    copy->Name = Name;
    copy->Shader = Shader;
    copy->Tint = Tint;
    copy->MainTexture = MainTexture;
    copy->Tiling = Tiling;
    copy->Offset = Offset;
    copy->Emission = Emission;
    copy->Smoothness = Smoothness;
    copy->Metallic = Metallic;
    copy->DoubleSided = DoubleSided;
    copy->CastShadows = CastShadows;
    copy->ReceiveShadows = ReceiveShadows;
    copy->RenderQueue = RenderQueue;
    return copy;
}

}  // namespace Platform
