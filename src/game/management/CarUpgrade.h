#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "game/cars/UpgradeLevels.h"
#include "game/shop/ShopProduct.h"
#include "platform/render/Material.h"
#include "platform/scene/Fields.h"

namespace Velmora::Management {

/// Which renderers of a car a skin goes on.
enum class CarSkinTarget { Body = 0, Wheels = 1, Driver = 2 };

}  // namespace Velmora::Management

template <>
struct Platform::EnumNames<Velmora::Management::CarSkinTarget> {
    static std::span<const std::pair<std::string_view, Velmora::Management::CarSkinTarget>> Values() {
        using Velmora::Management::CarSkinTarget;
        static constexpr std::pair<std::string_view, CarSkinTarget> values[] = {
            {"Body", CarSkinTarget::Body}, {"Wheels", CarSkinTarget::Wheels}, {"Driver", CarSkinTarget::Driver}};
        return values;
    }
};

namespace Velmora::Management {

/// A purchasable upgrade of a car: stat levels it adds, a skin it applies, or both.
class CarUpgrade : public Shop::ShopProduct {
public:
    Cars::UpgradeLevels Levels;  ///< added to the car's levels
    Platform::Ref<Platform::Material> Skin;
    CarSkinTarget SkinTarget = CarSkinTarget::Body;

    static void Describe(Platform::Fields<CarUpgrade>& fields);

    /// A skin upgrade, once owned, can be chosen as the car's body or wheels skin.
    bool IsSelectableWhenUnlocked() const { return static_cast<bool>(Skin); }
};

/// Every upgrade the garage sells, by kind.
class CarUpgradeDatabase : public Platform::Object {
public:
    std::vector<Platform::Ref<CarUpgrade>> Armor;
    std::vector<Platform::Ref<CarUpgrade>> Brakes;
    std::vector<Platform::Ref<CarUpgrade>> Engine;
    std::vector<Platform::Ref<CarUpgrade>> Wheels;
    std::vector<Platform::Ref<CarUpgrade>> Skins;

    static void Describe(Platform::Fields<CarUpgradeDatabase>& fields);
};

}  // namespace Velmora::Management
