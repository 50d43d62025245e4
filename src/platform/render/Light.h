#pragma once

#include <span>
#include <utility>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

enum class LightType {
    Directional,  ///< the sun: shines along its object's +Z everywhere
    Point,        ///< from its position out to Range
    Spot,         ///< a cone along its object's +Z out to Range
};
enum class LightShadows { None, Hard, Soft };

template <>
struct EnumNames<LightType> {
    static std::span<const std::pair<std::string_view, LightType>> Values();
};
template <>
struct EnumNames<LightShadows> {
    static std::span<const std::pair<std::string_view, LightShadows>> Values();
};

/// A light. One directional light is the sun (RenderSettings may name it; else the brightest) and casts the only
/// shadow map, fitted to the view of the camera that draws. Point and spot lights light pools at night: each
/// surface takes the few that reach it.
class Light : public Component {
public:
    /// How many point or spot lights reach one surface at most.
    static constexpr int MaxPerSurface = 8;

    LightType Type = LightType::Directional;
    Platform::Color Color{1.0f, 0.96f, 0.88f, 1.0f};
    float Intensity = 1.0f;
    float Range = 10.0f;                      ///< metres, point and spot
    float SpotAngle = 30.0f;                  ///< full outer cone, degrees
    float InnerSpotAngle = 20.0f;             ///< full cone of undimmed light, degrees
    std::uint32_t CullingMask = 0xffffffffu;  ///< the layers it lights

    LightShadows Shadows = LightShadows::Soft;  ///< directional lights only
    float ShadowStrength = 0.75f;               ///< 0 no darkening .. 1 black
    int ShadowResolution = 2048;                ///< texels on a side
    float ShadowDistance = 60.0f;               ///< metres ahead of the camera that get shadows
    float ShadowBias = 0.05f;                   ///< metres toward the light
    float ShadowNormalBias = 1.0f;              ///< texels along the surface normal
    float ShadowSoftness = 1.5f;                ///< filter radius in texels (Soft)

    static void Describe(Fields<Light>& fields);

    /// Where the light shines: its object's +Z.
    Vector3 Direction() const;
    /// The light's colour times its intensity.
    Platform::Color Radiance() const { return Color * Intensity; }
};

}  // namespace Platform
