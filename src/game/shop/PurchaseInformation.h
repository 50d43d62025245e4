#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/shop/ShopProduct.h"
#include "platform/base/Event.h"

namespace Velmora::Shop {

/// One owner's purchase of one product (the owner is a garage slot, "CARSLOT" and its number). It keeps when the
/// product was bought and, for a product with an installation time, whether that time was skipped (averted) or has
/// run out (expired). While the installation runs the product is owned but not available.
///
/// Two clocks decide: availability compares the end with the wall clock at every call, so it follows a changed
/// device clock at once; the expiry flag is set by the shop's timer on the real-time clock, re-based whenever a
/// record is made or loaded. The stored date is ISO 8601 in UTC ("2024-05-01T10:00:00Z").
class PurchaseInformation {
public:
    using Clock = std::chrono::system_clock;
    using TimePoint = std::chrono::time_point<Clock, std::chrono::seconds>;

    static constexpr std::string_view PaywallAvertedSegment = "PAYWALLAVERTED";
    static constexpr std::string_view PaywallExpiredSegment = "PAYWALLEXPIRED";
    static constexpr std::string_view PurchaseDateSegment = "PURCHASEDATE";

    /// A record dated now.
    PurchaseInformation(ShopProduct& product, std::string ownerID);
    /// A record dated now, then read from the stored preferences.
    static std::unique_ptr<PurchaseInformation> LoadFromPreferences(ShopProduct& product, std::string ownerID);

    Platform::Ref<ShopProduct> Product;
    std::string OwnerID;
    using PaywallEventHandler = Platform::Event<PurchaseInformation*>;
    PaywallEventHandler OnPaywallExpired;

    const std::string& MainKey() const { return mainKey; }
    /// The main key and "_" and the segment.
    std::string GetPreferencesKey(std::string_view segment) const;

    void Load();
    /// Writes the flags and the date; no flush.
    void Save();

    bool PaywallAverted() const { return paywallAverted; }
    void SetPaywallAverted(bool averted);
    bool PaywallExpired() const { return paywallExpired; }
    /// Expires the record (true only): saves, raises OnPaywallExpired and logs.
    void SetPaywallExpired(bool expired);

    bool HasPaywall() const;
    bool HasActivePaywall() const { return HasPaywall() && !paywallAverted && !paywallExpired; }
    /// The end of the installation less now; negative once passed.
    std::chrono::seconds GetTimeTillAvailable() const;
    std::chrono::seconds GetTimeSincePurchase() const;
    bool IsAvailable() const;
    /// Expires the record once the real time passes its target.
    void UpdatePaywallTimer();

    const std::optional<TimePoint>& PurchaseDate() const { return purchaseDate; }
    void SetPurchaseDate(std::optional<TimePoint> date);
    TimePoint TimeAvailable() const { return timeAvailable; }
    double TargetPaywallTime() const { return targetPaywallTime; }  ///< real seconds since the run began

    /// Deletes the four stored keys.
    void UndoPurchase();
    /// True once undone; an undone record never ticks again.
    bool IsUndone() const { return undone; }

    /// ISO 8601 in UTC, to the second; the form the date is stored in.
    static std::string FormatDate(TimePoint date);
    /// Reads that form back (also with a numeric offset instead of "Z"); none when the text is not a date.
    static std::optional<TimePoint> ParseDate(std::string_view text);
    /// The wall clock of the run, to the second.
    static TimePoint Now();

private:
    void UpdateTimeAvailable();
    void LoadPurchaseDate();
    void SavePurchaseDate();
    const std::string& ProductID() const;

    std::string mainKey;
    std::string productID;
    std::optional<TimePoint> purchaseDate;
    TimePoint timeAvailable{};
    double targetPaywallTime = 0.0;
    bool paywallAverted = false;
    bool paywallExpired = false;
    bool undone = false;
};

/// One owner's records, one per product.
class OwnerPurchaseHistory {
public:
    explicit OwnerPurchaseHistory(std::string ownerID) : OwnerID(std::move(ownerID)) {}

    std::string OwnerID;

    /// Keeps the record under its product, replacing an earlier one (memory only).
    void SavePurchaseInformation(std::shared_ptr<PurchaseInformation> record);
    PurchaseInformation* GetPurchaseInformation(const ShopProduct& product) const;
    bool HasPurchaseInformation(const ShopProduct& product) const;
    /// Undoes every record and forgets them.
    void UndoPurchases();
    const std::map<Platform::Ref<ShopProduct>, std::shared_ptr<PurchaseInformation>>& History() const {
        return history;
    }

private:
    std::map<Platform::Ref<ShopProduct>, std::shared_ptr<PurchaseInformation>> history;
};

}  // namespace Velmora::Shop
