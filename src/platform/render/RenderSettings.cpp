/*
 * Works out on the CPU what a scene's environment settings look like: the sky's colour in a
 * direction, the ambient light for a normal and how much of a surface shows through fog. Active
 * picks the component that counts for a world, and the three queries then read that component's
 * fields without changing them. Describe and the FogMode name table tie fields and modes to their
 * text names. Mix does not clamp, so its callers keep the blend factor within 0 to 1.
 */
#include "platform/render/RenderSettings.h"

#include <array>
#include <cmath>

#include "platform/render/Light.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Platform {
namespace {

/// The shader's smoothstep: 0 below edge0, 1 above edge1, a smooth S between.
float Smooth(float edge0, float edge1, float x) {
    // The edges must differ, since their distance is the divisor. Halfway between them t is 0.5
    // and the result 0.25 * 2 = 0.5.
    float t = Math::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

Color Mix(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

}  // namespace

std::span<const std::pair<std::string_view, FogMode>> EnumNames<FogMode>::Values() {
    static constexpr std::array<std::pair<std::string_view, FogMode>, 4> names{{
        {"None", FogMode::None},
        {"Linear", FogMode::Linear},
        {"Exponential", FogMode::Exponential},
        {"ExponentialSquared", FogMode::ExponentialSquared},
    }};
    return names;
}

void RenderSettings::Describe(Fields<RenderSettings>& fields) {
    fields.Add("SkyTop", &RenderSettings::SkyTop);
    fields.Add("SkyHorizon", &RenderSettings::SkyHorizon);
    fields.Add("SkyBottom", &RenderSettings::SkyBottom);
    fields.Add("HorizonFalloff", &RenderSettings::HorizonFalloff);
    fields.Add("SunDiscSize", &RenderSettings::SunDiscSize);
    fields.Add("SunDiscBrightness", &RenderSettings::SunDiscBrightness);
    fields.Add("SunGlow", &RenderSettings::SunGlow);
    fields.Add("SunGlowFalloff", &RenderSettings::SunGlowFalloff);
    fields.Add("Fog", &RenderSettings::Fog);
    fields.Add("FogColor", &RenderSettings::FogColor);
    fields.Add("FogStart", &RenderSettings::FogStart);
    fields.Add("FogEnd", &RenderSettings::FogEnd);
    fields.Add("FogDensity", &RenderSettings::FogDensity);
    fields.Add("AmbientSky", &RenderSettings::AmbientSky);
    fields.Add("AmbientEquator", &RenderSettings::AmbientEquator);
    fields.Add("AmbientGround", &RenderSettings::AmbientGround);
    fields.Add("AmbientIntensity", &RenderSettings::AmbientIntensity);
    fields.Add("Exposure", &RenderSettings::Exposure);
    fields.Add("Sun", &RenderSettings::Sun);
}

const RenderSettings* RenderSettings::Active(const World& world) {
    const RenderSettings* first = nullptr;
    const RenderSettings* inActive = nullptr;
    const Scene* activeScene = &world.ActiveScene();
    world.ForEachLive([&](Component& c) {
        auto* settings = dynamic_cast<RenderSettings*>(&c);
        if (!settings) return;
        if (!first) first = settings;
        // One walk keeps both candidates, so settings in another scene stay the fallback until one
        // in the active scene turns up.
        if (!inActive && settings->Owner().OwnerScene() == activeScene) inActive = settings;
    });
    return inActive ? inActive : first;
}

Color RenderSettings::SkyColor(const Vector3& direction, const Vector3& towardSun, const Color& sunColor) const {
    // The sky shader does the same sums per pixel; keep the two in step.
    Vector3 dir = Math::Normalized(direction);
    float k = std::max(HorizonFalloff, 0.01f);
    Color c;
    if (dir.y >= 0.0f) {
        // With a falloff of 3 and dir.y of 0.5 the blend is 1 - 0.5^3 = 0.875, already close to
        // SkyTop.
        c = Mix(SkyHorizon, SkyTop, 1.0f - std::pow(1.0f - Math::Clamp01(dir.y), k));
    } else {
        c = Mix(SkyHorizon, SkyBottom, 1.0f - std::pow(1.0f - Math::Clamp01(-dir.y), k));
    }
    if (Math::SqrMagnitude(towardSun) > 0.0f) {
        float cosAngle = Math::Dot(dir, towardSun);
        // The cosine is held at 0 or above because pow of a negative base with a fractional
        // exponent is not a number.
        float glow = SunGlow * std::pow(std::max(cosAngle, 0.0f), std::max(SunGlowFalloff, 1.0f));
        float disc = 0.0f;
        if (SunDiscSize > 0.0f) {
            float r = SunDiscSize * Math::Deg2Rad;
            // Cosine falls as the angle grows, so the wider angle is the lower edge. A size of 1.6
            // fades from full at 1.2 degrees to nothing at 2.0.
            disc = Smooth(std::cos(r * 1.25f), std::cos(r * 0.75f), cosAngle) * SunDiscBrightness;
        }
        c = c + sunColor * (glow + disc);
    }
    return {Math::Clamp01(c.r), Math::Clamp01(c.g), Math::Clamp01(c.b), 1.0f};
}

Color RenderSettings::Ambient(const Vector3& normal) const {
    float y = Math::Clamp(normal.y, -1.0f, 1.0f);
    Color c = y >= 0.0f ? Mix(AmbientEquator, AmbientSky, y) : Mix(AmbientEquator, AmbientGround, -y);
    return (c * AmbientIntensity).WithAlpha(1.0f);
}

float RenderSettings::FogVisibility(float distance) const {
    switch (Fog) {
        case FogMode::None:
            return 1.0f;
        case FogMode::Linear:
            // A range of zero or negative length would break the division below, so it becomes a
            // hard step at FogStart.
            if (FogEnd <= FogStart) return distance < FogStart ? 1.0f : 0.0f;
            return Math::Clamp01((FogEnd - distance) / (FogEnd - FogStart));
        case FogMode::Exponential:
            return Math::Clamp01(std::exp(-FogDensity * distance));
        case FogMode::ExponentialSquared: {
            float d = FogDensity * distance;
            // With a density of 0.01, a distance of 100 gives d = 1 and a visibility of about
            // 0.37.
            return Math::Clamp01(std::exp(-d * d));
        }
    }
    return 1.0f;
}

}  // namespace Platform
