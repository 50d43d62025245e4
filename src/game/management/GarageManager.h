#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Manager.h"
#include "game/cars/UpgradeLevels.h"
#include "game/gameplay/CarBoost.h"
#include "game/management/CarBoostStorage.h"
#include "game/management/CarDatabase.h"
#include "game/management/CarSlot.h"
#include "game/management/CarUpgrade.h"
#include "game/shop/Currency.h"
#include "game/shop/ShopProduct.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Cars {
class DerbyCar;
}

namespace Velmora::Management {

/// The persistent manager of the player's garage. At wake it indexes the cars, upgrades and boosts by ID, loads the
/// boost storage, and creates or loads one numbered slot per car that the shop sells (slot 1 is the player's, the
/// others are bought). It remembers the selected slot and spawns the player's car from it with the slot's levels,
/// skins and the stored boosts.
class GarageManager : public TessaroEngine::Core::Manager<GarageManager> {
public:
    static constexpr std::string_view TotalUnlockedKey = "GARAGE_CARSLOT_TOTALUNLOCKED";
    static constexpr std::string_view SelectedSlotKey = "GARAGE_CARSLOT_ID_SELECTED";
    static constexpr std::string_view SlotKeyPrefix = "GARAGE_CARSLOT_ID_";
    static constexpr std::string_view BoostStorageKey = "GARAGE_CARBOOSTSTORAGE";

    Platform::Ref<Management::CarDatabase> CarDatabase;
    Platform::Ref<Management::CarUpgradeDatabase> CarUpgradeDatabase;
    Platform::Ref<Gameplay::CarBoostDatabase> CarBoostDatabase;
    int MaxBoostSlots = 3;
    bool ForceUseTestCar = false;
    Platform::Ref<Cars::DerbyCar> TestCarTemplate;

    static void Describe(Platform::Fields<GarageManager>& fields);
    bool IsPersistentManager() const override { return true; }

    const std::vector<std::unique_ptr<CarSlot>>& CarSlots() const { return carSlots; }
    /// Slot n (1-based), or null outside 1..count.
    CarSlot* GetCarSlot(int slotNumber) const;
    /// The stored selection; slot 1 when the stored number names no slot.
    CarSlot* SelectedCarSlot() const;
    int GetSelectedCarSlotID() const;
    /// Written at once, flushed by the next profile save.
    void SetSelectedCarSlot(int slotNumber);
    void SetSelectedCarSlot(const CarSlot& slot) { SetSelectedCarSlot(slot.SlotNumber()); }

    TessaroEngine::Vehicles::AdvancedCar* GetCarTemplateByID(std::string_view carID) const;
    /// The car that slot n holds: entry n - 1 of the car database, or null.
    TessaroEngine::Vehicles::AdvancedCar* GetCarTemplateForSlot(int slotNumber) const;
    CarUpgrade* GetCarUpgradeByID(std::string_view upgradeID) const;
    Gameplay::CarBoost* GetCarBoostByID(std::string_view boostID) const;
    Shop::ShopProduct* GetCarShopProduct(const CarSlot* slot) const;
    Shop::ShopProduct* GetCarShopProduct(std::string_view carID) const;

    /// Asks to confirm the price; on a yes charges, unlocks and saves the slot, all in one flush, then calls back
    /// with true. Too little money calls back with false and says so.
    void BuyCarSlot(CarSlot& slot, Shop::CurrencyType type, std::function<void(bool)> wasSuccessful = {});

    /// The player's car from the selected slot, with its levels, boosts and skins; null with a warning when there
    /// is no car to spawn.
    Cars::DerbyCar* SpawnPlayerCar(const Platform::SceneObject& spawnPoint);
    /// A copy of the template at the spawn point under the players' root, its levels raised by levels.
    Cars::DerbyCar* SpawnCar(const Cars::DerbyCar& carTemplate, const Platform::SceneObject& spawnPoint,
                             const Cars::UpgradeLevels& levels);
    Cars::DerbyCar* SpawnCar(const Cars::DerbyCar& carTemplate, const Platform::SceneObject& spawnPoint);

    CarBoostStorage* BoostStorage() const { return boostStorage.get(); }
    static std::string GetCarBoostStorageKey() { return std::string(BoostStorageKey); }
    int MaxCarSlots() const { return maxCarSlots; }
    void SetMaxCarSlots(int value) { maxCarSlots = value; }
    int DefaultUnlockedCarSlots() const { return defaultUnlockedCarSlots; }
    void SetDefaultUnlockedCarSlots(int value) { defaultUnlockedCarSlots = value; }

protected:
    void AwakeManager() override;

private:
    void LoadCarSlots();
    void CreateNewCarSlot();
    std::unique_ptr<CarSlot> MakeNewSlot(int slotNumber) const;
    /// The stored total of created slots, held to 0..MaxCarSlots.
    int StoredTotal() const;
    static std::string SlotKey(int slotNumber);

    mutable bool warnedSelection = false;

    std::map<std::string, Platform::Ref<TessaroEngine::Vehicles::AdvancedCar>, std::less<>> cars;
    std::map<std::string, Platform::Ref<CarUpgrade>, std::less<>> upgrades;
    std::map<std::string, Platform::Ref<Gameplay::CarBoost>, std::less<>> boosts;
    std::vector<std::unique_ptr<CarSlot>> carSlots;
    std::unique_ptr<CarBoostStorage> boostStorage;
    int maxCarSlots = 0;
    int defaultUnlockedCarSlots = 0;
};

}  // namespace Velmora::Management
