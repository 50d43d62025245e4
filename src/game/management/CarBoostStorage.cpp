/*
 * Keeps a row of boost slots in memory and copies it to and from the stored preferences on
 * request. A count of filled slots runs beside the row; the methods that fill or empty slots
 * adjust both and then raise the changed event. Boosts are stored by ID and found again through
 * the garage, so its boosts must be registered before loading.
 */
#include "game/management/CarBoostStorage.h"

#include <algorithm>

#include "game/management/GarageManager.h"
#include "game/shop/Storage.h"
#include "platform/base/Log.h"

namespace Velmora::Management {

namespace {

constexpr int FallbackMaxSlots = 3;

}  // namespace

// The row gets its length here and again in Clear; a MaxSlots that changes in between does not
// resize it.
CarBoostStorage::CarBoostStorage(std::string key) : PreferencesKey(std::move(key)) {
    boosts.assign(static_cast<std::size_t>(MaxSlots()), {});
}

// A negative setting counts as 0, because converted to an unsigned size it would ask for a huge
// row.
int CarBoostStorage::MaxSlots() const {
    GarageManager* garage = GarageManager::Instance();
    return std::max(0, garage ? garage->MaxBoostSlots : FallbackMaxSlots);
}

Gameplay::CarBoost* CarBoostStorage::GetBoost(int index) const {
    if (index < 0 || index >= static_cast<int>(boosts.size())) return nullptr;
    return boosts[static_cast<std::size_t>(index)].Get();
}

bool CarBoostStorage::ContainsBoost(const Gameplay::CarBoost& boost) const {
    return std::any_of(boosts.begin(), boosts.end(), [&](const auto& slot) { return slot.Get() == &boost; });
}

// With slots [A, empty, B] a new boost lands in slot 1 and the count goes from 2 to 3.
void CarBoostStorage::AddBoost(Gameplay::CarBoost& boost) {
    if (boostCount >= MaxSlots()) return;
    for (auto& slot : boosts) {
        if (slot) continue;
        slot = &boost;
        ++boostCount;
        FireChangedEvent();
        return;
    }
}

void CarBoostStorage::EnsureHasBoost(Gameplay::CarBoost& boost) {
    if (!ContainsBoost(boost)) AddBoost(boost);
}

// Empties the first slot holding this very object; with [A, A] one A remains.
bool CarBoostStorage::DeleteBoost(const Gameplay::CarBoost& boost) {
    for (auto& slot : boosts) {
        if (slot.Get() != &boost) continue;
        slot.Reset();
        --boostCount;
        FireChangedEvent();
        return true;
    }
    return false;
}

void CarBoostStorage::DeleteBoost(int index) {
    // An empty slot stays empty and the count stays the number of filled slots.
    if (!GetBoost(index)) return;
    boosts[static_cast<std::size_t>(index)].Reset();
    --boostCount;
    FireChangedEvent();
}

void CarBoostStorage::Clear() {
    boosts.assign(static_cast<std::size_t>(MaxSlots()), {});
    boostCount = 0;
    FireChangedEvent();
}

std::string CarBoostStorage::GetSlotKey(int index) const {
    return PreferencesKey + "_" + std::string(BoostSegment) + std::to_string(index);
}

void CarBoostStorage::SaveToPreferences() const {
    Platform::Preferences& prefs = Shop::Prefs();
    prefs.SetInt(PreferencesKey, 1);
    for (int i = 0; i < static_cast<int>(boosts.size()); ++i) {
        if (const Gameplay::CarBoost* boost = boosts[static_cast<std::size_t>(i)].Get()) {
            prefs.SetString(GetSlotKey(i), boost->ID);
        } else {
            // A key left behind would bring a removed boost back on the next load.
            prefs.DeleteKey(GetSlotKey(i));
        }
    }
}

void CarBoostStorage::LoadFromPreferences() {
    const Platform::Preferences& prefs = Shop::Prefs();
    if (!prefs.HasKey(PreferencesKey)) return;
    // Listeners hear of a load twice: here with an empty row, and at the end with the restored
    // one.
    Clear();
    GarageManager* garage = GarageManager::Instance();
    for (int i = 0; i < static_cast<int>(boosts.size()); ++i) {
        std::string key = GetSlotKey(i);
        if (!prefs.HasKey(key)) continue;
        std::string id = prefs.GetString(key);
        Gameplay::CarBoost* boost = garage ? garage->GetCarBoostByID(id) : nullptr;
        if (!boost) {
            Platform::Log::Warning("Stored boost \"" + id + "\" in slot " + std::to_string(i) +
                                   " is not on offer. Leaving the slot empty.");
            // Later boosts keep their own slot numbers, since nothing moves up.
            continue;
        }
        boosts[static_cast<std::size_t>(i)] = boost;
        ++boostCount;
    }
    FireChangedEvent();
}

}  // namespace Velmora::Management
