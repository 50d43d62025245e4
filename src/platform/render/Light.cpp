/*
 * Gives the two light enums their text names and registers a light's settings by name, so that
 * code working through EnumNames and Fields can reach them. The direction is not stored here: it
 * is read from the owning object on each call, so turning the object turns the light.
 */
#include "platform/render/Light.h"

#include <array>

#include "platform/scene/SceneObject.h"

namespace Platform {

std::span<const std::pair<std::string_view, LightType>> EnumNames<LightType>::Values() {
    // Static storage matters: the returned span only points at this array and would dangle if it
    // were an ordinary local. A new enum value needs its own row and a larger count.
    static constexpr std::array<std::pair<std::string_view, LightType>, 3> names{{
        {"Directional", LightType::Directional},
        {"Point", LightType::Point},
        {"Spot", LightType::Spot},
    }};
    return names;
}

std::span<const std::pair<std::string_view, LightShadows>> EnumNames<LightShadows>::Values() {
    static constexpr std::array<std::pair<std::string_view, LightShadows>, 3> names{{
        {"None", LightShadows::None},
        {"Hard", LightShadows::Hard},
        {"Soft", LightShadows::Soft},
    }};
    return names;
}

void Light::Describe(Fields<Light>& fields) {
    fields.Add("Type", &Light::Type);
    fields.Add("Color", &Light::Color);
    fields.Add("Intensity", &Light::Intensity);
    fields.Add("Range", &Light::Range);
    fields.Add("SpotAngle", &Light::SpotAngle);
    fields.Add("InnerSpotAngle", &Light::InnerSpotAngle);
    fields.Add("CullingMask", &Light::CullingMask);
    fields.Add("Shadows", &Light::Shadows);
    fields.Add("ShadowStrength", &Light::ShadowStrength);
    fields.Add("ShadowResolution", &Light::ShadowResolution);
    fields.Add("ShadowDistance", &Light::ShadowDistance);
    fields.Add("ShadowBias", &Light::ShadowBias);
    fields.Add("ShadowNormalBias", &Light::ShadowNormalBias);
    fields.Add("ShadowSoftness", &Light::ShadowSoftness);
}

Vector3 Light::Direction() const { return Owner().Forward(); }

}  // namespace Platform
