/*
 * Names the shader kinds, registers a material's settings and makes independent copies. Describe
 * and Clone each list the fields by hand, so a field added to Material has to be added to both, or
 * it is not registered or falls back to its default in copies.
 */
#include "platform/render/Material.h"

#include <array>

namespace Platform {

std::span<const std::pair<std::string_view, ShaderKind>> EnumNames<ShaderKind>::Values() {
    static constexpr std::array<std::pair<std::string_view, ShaderKind>, 5> names{{
        {"Lit", ShaderKind::Lit},
        {"Unlit", ShaderKind::Unlit},
        {"Transparent", ShaderKind::Transparent},
        {"Additive", ShaderKind::Additive},
        {"Text", ShaderKind::Text},
    }};
    return names;
}

void Material::Describe(Fields<Material>& fields) {
    fields.Add("Name", &Material::Name);
    fields.Add("Shader", &Material::Shader);
    fields.Add("Tint", &Material::Tint);
    fields.Add("MainTexture", &Material::MainTexture);
    fields.Add("Tiling", &Material::Tiling);
    fields.Add("Offset", &Material::Offset);
    fields.Add("Emission", &Material::Emission);
    fields.Add("Smoothness", &Material::Smoothness);
    fields.Add("Metallic", &Material::Metallic);
    fields.Add("DoubleSided", &Material::DoubleSided);
    fields.Add("CastShadows", &Material::CastShadows);
    fields.Add("ReceiveShadows", &Material::ReceiveShadows);
    fields.Add("RenderQueue", &Material::RenderQueue);
    fields.Add("OutlineColor", &Material::OutlineColor);
    fields.Add("OutlineWidth", &Material::OutlineWidth);
}

// Builds a fresh Material and assigns the fields one by one, so the copy gets its own Object
// identity instead of the source's. The caller owns the result. MainTexture is copied as a
// reference: both materials name the same texture, and a change to that texture shows in both.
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
    copy->OutlineColor = OutlineColor;
    copy->OutlineWidth = OutlineWidth;
    return copy;
}

}  // namespace Platform
