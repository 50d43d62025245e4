#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/CarBoost.h"
#include "platform/base/Event.h"

namespace Velmora::Management {

/// The boosts the player bought and has not used yet: a fixed row of slots (the garage's MaxBoostSlots). Nothing
/// here saves by itself; callers save when they want a change kept, and the next profile save flushes it.
class CarBoostStorage {
public:
    static constexpr std::string_view BoostSegment = "BOOST_";

    explicit CarBoostStorage(std::string key);

    std::string PreferencesKey;
    std::string ShopID = "BOOSTSLOT";
    /// Raised after every change, with the storage.
    using CollectionChangedEventHandler = Platform::Event<CarBoostStorage*>;
    CollectionChangedEventHandler OnCollectionChanged;

    const std::vector<Platform::Ref<Gameplay::CarBoost>>& Boosts() const { return boosts; }
    int BoostCount() const { return boostCount; }
    /// The garage's MaxBoostSlots, read on every call (3 without a garage).
    int MaxSlots() const;
    bool IsFull() const { return boostCount >= MaxSlots(); }

    /// Null for an empty slot or an index outside the row.
    Gameplay::CarBoost* GetBoost(int index) const;
    bool ContainsBoost(const Gameplay::CarBoost& boost) const;
    /// Into the lowest empty slot; nothing when full. The same boost may go in twice.
    void AddBoost(Gameplay::CarBoost& boost);
    void EnsureHasBoost(Gameplay::CarBoost& boost);
    bool DeleteBoost(const Gameplay::CarBoost& boost);
    /// Empties the slot; an empty slot or an index outside the row changes nothing.
    void DeleteBoost(int index);
    void Clear();
    void FireChangedEvent() { OnCollectionChanged.Raise(this); }

    void SaveToPreferences() const;
    void LoadFromPreferences();
    std::string GetSlotKey(int index) const;

private:
    std::vector<Platform::Ref<Gameplay::CarBoost>> boosts;
    int boostCount = 0;
};

}  // namespace Velmora::Management
