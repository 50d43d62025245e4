/*
 * Runs the player's garage: at start-up it indexes cars, upgrades and boosts by ID, then restores
 * the boost storage and the car slots from the stored preferences. The stored count of slots
 * decides how many are loaded, and slots are created until it matches the number of shop products.
 * Buying unlocks a slot after the player confirms. Spawning joins the selected slot's car, levels
 * and skins with the stored boosts into one car in the world.
 */
#include "game/management/GarageManager.h"

#include <algorithm>

#include "engine/core/TessaroCore.h"
#include "engine/vehicles/presentation/AdvancedCarVisuals.h"
#include "game/cars/CarConfigurator.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarVisuals.h"
#include "game/management/PlayerProfile.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPrompts.h"
#include "game/shop/Storage.h"
#include "platform/base/Format.h"
#include "platform/scene/World.h"

namespace Velmora::Management {

using TessaroEngine::Vehicles::AdvancedCar;

void GarageManager::Describe(Platform::Fields<GarageManager>& fields) {
    fields.Add("CarDatabase", &GarageManager::CarDatabase)
        .Add("CarUpgradeDatabase", &GarageManager::CarUpgradeDatabase)
        .Add("CarBoostDatabase", &GarageManager::CarBoostDatabase)
        .Add("MaxBoostSlots", &GarageManager::MaxBoostSlots)
        .Add("ForceUseTestCar", &GarageManager::ForceUseTestCar)
        .Add("TestCarTemplate", &GarageManager::TestCarTemplate);
}

std::string GarageManager::SlotKey(int slotNumber) { return std::string(SlotKeyPrefix) + std::to_string(slotNumber); }

// ---- Start-up ------------------------------------------------------------------------------------------------------

void GarageManager::AwakeManager() {
    Manager::AwakeManager();
    Shop::ShopManager* shop = Shop::ShopManager::Instance();
    // The shop's products set the number of slots: 8 products mean a cap of 8 and 8 slots handed
    // out at start. Without a shop or its database both numbers are 0 and no slot is loaded.
    int productCount = shop && shop->ProductDatabase ? static_cast<int>(shop->ProductDatabase->Products.size()) : 0;
    if (!shop) LogWarning("No ShopManager found; the garage has no slots.");
    maxCarSlots = productCount;
    defaultUnlockedCarSlots = productCount;

    // The three tables must be complete before the boost storage and the slots load, because both
    // turn stored IDs back into objects through them.
    cars.clear();
    if (CarDatabase) {
        for (const auto& car : CarDatabase->Cars) {
            if (!car) continue;
            if (!cars.emplace(car->ID, car).second) {
                LogWarning("Car ID \"" + car->ID + "\" is used by more than one car. Keeping the first.");
            }
        }
    }

    upgrades.clear();
    if (CarUpgradeDatabase) {
        // The order decides who keeps a repeated ID: one used in both Armor and Skins resolves to
        // the Armor upgrade.
        for (const auto* list : {&CarUpgradeDatabase->Armor, &CarUpgradeDatabase->Brakes, &CarUpgradeDatabase->Engine,
                                 &CarUpgradeDatabase->Skins, &CarUpgradeDatabase->Wheels}) {
            for (const auto& upgrade : *list) {
                if (!upgrade) continue;
                if (!upgrades.emplace(upgrade->ID, upgrade).second) {
                    LogWarning("Upgrade ID \"" + upgrade->ID +
                               "\" is used by more than one upgrade. Keeping the first.");
                }
            }
        }
    }

    // A car's free default skins belong to the garage even when the shop does not sell them, so that a slot
    // that owns one finds it again at the next start.
    for (const auto& [id, car] : cars) {
        const auto* visuals = car->Owner().GetComponentInChildren<Cars::DerbyCarVisuals>(true);
        if (!visuals) continue;
        for (const auto& upgrade : {visuals->DefaultBodyUpgrade, visuals->DefaultWheelsUpgrade}) {
            // An ID already in the table keeps its entry. No warning here, since a default skin
            // may well be on sale too or shared by several cars.
            if (upgrade) upgrades.emplace(upgrade->ID, upgrade);
        }
    }

    boosts.clear();
    if (CarBoostDatabase) {
        for (const auto& boost : CarBoostDatabase->Boosts) {
            // Assignment replaces, so of two boosts with the same ID the last one stays, unlike
            // cars and upgrades, where the first does.
            if (boost) boosts[boost->ID] = boost;
        }
    }
    boostStorage = std::make_unique<CarBoostStorage>(GetCarBoostStorageKey());
    boostStorage->LoadFromPreferences();

    LoadCarSlots();
}

// Reads 0 when no count is stored. With a cap of 8, a stored 12 is returned as 8; the stored
// number itself is not corrected here.
int GarageManager::StoredTotal() const {
    int total = Shop::ReadStoredInt(Shop::Prefs(), TotalUnlockedKey, 0);
    if (total < 0 || total > maxCarSlots) {
        int held = std::clamp(total, 0, maxCarSlots);
        LogWarning(Platform::Format("Stored slot count {0} lies outside 0..{1}. Using {2}.", total, maxCarSlots, held));
        return held;
    }
    return total;
}

void GarageManager::LoadCarSlots() {
    int total = StoredTotal();
    if (total < defaultUnlockedCarSlots) {
        LogFormat("Found new car(s). Assigning {0} more CarSlot(s).", defaultUnlockedCarSlots - total);
        // With 5 slots stored and 8 products, this runs three times and creates slots 6, 7 and 8.
        // Each call reads the stored count again and raises it by one, so the loop variable only
        // counts the calls.
        for (int i = total; i < defaultUnlockedCarSlots; ++i) CreateNewCarSlot();
        // Adding slots also moves the selection to slot 1, whatever was selected before.
        SetSelectedCarSlot(1);
        total = StoredTotal();
    }
    // Slots are built from their records, including the ones just created, whose objects were
    // dropped after saving.
    carSlots.clear();
    for (int n = 1; n <= total; ++n) {
        std::string key = SlotKey(n);
        if (Shop::Prefs().HasKey(key)) {
            auto slot = std::make_unique<CarSlot>(n, key);
            slot->LoadFromPreferences();
            carSlots.push_back(std::move(slot));
        } else {
            LogWarning("Creating missing car slot. This should never happen.");
            // A missing record is replaced rather than skipped, because GetCarSlot expects slot n
            // at index n - 1.
            carSlots.push_back(MakeNewSlot(n));
        }
    }
    LogFormat("Loaded {0} car slot(s).", static_cast<int>(carSlots.size()));
}

// Raises the stored count and makes sure the slot has a record. The new slot is not added to
// carSlots; LoadCarSlots does that when it reads the records.
void GarageManager::CreateNewCarSlot() {
    int total = StoredTotal();
    int n = total + 1;
    if (n > maxCarSlots) {
        LogWarningFormat("Tried to create a CarSlot but the cap ({0}) has already been reached.", maxCarSlots);
        return;
    }
    LogFormat("Increasing unlocked car slots from {0} to {1}.", total, n);
    Shop::Prefs().SetInt(TotalUnlockedKey, n);
    // A record that outlived its count keeps what the player had in it.
    if (Shop::Prefs().HasKey(SlotKey(n))) {
        LogWarningFormat("Car slot {0} is stored already. Keeping it.", n);
        return;
    }
    // The returned slot is dropped on purpose of the call: what counts here is the record it has
    // saved.
    MakeNewSlot(n);
}

// Only slot 1 starts unlocked. The others still get their car and its free default skins, and wait
// for BuyCarSlot. A number without a car template gives a locked slot without a car, which is
// saved as well.
std::unique_ptr<CarSlot> GarageManager::MakeNewSlot(int slotNumber) const {
    auto slot = std::make_unique<CarSlot>(slotNumber, SlotKey(slotNumber));
    if (AdvancedCar* car = GetCarTemplateForSlot(slotNumber)) {
        slot->SetCar(car);
        slot->IsUnlocked = slotNumber == 1;
    }
    slot->SaveToPreferences();
    return slot;
}

// ---- Slots ---------------------------------------------------------------------------------------------------------

CarSlot* GarageManager::GetCarSlot(int slotNumber) const {
    if (slotNumber < 1 || slotNumber > static_cast<int>(carSlots.size())) return nullptr;
    return carSlots[static_cast<std::size_t>(slotNumber - 1)].get();
}

// Falls back to slot 1 without changing the stored selection. The result is still null when no
// slots are loaded.
CarSlot* GarageManager::SelectedCarSlot() const {
    int selected = GetSelectedCarSlotID();
    if (CarSlot* slot = GetCarSlot(selected)) return slot;
    // Warns once per selection, as this may be called often; SetSelectedCarSlot arms the warning
    // again.
    if (!warnedSelection) {
        LogWarningFormat("Selected car slot {0} does not exist. Using slot 1.", selected);
        warnedSelection = true;
    }
    return GetCarSlot(1);
}

int GarageManager::GetSelectedCarSlotID() const { return Shop::ReadStoredInt(Shop::Prefs(), SelectedSlotKey, 1); }

// Takes any number; whether the slot exists is checked when the selection is read.
void GarageManager::SetSelectedCarSlot(int slotNumber) {
    Shop::Prefs().SetInt(SelectedSlotKey, slotNumber);
    warnedSelection = false;
}

AdvancedCar* GarageManager::GetCarTemplateByID(std::string_view carID) const {
    auto found = cars.find(carID);
    if (found == cars.end() || !found->second) {
        LogWarning("Unable to find car with ID \"" + std::string(carID) + "\".");
        return nullptr;
    }
    return found->second.Get();
}

// Counts null entries of the database as places, so a gap in the list does not shift the cars
// behind it to other slots.
AdvancedCar* GarageManager::GetCarTemplateForSlot(int slotNumber) const {
    if (!CarDatabase || slotNumber < 1 || slotNumber > static_cast<int>(CarDatabase->Cars.size())) return nullptr;
    return CarDatabase->Cars[static_cast<std::size_t>(slotNumber - 1)].Get();
}

CarUpgrade* GarageManager::GetCarUpgradeByID(std::string_view upgradeID) const {
    auto found = upgrades.find(upgradeID);
    return found == upgrades.end() ? nullptr : found->second.Get();
}

Gameplay::CarBoost* GarageManager::GetCarBoostByID(std::string_view boostID) const {
    auto found = boosts.find(boostID);
    return found == boosts.end() ? nullptr : found->second.Get();
}

// A car and the product that sells it share one ID, which is how the shop entry is found.
Shop::ShopProduct* GarageManager::GetCarShopProduct(const CarSlot* slot) const {
    if (!slot || !slot->Car()) return nullptr;
    return GetCarShopProduct(slot->Car()->ID);
}

Shop::ShopProduct* GarageManager::GetCarShopProduct(std::string_view carID) const {
    Shop::ShopManager* shop = Shop::ShopManager::Instance();
    return shop ? shop->GetProductByID(carID) : nullptr;
}

// The slot is unlocked inside the confirmation callback, not before this returns. wasSuccessful
// may be empty. It gets false when the profile is absent, not loaded or short of money; without a
// product or a confirmation prompt the method returns without calling it.
void GarageManager::BuyCarSlot(CarSlot& slot, Shop::CurrencyType type, std::function<void(bool)> wasSuccessful) {
    Shop::ShopProduct* product = GetCarShopProduct(&slot);
    if (!product) {
        LogWarning("Can't purchase CarSlot \"" + slot.ToString() + "\" because the ShopProduct for its car with ID \"" +
                   (slot.Car() ? slot.Car()->ID : std::string()) + "\" could not be found.");
        return;
    }
    int price = product->GetPrice(type);
    PlayerProfile* profile = PlayerProfile::Instance();
    const Shop::ShopPrompts& prompts = *Shop::ShopPrompts::Current;
    if (profile && profile->IsLoaded() && profile->CanAfford(price, type)) {
        if (!prompts.ShowPurchaseConfirmation) {
            LogWarning("No purchase confirmation to ask with. Not buying " + slot.ToString() + ".");
            return;
        }
        // The callback may run later, so it holds a reference it can test and the slot's number
        // rather than the slot itself, which a reload of the slots would destroy.
        Platform::Ref<GarageManager> self(this);
        int slotNumber = slot.SlotNumber();
        prompts.ShowPurchaseConfirmation(type, price, [self, slotNumber, type, price, wasSuccessful] {
            GarageManager* garage = self.Get();
            PlayerProfile* payer = PlayerProfile::Instance();
            CarSlot* bought = garage ? garage->GetCarSlot(slotNumber) : nullptr;
            if (!garage || !bought || !payer) return;
            // Checked again because the balance can change while the prompt is open. The price is
            // the one captured when the prompt was shown.
            if (!payer->CanAfford(price, type)) {
                if (wasSuccessful) wasSuccessful(false);
                return;
            }
            // The charge and the car are written first and reach the disk in the profile's one flush.
            payer->DeductCurrency(price, type);
            bought->IsUnlocked = true;
            bought->SaveToPreferences();
            payer->Save();
            if (wasSuccessful) wasSuccessful(true);
        });
        return;
    }
    if (wasSuccessful) wasSuccessful(false);
    if (prompts.ShowInsufficientCurrency) prompts.ShowInsufficientCurrency(type);
}

// ---- Spawning ------------------------------------------------------------------------------------------------------

Cars::DerbyCar* GarageManager::SpawnCar(const Cars::DerbyCar& carTemplate, const Platform::SceneObject& spawnPoint) {
    // A plain copy, with no parent and no added levels. Null when the copied object has no
    // DerbyCar on it.
    Platform::World* world = GetWorld();
    Platform::SceneObject& copy = world->Instantiate(carTemplate.Owner(), spawnPoint.Position(), spawnPoint.Rotation());
    return copy.GetComponent<Cars::DerbyCar>();
}

// Places the copy under the Players transform and raises its levels; a car without a configurator
// keeps the levels it came with.
Cars::DerbyCar* GarageManager::SpawnCar(const Cars::DerbyCar& carTemplate, const Platform::SceneObject& spawnPoint,
                                        const Cars::UpgradeLevels& levels) {
    Platform::SceneObject* players =
        TessaroEngine::Core::TessaroCore::GetTransform(TessaroEngine::Core::CoreTransforms::Players);
    Platform::SceneObject& copy =
        GetWorld()->Instantiate(carTemplate.Owner(), spawnPoint.Position(), spawnPoint.Rotation(), players);
    auto* car = copy.GetComponent<Cars::DerbyCar>();
    if (car && car->Configurator()) {
        Cars::CarConfigurator& configurator = *car->Configurator();
        // Added to the template's own levels, not put in their place: a stat of 2 on the template
        // and 3 from the slot are summed.
        configurator.SetUpgradeLevels(configurator.UpgradeLevels() + levels);
    }
    return car;
}

Cars::DerbyCar* GarageManager::SpawnPlayerCar(const Platform::SceneObject& spawnPoint) {
    CarSlot* slot = SelectedCarSlot();
    const Cars::DerbyCar* chosen = nullptr;
    // The cast gives null for a car that is not a DerbyCar, which then leads to the test car just
    // as an empty slot does.
    if (!ForceUseTestCar && slot && slot->Car()) chosen = dynamic_cast<const Cars::DerbyCar*>(slot->Car());
    if (!chosen) chosen = TestCarTemplate.Get();
    if (!chosen) {
        LogWarning(
            "Unable to spawn player car. No suitable car template was found (the selected slot's car is "
            "missing or not a derby car, and there is no test car).");
        return nullptr;
    }
    // Taken from the selected slot even when the test car is the one spawned.
    Cars::UpgradeLevels levels = slot ? slot->CalculateCombinedUpgradeLevels() : Cars::UpgradeLevels{};
    Cars::DerbyCar* car = SpawnCar(*chosen, spawnPoint, levels);
    if (!car) return nullptr;

    // Boosts are applied but stay in the storage; nothing here uses them up. GetBoost returns null
    // past the end of the row, so a MaxSlots above its length does no harm.
    for (int i = 0; boostStorage && i < boostStorage->MaxSlots(); ++i) {
        if (const Gameplay::CarBoost* boost = boostStorage->GetBoost(i)) {
            boost->ApplyToCar(*car);
            Log("Applied boost to player: " + boost->Name);
        }
    }

    // The qualified name calls AdvancedCar's own version even if DerbyCar declares or overrides
    // one of the same name.
    TessaroEngine::Vehicles::AdvancedCarVisuals* visuals = car->TessaroEngine::Vehicles::AdvancedCar::VehicleVisuals();
    CarUpgrade* body = slot ? slot->SelectedBodySkin() : nullptr;
    if (body && body->Skin && visuals) {
        visuals->SetBodySkin(body->Skin);
    } else {
        // A missing skin is no reason to fail: the car keeps the template's look on that part and
        // is still returned.
        LogWarning("Unable to find body skin for the player car.");
    }
    CarUpgrade* wheels = slot ? slot->SelectedWheelsSkin() : nullptr;
    if (wheels && wheels->Skin && visuals) {
        visuals->SetWheelSkin(wheels->Skin);
    } else {
        LogWarning("Unable to find wheels skin for the player car.");
    }
    return car;
}

}  // namespace Velmora::Management
