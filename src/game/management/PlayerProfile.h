#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/management/TouchInputMode.h"
#include "game/management/XPConfiguration.h"
#include "game/shop/Currency.h"
#include "platform/base/Event.h"
#include "platform/scene/PerRun.h"

namespace Velmora::Management {

/// The player's progress in memory: XP and the level it reaches, coins, diamonds, the touch control mode and the
/// steering sensitivity, each with a change event. Coins, XP and the touch mode are kept under "PROFILE_" keys;
/// diamonds live only in the stored key "qk.vc.amount", read and written on every access. The profile manager owns
/// the one profile; everything else reaches it through Instance().
///
/// Money never wraps: every addition saturates at the largest int. A profile whose load did not finish is never
/// saved, so a half-read profile cannot overwrite the one on disk.
class PlayerProfile {
public:
    static constexpr std::string_view KeyPrefix = "PROFILE_";
    static constexpr std::string_view XPKey = "XP";
    static constexpr std::string_view DollarsKey = "DOLLARS";
    static constexpr std::string_view TouchInputModeKey = "TOUCHINPUTMODE";
    static constexpr std::string_view VCKey = "qk.vc.amount";
    static constexpr float DefaultSteerSensitivity = 10.0f;

    /// A profile on the given curve; without one, on the profile manager's (or a single level).
    explicit PlayerProfile(const Management::XPConfiguration* configuration = nullptr) : configuration(configuration) {}

    using XPChangedHandler = Platform::Event<int>;
    using LeveledUpHandler = Platform::Event<int, int>;
    using CurrencyChangeHandler = Platform::Event<int>;
    using TouchInputModeEventHandler = Platform::Event<Management::TouchInputMode>;
    using SteerSensitivityDelegate = Platform::Event<float>;

    XPChangedHandler OnXpChanged;            ///< new XP
    LeveledUpHandler OnLeveledUp;            ///< old level, new level; once per gain
    CurrencyChangeHandler OnVCChanged;       ///< new diamonds
    CurrencyChangeHandler OnDollarsChanged;  ///< new coins
    TouchInputModeEventHandler OnTouchInputModeChanged;
    SteerSensitivityDelegate OnSteerSensitivityChanged;

    /// Where the touch mode of a profile without one comes from: the game's input manager sets it. Unset, the
    /// default is ArrowPedals.
    static inline Platform::PerRun<std::function<Management::TouchInputMode()>> DefaultTouchInputMode;

    /// The profile of the profile manager, or null without one.
    static PlayerProfile* Instance();
    /// The profile manager's curve, or null without a manager.
    static const Management::XPConfiguration* XPConfiguration();

    int XP() const { return xp; }
    void SetXp(int value);
    int Level() const { return level; }
    /// Raises the level (never lowers it) by raising the XP to that level's threshold.
    void SetLevel(int value);
    int Dollars() const { return dollars; }
    /// Clamped to 0..2147483647, written at once, not flushed.
    void SetDollars(int value);
    /// Adds coins, saturating; a negative amount takes them away.
    void AddDollars(int amount);
    int GetVCAmount() const;
    /// Written at once, not flushed, not clamped.
    void SetVCAmount(int amount);
    /// Adds diamonds, saturating at the largest int.
    void AddVCAmount(int amount);
    Management::TouchInputMode TouchInputMode() const { return touchInputMode; }
    void SetInputTouchMode(Management::TouchInputMode mode);
    float SteerSensitivity() const { return steerSensitivity; }
    void SetSteerSensitivity(float value);

    /// False for a currency type that names none.
    bool CanAfford(int price, Shop::CurrencyType type) const;
    /// Takes the amount, without a check and without saving.
    void DeductCurrency(int amount, Shop::CurrencyType type);
    /// The way from this level's threshold to the next, 0..1; 1 at the top level.
    float GetLevelProgress() const;

    /// Reads the profile; called once by the profile manager.
    void Load();
    void LoadInputTouchMode();
    /// True once Load ran to its end.
    bool IsLoaded() const { return isLoaded; }
    /// Writes XP, coins and the touch mode, then flushes everything that waits in the stored preferences (the
    /// garage, the boosts and the purchase records never flush themselves). Refused, with an error, before Load
    /// has finished. False when nothing reached the disk.
    bool Save();
    void Save(std::string_view keySuffix, int value);
    int Load(std::string_view keySuffix) const;
    static std::string GetPreferencesKey(std::string_view keySuffix);

    /// Drops every handler of the XP, level and money events.
    void ResetEvents();
    /// Tells the diamond listeners again, changing nothing.
    void TriggerZephrinVCChanged();

private:
    const Management::XPConfiguration& Curve() const;
    /// Stored keys are written only by a profile that is loading or has loaded.
    bool MayWrite() const { return isLoaded || isLoading; }

    const Management::XPConfiguration* configuration = nullptr;
    int level = -1;
    int xp = -1;
    int dollars = 0;  ///< 0..2147483647 once set
    Management::TouchInputMode touchInputMode = Management::TouchInputMode::ArrowPedals;
    float steerSensitivity = DefaultSteerSensitivity;
    bool isLoaded = false;
    bool isLoading = false;
};

}  // namespace Velmora::Management
