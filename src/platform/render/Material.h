#pragma once

#include <span>
#include <string>
#include <utility>

#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"
#include "platform/scene/Fields.h"

namespace Platform {

/// How a material is drawn. Lit shades with the sun, the lights, shadows and fog; Unlit only tints; Transparent
/// (unlit) blends by alpha after the opaque pass; Additive adds (sparks, flames); Text reads a distance-field font
/// (distance in the red channel, the edge at one half). All of them multiply by the vertex colours and take fog.
enum class ShaderKind { Lit, Unlit, Transparent, Additive, Text };

template <>
struct EnumNames<ShaderKind> {
    static std::span<const std::pair<std::string_view, ShaderKind>> Values();
};

/// Shared by every renderer that names it; changing it changes them all.
class Material final : public Object {
public:
    std::string Name;
    ShaderKind Shader = ShaderKind::Lit;
    Color Tint = Color::White();
    Ref<Platform::Texture> MainTexture;
    Vector2 Tiling{1.0f, 1.0f};
    Vector2 Offset{0.0f, 0.0f};
    Color Emission = Color::Black();  ///< added after lighting (lamps, glowing signs)
    float Smoothness = 0.2f;          ///< 0 matte .. 1 glossy highlight
    float Metallic = 0.0f;
    bool DoubleSided = false;
    bool CastShadows = true;
    bool ReceiveShadows = true;
    int RenderQueue = 0;  ///< order among transparent materials; higher draws later
    /// Text: a rim around the glyphs, as a share of the distance field's range (0 none .. 0.5).
    Color OutlineColor = Color::Black();
    float OutlineWidth = 0.0f;

    static void Describe(Fields<Material>& fields);

    /// A copy with its own identity (per-renderer tints).
    std::unique_ptr<Material> Clone() const;
    bool IsTransparent() const {
        return Shader == ShaderKind::Transparent || Shader == ShaderKind::Additive || Shader == ShaderKind::Text;
    }
};

}  // namespace Platform
