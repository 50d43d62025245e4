#pragma once

#include <vector>

#include "game/cars/UpgradeLevels.h"
#include "game/shop/ShopProduct.h"
#include "platform/base/Object.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"

namespace Velmora::Cars {
class DerbyCar;
}

namespace Velmora::Gameplay {

/// A shop item that improves the player's car for one match. Stored boosts are applied to the car right after it
/// spawns; the effect lives on that car only.
class CarBoost : public Shop::ShopProduct {
public:
    Platform::Ref<Platform::Sprite> Description;  ///< the picture the boost shop explains it with

    static void Describe(Platform::Fields<CarBoost>& fields);

    virtual void ApplyToCar(Cars::DerbyCar& car) const = 0;
};

/// Armour worth a fifth of the car's maximum health at the moment it is applied.
class ArmorBoost : public CarBoost {
public:
    static constexpr float ArmorShare = 0.2f;  ///< of the maximum health
    void ApplyToCar(Cars::DerbyCar& car) const override;
};

/// Sets (does not multiply) the damage the car deals.
class AttackBoost : public CarBoost {
public:
    float AttackMultiplier = 1.2f;
    static void Describe(Platform::Fields<AttackBoost>& fields);
    void ApplyToCar(Cars::DerbyCar& car) const override;
};

/// Gives the car nitro.
class NitroBoost : public CarBoost {
public:
    void ApplyToCar(Cars::DerbyCar& car) const override;
};

/// Adds levels to the car's tuning, each clamped to 0..15.
class StatsBoost : public CarBoost {
public:
    Cars::UpgradeLevels UpgradeLevels;
    static void Describe(Platform::Fields<StatsBoost>& fields);
    void ApplyToCar(Cars::DerbyCar& car) const override;
};

/// The car's wheels ignore every hit.
class WheelsBoost : public CarBoost {
public:
    void ApplyToCar(Cars::DerbyCar& car) const override;
};

/// Every boost on offer, in the order the boost shop shows them.
class CarBoostDatabase : public Platform::Object {
public:
    std::vector<Platform::Ref<CarBoost>> Boosts;
    static void Describe(Platform::Fields<CarBoostDatabase>& fields);
};

}  // namespace Velmora::Gameplay
