#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/vehicles/AdvancedCar.h"
#include "game/cars/UpgradeLevels.h"
#include "game/management/CarUpgrade.h"

namespace Velmora::Management {

/// One numbered place in the garage: slot n holds the n-th car of the car database, which the player owns once the
/// slot is unlocked. It remembers the upgrades bought for the car and the body and wheels skins applied, and it is
/// the owner ("CARSLOT" and its number) of those upgrades' purchase records. Saving writes the stored preferences
/// and never flushes.
class CarSlot {
public:
    static constexpr std::string_view ShopIDPrefix = "CARSLOT";

    CarSlot(int slotNumber, std::string key);

    std::string PreferencesKey;
    bool IsUnlocked = false;

    TessaroEngine::Vehicles::AdvancedCar* Car() const { return car.Get(); }
    /// Gives the slot its car: owned upgrades emptied, the car's default body and wheels skins recorded free and
    /// applied. Nothing is flushed.
    void SetCar(TessaroEngine::Vehicles::AdvancedCar* newCar);
    int SlotNumber() const { return slotNumber; }
    const std::string& ShopID() const { return shopID; }

    const std::vector<Platform::Ref<CarUpgrade>>& Upgrades() const { return upgrades; }
    CarUpgrade* SelectedBodySkin() const { return selectedBodySkin.Get(); }
    CarUpgrade* SelectedWheelsSkin() const { return selectedWheelsSkin.Get(); }
    /// Owns the upgrade if needed, then applies it. No save.
    void SetSelectedBodySkin(CarUpgrade* upgrade);
    void SetSelectedWheelsSkin(CarUpgrade* upgrade);

    void AddUpgrade(CarUpgrade& upgrade);
    bool HasUpgrade(const CarUpgrade& upgrade) const;
    void EnsureHasUpgrade(CarUpgrade& upgrade);

    /// The levels of every available upgrade added up, each stat clamped to 0..15; a skin counts only while applied.
    Cars::UpgradeLevels CalculateCombinedUpgradeLevels() const;

    void SaveToPreferences() const;
    /// Reads the record. Unknown upgrade or skin IDs are dropped with a warning; a missing skin falls back to the
    /// car's default one.
    void LoadFromPreferences();
    std::string GetPreferencesKey(std::string_view segment) const;

    std::string ToString() const;

private:
    void ApplyDefaultSkins(bool recordPurchases);

    Platform::Ref<TessaroEngine::Vehicles::AdvancedCar> car;
    int slotNumber = 0;
    std::string shopID;
    std::vector<Platform::Ref<CarUpgrade>> upgrades;
    std::set<Platform::Ref<CarUpgrade>> hashedUpgrades;
    Platform::Ref<CarUpgrade> selectedBodySkin;
    Platform::Ref<CarUpgrade> selectedWheelsSkin;
};

}  // namespace Velmora::Management
