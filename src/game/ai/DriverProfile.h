#pragma once

#include <cstdint>
#include <string>

#include "game/cars/UpgradeLevels.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Platform {
class Material;
class Sprite;
}  // namespace Platform

namespace Velmora::AI {

/// How readily an opponent flees when hurt (destruction) and how late it brakes (racing).
enum class AggressivenessLevel : std::int32_t { Mild = 0, Normal = 1, Aggressive = 2 };

/// One opponent, made by a designer: who it is, what it drives and wears, how it shows on the HUD, how hard it
/// fights and how far its car is upgraded.
class DriverProfile : public Platform::Component {
public:
    std::string Name;                                        ///< given to the car's object; shown when it is wrecked
    Platform::Ref<Platform::SceneObject> CarTemplate;        ///< the opponent's car, spawned as a derby car
    Platform::Ref<Platform::Material> SkinBody;              ///< optional; null keeps the car's own body skin
    Platform::Ref<Platform::Material> SkinWheels;            ///< optional; null keeps the car's own wheel skin
    Platform::Ref<Platform::Material> SkinDriver;            ///< optional; null keeps the car's own driver skin
    Platform::Ref<Platform::Sprite> IndicatorSprite;         ///< the opponent's floating health marker on the HUD
    Platform::Color IndicatorColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< kept with the profile; nothing reads it yet
    AggressivenessLevel Aggressiveness = AggressivenessLevel::Normal;
    Cars::UpgradeLevels Levels;  ///< upgrade levels the car is spawned with, 0..15 each

    static void Describe(Platform::Fields<DriverProfile>& fields);
};

}  // namespace Velmora::AI

template <>
struct Platform::EnumNames<Velmora::AI::AggressivenessLevel> {
    static std::span<const std::pair<std::string_view, Velmora::AI::AggressivenessLevel>> Values() {
        using Velmora::AI::AggressivenessLevel;
        static constexpr std::pair<std::string_view, AggressivenessLevel> values[] = {
            {"Mild", AggressivenessLevel::Mild},
            {"Normal", AggressivenessLevel::Normal},
            {"Aggressive", AggressivenessLevel::Aggressive}};
        return values;
    }
};
