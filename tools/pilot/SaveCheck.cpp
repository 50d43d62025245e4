/*
 * Judges a save by its stored keys alone, without the game's objects. SaveState flattens the
 * preferences into one JSON object, and small readers regroup its flat keys into sets of upgrades,
 * cars, purchase records and boosts. SaveFaults compares those sets within one state,
 * TransitionFaults between an earlier and a later one; both return readable sentences, and an
 * empty list means no fault was found. The journal functions keep such objects on disk, one to a
 * line, in the order they were added.
 */
#include "pilot/SaveCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <variant>

#include "engine/gameplay/Missions.h"
#include "game/gameplay/DerbyMission.h"
#include "game/management/CarSlot.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfile.h"
#include "game/shop/ShopManager.h"
#include "platform/storage/Preferences.h"

namespace Velmora::Pilot {
namespace {

using nlohmann::json;

const std::string kSlotPrefix(Management::GarageManager::SlotKeyPrefix);
const std::string kRecordPrefix(Shop::ShopManager::PurchaseInfoKeyPrefix);
const std::string kBoostPrefix = std::string(Management::GarageManager::BoostStorageKey) + "_BOOST_";
// This segment and the next are looked for anywhere in a key, while the prefixes above must start
// it.
const std::string kCompletions(TessaroEngine::Gameplay::Mission::CompletionCountSegment);
const std::string kBestPlace(Gameplay::DerbyMission::BestPositionSegment);
constexpr const char* kCoins = "PROFILE_DOLLARS";
constexpr const char* kXp = "PROFILE_XP";
constexpr const char* kAverted = "_PAYWALLAVERTED";

long long Int(const json& state, const std::string& key, long long otherwise = 0) {
    // A missing key and a value that is not an integer both give `otherwise`. With the default of
    // 0, a counter that vanished from a later state therefore reads as a drop.
    auto it = state.find(key);
    return it != state.end() && it->is_number_integer() ? it->get<long long>() : otherwise;
}

long long Diamonds(const json& state) { return Int(state, std::string(Management::PlayerProfile::VCKey)); }

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// The upgrades each slot owns, by slot number as stored.
std::map<std::string, std::set<std::string>> Upgrades(const json& state) {
    // The count key leads to the entries: a count of 3 for slot 2 reads the slot's _UPGRADE_0 to
    // _UPGRADE_2. Entries past the count are ignored, gaps are skipped, and the set merges
    // duplicates.
    std::map<std::string, std::set<std::string>> owned;
    const std::string count = "_UPGRADECOUNT";
    for (const auto& [key, value] : state.items()) {
        if (!key.starts_with(kSlotPrefix) || !EndsWith(key, count) || !value.is_number_integer()) continue;
        std::string slot = key.substr(kSlotPrefix.size(), key.size() - kSlotPrefix.size() - count.size());
        std::set<std::string>& upgrades = owned[slot];
        for (long long i = 0; i < value.get<long long>(); ++i) {
            auto entry = state.find(kSlotPrefix + slot + "_UPGRADE_" + std::to_string(i));
            if (entry != state.end() && entry->is_string()) upgrades.insert(entry->get<std::string>());
        }
    }
    return owned;
}

/// Slot numbers whose car is owned.
std::set<std::string> CarsOwned(const json& state) {
    std::set<std::string> cars;
    const std::string unlocked = "_UNLOCKED";
    for (const auto& [key, value] : state.items()) {
        // The slot number is what remains between prefix and ending. A stored 0 means the car is
        // not owned.
        if (key.starts_with(kSlotPrefix) && EndsWith(key, unlocked) && value == 1)
            cars.insert(key.substr(kSlotPrefix.size(), key.size() - kSlotPrefix.size() - unlocked.size()));
    }
    return cars;
}

/// The purchase records, as "owner:product": the main keys, which the averted flag always accompanies.
std::set<std::string> Records(const json& state) {
    std::set<std::string> records;
    for (const auto& [key, value] : state.items()) {
        // The companion flag only has to exist, whatever its value. The flag's own key has no such
        // companion, which keeps it from being taken for a record.
        if (key.starts_with(kRecordPrefix) && value == 1 && state.contains(key + kAverted))
            records.insert(key.substr(kRecordPrefix.size()));
    }
    return records;
}

std::map<std::string, std::string> Boosts(const json& state) {
    std::map<std::string, std::string> boosts;
    for (const auto& [key, value] : state.items()) {
        // The whole key is kept, so that the same boost can be matched between two states.
        if (key.starts_with(kBoostPrefix) && value.is_string()) boosts.emplace(key, value.get<std::string>());
    }
    return boosts;
}

// Relies on the sorted order of std::set. An empty `part` is included in everything, so a state
// that owned nothing can lose nothing.
template <class T>
bool Includes(const std::set<T>& whole, const std::set<T>& part) {
    return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

}  // namespace

json SaveState(const Platform::Preferences& preferences) {
    json state = json::object();
    for (const auto& [key, value] : preferences.Snapshot()) {
        // A preference is either a 64-bit integer or a string; std::get would throw on any third
        // kind, so a new one needs its own branch here.
        if (const auto* number = std::get_if<std::int64_t>(&value))
            state[key] = *number;
        else
            state[key] = std::get<std::string>(value);
    }
    return state;
}

std::vector<std::string> SaveFaults(const json& state) {
    std::vector<std::string> faults;
    auto upgrades = Upgrades(state);
    const std::string owner(Management::CarSlot::ShopIDPrefix);
    for (const std::string& record : Records(state)) {
        auto colon = record.find(':');
        // Records of other owners are not tied to a garage slot and are passed over.
        if (!record.starts_with(owner) || colon == std::string::npos) continue;
        // With the owner prefix removed, "2:X" gives slot "2" and product "X".
        std::string slot = record.substr(owner.size(), colon - owner.size());
        std::string product = record.substr(colon + 1);
        // Indexing gives a slot without upgrades an empty set, so its records are reported too.
        // The check runs one way: an upgrade without a record is no fault.
        if (!upgrades[slot].contains(product))
            faults.push_back("the purchase of " + product + " for slot " + slot + " is kept, but not the upgrade");
    }
    return faults;
}

std::vector<std::string> TransitionFaults(const json& before, const json& after, const std::vector<int>& fees) {
    std::vector<std::string> faults;
    if (Int(after, kXp) < Int(before, kXp)) faults.push_back("experience went down");
    for (const auto& [key, value] : before.items()) {
        if (!value.is_number_integer()) continue;
        if (key.find(kCompletions) != std::string::npos && Int(after, key) < value.get<long long>())
            faults.push_back("a finished match was lost: " + key);
        // A stored place below 1 is no place; a real one may follow it.
        long long was = value.get<long long>(), now = Int(after, key);
        // Lower places are better: from 3, a later 2 or 3 passes, while 4, 0 or a missing key is
        // reported.
        if (key.find(kBestPlace) != std::string::npos && was >= 1 && (now < 1 || now > was))
            faults.push_back("a best place was lost: " + key);
    }
    auto upgradesBefore = Upgrades(before), upgradesAfter = Upgrades(after);
    bool newUpgrade = false;
    // A slot that vanished altogether gets an empty set here, so its upgrades count as lost.
    for (const auto& [slot, owned] : upgradesBefore)
        if (!Includes(upgradesAfter[slot], owned)) faults.push_back("an upgrade of slot " + slot + " was lost");
    for (const auto& [slot, owned] : upgradesAfter)
        newUpgrade = newUpgrade || owned.size() > upgradesBefore[slot].size();
    auto carsBefore = CarsOwned(before), carsAfter = CarsOwned(after);
    if (!Includes(carsAfter, carsBefore)) faults.push_back("a car that was owned is not");
    auto recordsBefore = Records(before), recordsAfter = Records(after);
    if (!Includes(recordsAfter, recordsBefore)) faults.push_back("a purchase record was lost");

    bool skipped = false;
    // A flag that turns from 0 or missing to 1 is something the player paid for, though it adds no
    // upgrade.
    for (const auto& [key, value] : after.items())
        skipped = skipped || (EndsWith(key, kAverted) && value == 1 && Int(before, key) == 0);
    auto boostsBefore = Boosts(before);
    bool newBoost = false;
    // Walks the later state, so a boost that was used up does not count as goods, while a changed
    // one does.
    for (const auto& [key, boost] : Boosts(after)) newBoost = newBoost || boostsBefore[key] != boost;
    bool goods = newUpgrade || carsAfter.size() > carsBefore.size() || recordsAfter.size() > recordsBefore.size() ||
                 newBoost || skipped;
    // Positive means spent: 500 coins before and 350 after give 150. A balance that grew gives a
    // negative number.
    long long coinsSpent = Int(before, kCoins) - Int(after, kCoins);
    long long diamondsSpent = Diamonds(before) - Diamonds(after);
    // Goods of any kind account for the charge; prices are not compared. Without a drop in either
    // currency there is nothing to explain.
    if (goods || (coinsSpent <= 0 && diamondsSpent <= 0)) return faults;
    // A fee must match exactly and cost no diamonds. With fees of 100 and 250, a drop of 250
    // passes and one of 300 is reported.
    bool fee = diamondsSpent <= 0 && std::find(fees.begin(), fees.end(), coinsSpent) != fees.end();
    if (!fee) {
        faults.push_back("a charge without goods: " + std::to_string(coinsSpent) + " coins and " +
                         std::to_string(diamondsSpent) + " diamonds");
    }
    return faults;
}

bool AppendToJournal(const std::string& path, const json& line) {
    // Dumped without indentation, the object stays on one line, since line breaks inside strings
    // are escaped.
    std::string text = line.dump() + "\n";
    // Reading is needed for the look at the last byte below; O_APPEND puts the write at the end
    // whatever the file position.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A line that a kill cut short is ended first, so that it spoils no other.
    char last = '\n';
    // In an empty file `last` keeps its initial line break, so nothing is put in front.
    if (off_t size = ::lseek(fd, 0, SEEK_END); size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n')
        text.insert(text.begin(), '\n');
    // A short write counts as failure, and success is reported only once fsync has put the line on
    // the disk.
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    return written;
}

std::vector<json> ReadJournal(const std::string& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        // With exceptions turned off, a broken line parses to a discarded value instead of
        // throwing. A file that cannot be opened yields no lines, the same as an empty journal.
        json line = json::parse(text, nullptr, false);
        if (!line.is_discarded() && line.is_object()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace Velmora::Pilot
