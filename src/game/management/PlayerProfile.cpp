/*
 * Keeps the player's XP, level, coins and control settings in memory and the diamonds in the
 * stored preferences, and reports changes through events. Load fills the profile through the same
 * setters that play uses, so their limits and events apply to stored values too. The level itself
 * is not stored: SetXp derives it from the XP curve, which Curve() takes from the constructor, the
 * manager or a one-level fallback, in that order. The money setters write to the shared
 * preferences at once, and the Save without arguments flushes them.
 */
#include "game/management/PlayerProfile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <string>

#include "game/management/PlayerProfileManager.h"
#include "game/shop/Storage.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Velmora::Management {

using Shop::Prefs;

namespace {

/// The curve of a profile without a manager: one level, 1, at 0 XP.
const Management::XPConfiguration& SingleLevel() {
    // Built on first use and kept until the program ends, so Curve() can hand out a reference to
    // it.
    static const Management::XPConfiguration single = [] {
        Management::XPConfiguration curve;
        curve.XPCurve.AddKey({1.0f, 0.0f, 0.0f, 0.0f});
        curve.Initialize();
        return curve;
    }();
    return single;
}

// Accepts a mode's name in any letter case or its number as text, so "ArrowPedals" and "1" give
// the same mode. Other text gives nullopt, which leaves the choice to the caller.
std::optional<TouchInputMode> ParseTouchInputMode(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "arrowpedals" || text == "1") return TouchInputMode::ArrowPedals;
    if (text == "accelerometersliders" || text == "0") return TouchInputMode::AccelerometerSliders;
    return std::nullopt;
}

std::string_view TouchInputModeName(TouchInputMode mode) {
    return mode == TouchInputMode::AccelerometerSliders ? "AccelerometerSliders" : "ArrowPedals";
}

}  // namespace

PlayerProfile* PlayerProfile::Instance() {
    PlayerProfileManager* manager = PlayerProfileManager::Instance();
    return manager ? manager->PlayerProfile() : nullptr;
}

const Management::XPConfiguration* PlayerProfile::XPConfiguration() {
    PlayerProfileManager* manager = PlayerProfileManager::Instance();
    return manager ? &manager->XPConfiguration : nullptr;
}

const Management::XPConfiguration& PlayerProfile::Curve() const {
    if (configuration) return *configuration;
    if (const Management::XPConfiguration* shared = XPConfiguration()) return *shared;
    return SingleLevel();
}

// XP only rises: a value below the current one is replaced by it and ends at the equality test.
// Both fields start at -1, so a first value of 0 still counts as a change. Once the top level is
// reached, further calls do nothing.
void PlayerProfile::SetXp(int value) {
    const Management::XPConfiguration& curve = Curve();
    if (level >= curve.MaxLevel()) return;
    int gained = std::clamp(std::max(xp, value), 0, std::max(0, curve.MaxLevelXP()));
    if (gained == xp) return;
    if (gained >= curve.GetXP(level + 1)) {
        // Climbs as many levels as the XP covers, with one event for all of them. With thresholds
        // 300, 600 and 1000 for levels 3 to 5, going from level 2 to 650 XP raises (2, 4). The
        // event goes out before xp is assigned, so a handler sees the new level but still the old
        // XP.
        int oldLevel = level;
        while (level < curve.MaxLevel() && curve.GetXP(level + 1) <= gained) ++level;
        OnLeveledUp.Raise(oldLevel, level);
    }
    xp = gained;
    OnXpChanged.Raise(xp);
}

void PlayerProfile::SetLevel(int value) {
    if (value <= level) return;
    const Management::XPConfiguration& curve = Curve();
    // Goes through SetXp so that level and XP cannot drift apart. A value above the top level is
    // cut to it, which also keeps the curve lookup in range.
    SetXp(curve.GetXP(std::clamp(value, 0, curve.MaxLevel())));
}

void PlayerProfile::SetDollars(int value) {
    dollars = std::max(value, 0);
    if (MayWrite()) Prefs().SetInt(GetPreferencesKey(DollarsKey), dollars);
    OnDollarsChanged.Raise(dollars);
}

void PlayerProfile::AddDollars(int amount) { SetDollars(Shop::SaturatingAdd(dollars, amount)); }

int PlayerProfile::GetVCAmount() const { return Shop::ReadStoredInt(Prefs(), VCKey, 0); }

void PlayerProfile::SetVCAmount(int amount) {
    if (!MayWrite()) {
        Platform::Log::Error("Player profile was not loaded; diamonds stay as stored.");
        return;
    }
    Prefs().SetInt(VCKey, amount);
    OnVCChanged.Raise(GetVCAmount());
}

void PlayerProfile::AddVCAmount(int amount) { SetVCAmount(Shop::SaturatingAdd(GetVCAmount(), amount)); }

void PlayerProfile::SetInputTouchMode(Management::TouchInputMode mode) {
    touchInputMode = mode;
    OnTouchInputModeChanged.Raise(mode);
}

void PlayerProfile::SetSteerSensitivity(float value) {
    steerSensitivity = value;
    OnSteerSensitivityChanged.Raise(value);
}

bool PlayerProfile::CanAfford(int price, Shop::CurrencyType type) const {
    switch (type) {
        case Shop::CurrencyType::VC:
            return GetVCAmount() >= price;
        case Shop::CurrencyType::Dollars:
            return dollars >= price;
    }
    return false;
}

void PlayerProfile::DeductCurrency(int amount, Shop::CurrencyType type) {
    switch (type) {
        case Shop::CurrencyType::VC:
            // Negating INT_MIN would overflow an int, so it is replaced by INT_MAX. Nothing here
            // tests the balance: taking 80 from 50 leaves -30 diamonds, while SetDollars turns the
            // same result into 0 coins.
            SetVCAmount(Shop::SaturatingAdd(GetVCAmount(), amount == INT_MIN ? INT_MAX : -amount));
            break;
        case Shop::CurrencyType::Dollars:
            SetDollars(Shop::SaturatingAdd(dollars, amount == INT_MIN ? INT_MAX : -amount));
            break;
    }
}

float PlayerProfile::GetLevelProgress() const {
    const Management::XPConfiguration& curve = Curve();
    if (level >= curve.MaxLevel()) return 1.0f;
    float from = static_cast<float>(curve.GetXP(level));
    float span = static_cast<float>(curve.GetXP(level + 1)) - from;
    // Two levels with the same threshold would otherwise divide by zero. With thresholds 100 and
    // 300, 150 XP gives 50 / 200 = 0.25.
    if (span <= 0.0f) return 1.0f;
    return (static_cast<float>(xp) - from) / span;
}

void PlayerProfile::LoadInputTouchMode() {
    const auto& source = *DefaultTouchInputMode;
    // The default is applied first, so each early exit below leaves a usable mode. Listeners hear
    // a second event when a stored mode follows.
    SetInputTouchMode(source ? source() : Management::TouchInputMode::ArrowPedals);
    Platform::Preferences& prefs = Prefs();
    std::string key = GetPreferencesKey(TouchInputModeKey);
    if (!prefs.HasKey(key)) return;
    std::string text = prefs.GetString(key);
    // An empty string makes the key be read as a number: 1 becomes "1" and parses as ArrowPedals.
    // Without a number the text is "-1", which matches no mode, so the default stays and a warning
    // is logged.
    if (text.empty()) text = std::to_string(prefs.GetInt(key, -1));
    if (std::optional<Management::TouchInputMode> mode = ParseTouchInputMode(text)) {
        SetInputTouchMode(*mode);
    } else {
        Platform::Log::Warning("Unable to load touch input mode preferences. Using default touch input mode.");
    }
}

void PlayerProfile::Load() {
    // Must come before the starting amounts are set: SetDollars and SetVCAmount write only while
    // MayWrite() holds, so a new player's diamonds would otherwise be refused.
    isLoading = true;
    LoadInputTouchMode();

    const Management::XPConfiguration& curve = Curve();
    Platform::Preferences& prefs = Prefs();
    int storedXp = Shop::ReadStoredInt(prefs, GetPreferencesKey(XPKey), 0);
    int ceiling = std::max(0, curve.MaxLevelXP());
    if (storedXp < 0 || storedXp > ceiling) {
        Platform::Log::Warning(Platform::Format("Stored XP {0} lies outside 0..{1}. Clamping.", storedXp, ceiling));
    }
    // With a ceiling of 5000, a stored 9000 loads as 5000 and a stored -20 as 0. Setting the XP
    // also raises the level from -1 to the one it reaches.
    SetXp(std::clamp(storedXp, 0, ceiling));

    std::string dollarsKey = GetPreferencesKey(DollarsKey);
    if (prefs.HasKey(dollarsKey)) {
        int stored = Shop::ReadStoredInt(prefs, dollarsKey, 0);
        if (stored < 0) Platform::Log::Warning(Platform::Format("Stored coins {0} are negative. Using 0.", stored));
        SetDollars(stored);
    } else {
        PlayerProfileManager* manager = PlayerProfileManager::Instance();
        SetDollars(manager ? manager->StartingDollars : 1000);
    }

    // Only a missing key gets the starting diamonds; a stored 0 is a spent balance and stays.
    if (!prefs.HasKey(VCKey)) {
        PlayerProfileManager* manager = PlayerProfileManager::Instance();
        SetVCAmount(manager ? manager->StartingVc : 200);
    }
    isLoading = false;
    // Set last, so an exception in any step above leaves it false and Save() refuses.
    isLoaded = true;
}

bool PlayerProfile::Save() {
    if (!isLoaded) {
        Platform::Log::Error("Player profile was never loaded. Not saving it over the stored one.");
        return false;
    }
    Platform::Preferences& prefs = Prefs();
    // Diamonds are not written here because SetVCAmount has already put them in these preferences;
    // the flush below carries them along.
    prefs.SetInt(GetPreferencesKey(XPKey), xp);
    prefs.SetInt(GetPreferencesKey(DollarsKey), dollars);
    prefs.SetString(GetPreferencesKey(TouchInputModeKey), TouchInputModeName(touchInputMode));
    // A flush that fails has said why; the profile is not reported as saved.
    bool flushed = prefs.Flush();
    if (flushed) Platform::Log::Info("Player profile saved.");
    return flushed;
}

void PlayerProfile::Save(std::string_view keySuffix, int value) { Prefs().SetInt(GetPreferencesKey(keySuffix), value); }

int PlayerProfile::Load(std::string_view keySuffix) const {
    return Shop::ReadStoredInt(Prefs(), GetPreferencesKey(keySuffix), 0);
}

std::string PlayerProfile::GetPreferencesKey(std::string_view keySuffix) {
    std::string key(KeyPrefix);
    key += keySuffix;
    return key;
}

// This also drops the level handler that PlayerProfileManager subscribes when it wakes, which pays
// the leveling rewards. The touch mode and steering events keep their handlers.
void PlayerProfile::ResetEvents() {
    OnXpChanged.Clear();
    OnLeveledUp.Clear();
    OnVCChanged.Clear();
    OnDollarsChanged.Clear();
}

void PlayerProfile::TriggerZephrinVCChanged() { OnVCChanged.Raise(GetVCAmount()); }

}  // namespace Velmora::Management
