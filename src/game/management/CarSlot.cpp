/*
 * Holds what the player owns for one car and turns it into stored records, selected skins and
 * summed stat levels. Owned upgrades are kept twice, in a vector that gives their order and in a
 * set that answers whether one is owned; AddUpgrade fills both. Selecting a skin goes through
 * EnsureHasUpgrade, so a selected skin is also an owned one. Loading resolves stored IDs through
 * the garage, whose tables must be filled by then.
 */
#include "game/management/CarSlot.h"

#include <algorithm>

#include "game/cars/DerbyCarVisuals.h"
#include "game/management/GarageManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/Storage.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Velmora::Management {

namespace {

// These segments are part of the stored keys; changing one cuts players off from what they saved
// under it.
constexpr std::string_view UnlockedSegment = "UNLOCKED";
constexpr std::string_view CarIDSegment = "CARID";
constexpr std::string_view UpgradeCountSegment = "UPGRADECOUNT";
constexpr std::string_view UpgradeSegment = "UPGRADE_";
constexpr std::string_view BodySkinSegment = "SELECTEDBODYSKIN";
constexpr std::string_view WheelsSkinSegment = "SELECTEDWHEELSSKIN";
/// More owned upgrades than this is a damaged count, not a garage.
constexpr int MaxStoredUpgrades = 1000;

Cars::DerbyCarVisuals* DerbyVisualsOf(const TessaroEngine::Vehicles::AdvancedCar* car) {
    return car ? car->Owner().GetComponentInChildren<Cars::DerbyCarVisuals>(true) : nullptr;
}

}  // namespace

CarSlot::CarSlot(int slotNumber, std::string key)
    : PreferencesKey(std::move(key)),
      slotNumber(slotNumber),
      shopID(std::string(ShopIDPrefix) + std::to_string(slotNumber)) {}

// With the key P, the unlocked flag is stored under P_UNLOCKED and the first upgrade under
// P_UPGRADE_0.
std::string CarSlot::GetPreferencesKey(std::string_view segment) const {
    return PreferencesKey + "_" + std::string(segment);
}

// The selections must be reset before the defaults are applied, because ApplyDefaultSkins fills
// only empty ones and would keep the previous car's skins. A null car leaves the slot without
// upgrades or skins. IsUnlocked is not touched.
void CarSlot::SetCar(TessaroEngine::Vehicles::AdvancedCar* newCar) {
    upgrades.clear();
    hashedUpgrades.clear();
    selectedBodySkin.Reset();
    selectedWheelsSkin.Reset();
    car = newCar;
    ApplyDefaultSkins(true);
}

// Fills only the selections that are empty, so a load that restored the body skin but not the
// wheels keeps the body skin. Without recordPurchases the skins are owned and selected but the
// shop is not told.
void CarSlot::ApplyDefaultSkins(bool recordPurchases) {
    Cars::DerbyCarVisuals* visuals = DerbyVisualsOf(car.Get());
    if (!car) return;
    CarUpgrade* body = visuals ? visuals->DefaultBodyUpgrade.Get() : nullptr;
    CarUpgrade* wheels = visuals ? visuals->DefaultWheelsUpgrade.Get() : nullptr;
    if (!body || !wheels) {
        Platform::Log::Warning("Car \"" + car->Owner().Name + "\" of " + ToString() +
                               " lacks a default body or wheels upgrade.");
    }
    Shop::ShopManager* shop = recordPurchases ? Shop::ShopManager::Instance() : nullptr;
    if (body && !selectedBodySkin) {
        // Recorded under the slot's shop ID, the one CalculateCombinedUpgradeLevels later asks the
        // shop with.
        if (shop) shop->PurchaseNoCharge(*body, shopID, true);
        SetSelectedBodySkin(body);
    }
    if (wheels && !selectedWheelsSkin) {
        if (shop) shop->PurchaseNoCharge(*wheels, shopID, true);
        SetSelectedWheelsSkin(wheels);
    }
}

// Null clears the selection; the upgrade worn before stays owned.
void CarSlot::SetSelectedBodySkin(CarUpgrade* upgrade) {
    if (upgrade) EnsureHasUpgrade(*upgrade);
    selectedBodySkin = upgrade;
}

void CarSlot::SetSelectedWheelsSkin(CarUpgrade* upgrade) {
    if (upgrade) EnsureHasUpgrade(*upgrade);
    selectedWheelsSkin = upgrade;
}

// Does not look for duplicates: an upgrade added twice stands in the vector twice and its levels
// count twice. EnsureHasUpgrade checks first.
void CarSlot::AddUpgrade(CarUpgrade& upgrade) {
    upgrades.emplace_back(&upgrade);
    hashedUpgrades.insert(Platform::Ref<CarUpgrade>(&upgrade));
}

bool CarSlot::HasUpgrade(const CarUpgrade& upgrade) const {
    // The set's keys refer to non-const upgrades, so the cast is needed to build one for the
    // search; the upgrade is not changed.
    return hashedUpgrades.contains(Platform::Ref<CarUpgrade>(const_cast<CarUpgrade*>(&upgrade)));
}

void CarSlot::EnsureHasUpgrade(CarUpgrade& upgrade) {
    if (!HasUpgrade(upgrade)) AddUpgrade(upgrade);
}

// With body skins A and B owned and B selected, A is skipped, while B and the upgrades without a
// skin add their levels if the shop calls them available. Without a shop the result is a default
// UpgradeLevels.
Cars::UpgradeLevels CarSlot::CalculateCombinedUpgradeLevels() const {
    Cars::UpgradeLevels sum;
    Shop::ShopManager* shop = Shop::ShopManager::Instance();
    if (!shop) return sum;
    const Platform::Material* bodyMaterial = selectedBodySkin ? selectedBodySkin->Skin.Get() : nullptr;
    const Platform::Material* wheelsMaterial = selectedWheelsSkin ? selectedWheelsSkin->Skin.Get() : nullptr;
    for (const auto& upgrade : upgrades) {
        if (!upgrade || !shop->IsAvailable(*upgrade, shopID)) continue;
        const Platform::Material* skin = upgrade->Skin.Get();
        // The comparison is by material, not by upgrade. A missing selection gives a null
        // material, which no skin reaching this test can match.
        if (skin && skin != bodyMaterial && skin != wheelsMaterial) continue;
        sum = sum + upgrade->Levels;
    }
    return sum;
}

void CarSlot::SaveToPreferences() const {
    Platform::Preferences& prefs = Shop::Prefs();
    // The bare key marks that a record exists; loading refuses a slot without it.
    prefs.SetInt(PreferencesKey, 1);
    prefs.SetInt(GetPreferencesKey(UnlockedSegment), IsUnlocked ? 1 : 0);
    if (car) prefs.SetString(GetPreferencesKey(CarIDSegment), car->ID);
    // Counted apart from the vector's index so that null references leave no gap: [A, null, B] is
    // stored as numbers 0 and 1 with a count of 2.
    int count = 0;
    for (const auto& upgrade : upgrades) {
        if (!upgrade) continue;
        prefs.SetString(GetPreferencesKey(std::string(UpgradeSegment) + std::to_string(count)), upgrade->ID);
        ++count;
    }
    prefs.SetInt(GetPreferencesKey(UpgradeCountSegment), count);
    if (selectedBodySkin) prefs.SetString(GetPreferencesKey(BodySkinSegment), selectedBodySkin->ID);
    if (selectedWheelsSkin) prefs.SetString(GetPreferencesKey(WheelsSkinSegment), selectedWheelsSkin->ID);
}

void CarSlot::LoadFromPreferences() {
    const Platform::Preferences& prefs = Shop::Prefs();
    if (!prefs.HasKey(PreferencesKey)) {
        Platform::Log::Warning("Trying to load CarSlot with key " + PreferencesKey + " but no CarSlot was found.");
        return;
    }
    GarageManager* garage = GarageManager::Instance();
    Shop::ShopManager* shop = Shop::ShopManager::Instance();
    IsUnlocked = Shop::ReadStoredInt(prefs, GetPreferencesKey(UnlockedSegment), 0) == 1;

    upgrades.clear();
    hashedUpgrades.clear();
    selectedBodySkin.Reset();
    selectedWheelsSkin.Reset();
    // Cleared so that a missing or unknown car ID leads to the fallback below instead of keeping
    // the former car.
    car.Reset();
    std::string carKey = GetPreferencesKey(CarIDSegment);
    if (prefs.HasKey(carKey) && garage) car = garage->GetCarTemplateByID(prefs.GetString(carKey));
    if (!car && garage) {
        // The slot's own car, as a new slot would have it.
        car = garage->GetCarTemplateForSlot(slotNumber);
        if (car) Platform::Log::Warning(PreferencesKey + " names no known car. Using \"" + car->ID + "\".");
    }

    int count = Shop::ReadStoredInt(prefs, GetPreferencesKey(UpgradeCountSegment), 0);
    if (count < 0 || count > MaxStoredUpgrades) {
        Platform::Log::Warning(
            Platform::Format("{0} holds {1} upgrades. Reading at most {2}.", PreferencesKey, count, MaxStoredUpgrades));
        // A stored 5000 becomes 1000 and a stored -3 becomes 0, which bounds the loop below.
        count = std::clamp(count, 0, MaxStoredUpgrades);
    }
    for (int i = 0; i < count; ++i) {
        std::string key = GetPreferencesKey(std::string(UpgradeSegment) + std::to_string(i));
        if (!prefs.HasKey(key)) continue;
        std::string id = prefs.GetString(key);
        CarUpgrade* upgrade = garage ? garage->GetCarUpgradeByID(id) : nullptr;
        if (!upgrade) {
            Platform::Log::Warning(PreferencesKey + " owns an unknown upgrade \"" + id + "\". Dropping it.");
            continue;
        }
        // An ID stored twice is owned once, so its levels are not doubled.
        if (HasUpgrade(*upgrade)) continue;
        AddUpgrade(*upgrade);
        if (shop) shop->GetPurchaseInformation(*upgrade, shopID);
    }

    // Serves both skins; the member pointer says which setter to call. The setter also adds a skin
    // that the upgrade list lacked. An absent or unknown ID leaves the selection empty for the
    // default skins to fill at the end.
    auto loadSkin = [&](std::string_view segment, void (CarSlot::*select)(CarUpgrade*)) {
        std::string key = GetPreferencesKey(segment);
        if (!prefs.HasKey(key)) return;
        std::string id = prefs.GetString(key);
        CarUpgrade* skin = garage ? garage->GetCarUpgradeByID(id) : nullptr;
        if (!skin) {
            Platform::Log::Warning(PreferencesKey + " wears an unknown skin \"" + id + "\". Using the default one.");
            return;
        }
        (this->*select)(skin);
    };
    loadSkin(BodySkinSegment, &CarSlot::SetSelectedBodySkin);
    loadSkin(WheelsSkinSegment, &CarSlot::SetSelectedWheelsSkin);
    // A skin missing from the record is the car's default one, owned free as a new slot owns it.
    if (!selectedBodySkin || !selectedWheelsSkin) ApplyDefaultSkins(true);
}

std::string CarSlot::ToString() const {
    return Platform::Format("[CarSlot] Car: {0}, upgrades: {1}, selected skin: {2}",
                            car ? car->Owner().Name : std::string("null"), static_cast<int>(upgrades.size()),
                            selectedBodySkin ? selectedBodySkin->Name : std::string("null"));
}

}  // namespace Velmora::Management
