#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

class Light;
class World;

enum class FogMode { None, Linear, Exponential, ExponentialSquared };

template <>
struct EnumNames<FogMode> {
    static std::span<const std::pair<std::string_view, FogMode>> Values();
};

/// A scene's environment: the graded sky with its sun disc, fog, ambient light and exposure. The first live one
/// in the active scene counts (else the first live one anywhere); with none, these defaults apply. Colours are as
/// shown on screen: the sky is drawn with exactly these colours, lit surfaces are scaled by Exposure.
class RenderSettings : public Component {
public:
    Color SkyTop{0.33f, 0.55f, 0.86f, 1.0f};
    Color SkyHorizon{0.96f, 0.85f, 0.70f, 1.0f};
    Color SkyBottom{0.52f, 0.46f, 0.40f, 1.0f};
    /// How quickly the horizon colour gives way above and below: 1 is an even blend, higher keeps it to a band.
    float HorizonFalloff = 3.0f;
    float SunDiscSize = 1.6f;        ///< angular radius, degrees; 0 hides the disc
    float SunDiscBrightness = 1.5f;  ///< times the sun's colour
    float SunGlow = 0.35f;           ///< strength of the halo around the disc
    float SunGlowFalloff = 24.0f;    ///< higher keeps the halo tighter

    FogMode Fog = FogMode::Linear;
    Color FogColor{0.90f, 0.80f, 0.68f, 1.0f};
    float FogStart = 40.0f;    ///< metres, linear
    float FogEnd = 250.0f;     ///< metres, linear
    float FogDensity = 0.01f;  ///< per metre, exponential

    Color AmbientSky{0.58f, 0.64f, 0.76f, 1.0f};
    Color AmbientEquator{0.56f, 0.52f, 0.47f, 1.0f};
    Color AmbientGround{0.30f, 0.26f, 0.22f, 1.0f};
    float AmbientIntensity = 1.0f;
    float Exposure = 1.0f;  ///< multiplies the light on lit surfaces

    /// The sun; empty: the brightest live directional light.
    Ref<Platform::Light> Sun;

    static void Describe(Fields<RenderSettings>& fields);

    /// The settings that apply in a world: see above; null when there are none (then defaults apply).
    static const RenderSettings* Active(const World& world);

    /// The sky's colour in a world direction, as drawn. towardSun is a unit vector to the sun (zero: no sun).
    Color SkyColor(const Vector3& direction, const Vector3& towardSun, const Color& sunColor) const;
    /// Ambient light for a surface facing the given unit normal.
    Color Ambient(const Vector3& normal) const;
    /// How much of a surface's own colour survives fog at a distance: 1 near, 0 lost in fog.
    float FogVisibility(float distance) const;
};

}  // namespace Platform
