/*
 * Keeps purchases in the preferences and works out when an installation ends. A record starts out
 * dated now; Load then replaces the date and flags with stored ones, and each new date recomputes
 * both the wall-clock end and the real-time target. Changes to the flags are saved at once,
 * whereas SetPurchaseDate changes memory only until Save. All stored keys grow from one main key,
 * whose presence marks the purchase as existing. The owner history holds the records by product
 * and can undo them together.
 */
#include "game/shop/PurchaseInformation.h"

#include <charconv>
#include <cstdio>

#include "game/shop/ShopManager.h"
#include "game/shop/Storage.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace Velmora::Shop {

namespace {

double RealTimeNow() {
    Platform::Application* app = Platform::Application::Current();
    return app ? app->GetWorld().Time.RealTime() : 0.0;
}

/// Reads exactly `digits` decimal digits at `at`, advancing it.
bool ReadNumber(std::string_view text, std::size_t& at, int digits, int& value) {
    // Checked first because from_chars would otherwise be given a range past the end of the text.
    if (at + static_cast<std::size_t>(digits) > text.size()) return false;
    const char* first = text.data() + at;
    const char* last = first + digits;
    auto [ptr, error] = std::from_chars(first, last, value);
    // Stopping early counts as failure: "20a4" read as four digits ends at the "a". The position
    // moves only on success.
    if (error != std::errc() || ptr != last) return false;
    at += static_cast<std::size_t>(digits);
    return true;
}

// Leaves the position alone on a mismatch, which lets ParseDate try "Z" and then look for a sign
// at the same place.
bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

// The ID is copied so that messages can still name the product if the reference goes empty. The
// key is built from the member OwnerID, since the parameter has been moved from by then.
PurchaseInformation::PurchaseInformation(ShopProduct& product, std::string ownerID)
    : Product(&product), OwnerID(std::move(ownerID)), productID(product.ID) {
    mainKey = ShopManager::GetPreferencesPurchaseInfoKey(product, OwnerID);
    purchaseDate = Now();
    UpdateTimeAvailable();
}

std::unique_ptr<PurchaseInformation> PurchaseInformation::LoadFromPreferences(ShopProduct& product,
                                                                              std::string ownerID) {
    auto record = std::make_unique<PurchaseInformation>(product, std::move(ownerID));
    record->Load();
    return record;
}

const std::string& PurchaseInformation::ProductID() const { return productID; }

std::string PurchaseInformation::GetPreferencesKey(std::string_view segment) const {
    std::string key = mainKey;
    key += '_';
    key += segment;
    return key;
}

// Flags that were never stored read as 0, and only the value 1 counts as set.
void PurchaseInformation::Load() {
    LoadPurchaseDate();
    const Platform::Preferences& prefs = Prefs();
    paywallAverted = ReadStoredInt(prefs, GetPreferencesKey(PaywallAvertedSegment), 0) == 1;
    paywallExpired = ReadStoredInt(prefs, GetPreferencesKey(PaywallExpiredSegment), 0) == 1;
}

void PurchaseInformation::Save() {
    // An undone record writes nothing, or it would bring the purchase back.
    if (undone) return;
    Platform::Preferences& prefs = Prefs();
    prefs.SetInt(GetPreferencesKey(PaywallAvertedSegment), paywallAverted ? 1 : 0);
    prefs.SetInt(GetPreferencesKey(PaywallExpiredSegment), paywallExpired ? 1 : 0);
    SavePurchaseDate();
}

void PurchaseInformation::SetPaywallAverted(bool averted) {
    paywallAverted = averted;
    Save();
}

// The flag is stored before the event is raised, so listeners find the record already expired in
// memory and in the preferences.
void PurchaseInformation::SetPaywallExpired(bool expired) {
    if (!expired || undone) return;
    paywallExpired = true;
    Save();
    OnPaywallExpired.Raise(this);
    Platform::Log::Info("Paywall expired for " + (Product ? Product->Name : productID));
}

bool PurchaseInformation::HasPaywall() const { return Product && Product->HasPaywall; }

std::chrono::seconds PurchaseInformation::GetTimeTillAvailable() const { return timeAvailable - Now(); }

std::chrono::seconds PurchaseInformation::GetTimeSincePurchase() const {
    return purchaseDate ? Now() - *purchaseDate : std::chrono::seconds(0);
}

// A product without a paywall, or either flag, settles the answer before the clock is consulted.
bool PurchaseInformation::IsAvailable() const {
    if (!HasPaywall() || paywallAverted || paywallExpired) return true;
    return GetTimeTillAvailable() <= std::chrono::seconds(0);
}

void PurchaseInformation::UpdatePaywallTimer() {
    if (paywallAverted || paywallExpired || undone) return;
    if (RealTimeNow() > targetPaywallTime) SetPaywallExpired(true);
}

// Clearing the date leaves the computed end and target as they were, because UpdateTimeAvailable
// returns without a date.
void PurchaseInformation::SetPurchaseDate(std::optional<TimePoint> date) {
    purchaseDate = date;
    UpdateTimeAvailable();
}

void PurchaseInformation::UpdateTimeAvailable() {
    if (!purchaseDate) return;
    std::chrono::seconds duration =
        Product ? Product->PaywallSettings.InstallationDuration.ToTimeSpan() : std::chrono::seconds(0);
    timeAvailable = *purchaseDate + duration;
    // Carries the remaining wall-clock time over to the real-time clock. With a 300 second
    // installation bought 120 seconds ago, 180 remain; at real time 50 the target is 230. If the
    // end has passed, the remainder is negative and the target already lies behind, so the next
    // timer update expires the record.
    targetPaywallTime = RealTimeNow() + static_cast<double>(GetTimeTillAvailable().count());
}

void PurchaseInformation::LoadPurchaseDate() {
    const Platform::Preferences& prefs = Prefs();
    // Without the main key the date set by the constructor stays in place.
    if (!prefs.HasKey(mainKey)) {
        Platform::Log::Warning(
            "PurchaseInformation tried to load but no purchase info could be found for product with ID \"" + productID +
            "\".");
        return;
    }
    // Cleared before reading, so a missing or unreadable stored date leaves no date instead of the
    // constructor's.
    purchaseDate.reset();
    std::string dateKey = GetPreferencesKey(PurchaseDateSegment);
    if (!prefs.HasKey(dateKey)) return;
    if (std::optional<TimePoint> date = ParseDate(prefs.GetString(dateKey))) {
        purchaseDate = date;
        UpdateTimeAvailable();
    } else {
        Platform::Log::Warning("Unable to read purchase date for product with ID \"" + productID + "\".");
    }
}

void PurchaseInformation::SavePurchaseDate() {
    Platform::Preferences& prefs = Prefs();
    // This is the marker LoadPurchaseDate looks for; it is written even when there is no date to
    // store.
    prefs.SetInt(mainKey, 1);
    if (purchaseDate) {
        prefs.SetString(GetPreferencesKey(PurchaseDateSegment), FormatDate(*purchaseDate));
    } else {
        Platform::Log::Warning("Unable to save purchase date for product with ID \"" + productID +
                               "\" because it has not been set.");
    }
}

void PurchaseInformation::UndoPurchase() {
    Platform::Preferences& prefs = Prefs();
    prefs.DeleteKey(mainKey);
    prefs.DeleteKey(GetPreferencesKey(PaywallAvertedSegment));
    prefs.DeleteKey(GetPreferencesKey(PaywallExpiredSegment));
    prefs.DeleteKey(GetPreferencesKey(PurchaseDateSegment));
    // From now on Save and the timer return early, so a holder of this record cannot write the
    // deleted keys again.
    undone = true;
}

std::string PurchaseInformation::FormatDate(TimePoint date) {
    // Rounding down, not towards zero, keeps the time of day non-negative for dates before 1970 as
    // well.
    auto days = std::chrono::floor<std::chrono::days>(date);
    std::chrono::year_month_day ymd{days};
    std::chrono::hh_mm_ss<std::chrono::seconds> time{date - days};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<PurchaseInformation::TimePoint> PurchaseInformation::ParseDate(std::string_view text) {
    std::size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, at, 4, year) || !Expect(text, at, '-') || !ReadNumber(text, at, 2, month) ||
        !Expect(text, at, '-') || !ReadNumber(text, at, 2, day) || !Expect(text, at, 'T') ||
        !ReadNumber(text, at, 2, hour) || !Expect(text, at, ':') || !ReadNumber(text, at, 2, minute) ||
        !Expect(text, at, ':') || !ReadNumber(text, at, 2, second)) {
        return std::nullopt;
    }
    std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                    std::chrono::day(static_cast<unsigned>(day))};
    // The calendar check refuses days that do not exist, such as 2023-02-29; a leap second of 60
    // is refused too.
    if (!ymd.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    int offsetMinutes = 0;
    // Nothing to do for "Z": the offset stays 0.
    if (Expect(text, at, 'Z')) {
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int sign = text[at] == '-' ? -1 : 1;
        ++at;
        int offsetHours = 0, offsetMins = 0;
        if (!ReadNumber(text, at, 2, offsetHours) || !Expect(text, at, ':') || !ReadNumber(text, at, 2, offsetMins) ||
            offsetHours > 23 || offsetMins > 59) {
            return std::nullopt;
        }
        // The sign covers hours and minutes together: "-05:30" gives -(5 * 60 + 30) = -330.
        offsetMinutes = sign * (offsetHours * 60 + offsetMins);
    } else {
        return std::nullopt;
    }
    // Text left over after the zone makes the whole date invalid.
    if (at != text.size()) return std::nullopt;
    TimePoint local = std::chrono::sys_days(ymd) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                      std::chrono::seconds(second);
    // The offset is subtracted to reach UTC: 12:00 at "+02:00" is 120 minutes ahead and becomes
    // 10:00.
    return local - std::chrono::minutes(offsetMinutes);
}

// Prefers the world's clock and falls back to the system clock when no application runs.
PurchaseInformation::TimePoint PurchaseInformation::Now() {
    Platform::Application* app = Platform::Application::Current();
    Clock::time_point now = app ? app->GetWorld().Time.Now() : Clock::now();
    return std::chrono::floor<std::chrono::seconds>(now);
}

// ---- Owner history -------------------------------------------------------------------------------------------------

void OwnerPurchaseHistory::SavePurchaseInformation(std::shared_ptr<PurchaseInformation> record) {
    // The product is the map key, so a record without one cannot be kept.
    if (!record || !record->Product) return;
    // std::move is only a cast here; the pointer is emptied inside the assignment, after the
    // product has been read as the key.
    history[record->Product] = std::move(record);
}

PurchaseInformation* OwnerPurchaseHistory::GetPurchaseInformation(const ShopProduct& product) const {
    // The key type holds a non-const product, hence the cast; the product is only compared, not
    // changed.
    auto found = history.find(Platform::Ref<ShopProduct>(const_cast<ShopProduct*>(&product)));
    return found == history.end() ? nullptr : found->second.get();
}

bool OwnerPurchaseHistory::HasPurchaseInformation(const ShopProduct& product) const {
    return GetPurchaseInformation(product) != nullptr;
}

// Each record is undone before the map lets go of it, so anyone still sharing one sees it marked
// as undone.
void OwnerPurchaseHistory::UndoPurchases() {
    for (auto& [product, record] : history) record->UndoPurchase();
    history.clear();
}

}  // namespace Velmora::Shop
