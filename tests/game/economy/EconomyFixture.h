#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfile.h"
#include "game/management/PlayerProfileManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPrompts.h"
#include "platform/app/Application.h"
#include "platform/scene/World.h"
#include "platform/storage/Preferences.h"
#include "support/GameOptions.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

/// A headless game on the shipped content with a save of its own. The wall clock is pinned; every purchase
/// confirmation is answered by Answer (yes by default) and every notice is counted. Each flush of the stored
/// preferences is counted, and a copy of the file on the disk at that moment can be kept, as if the game had been
/// stopped right there.
class EconomyFixture : public testing::Test {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    EconomyFixture() {
        RegisterGameTypes();
        StartGame();
    }
    ~EconomyFixture() override { app.reset(); }

    /// A new run of the game on the same save, at the given wall-clock time.
    void StartGame() { StartGame(now); }
    void StartGame(TimePoint wallClock) {
        app.reset();
        Platform::ApplicationOptions options = GameOptions(data);
        app = std::make_unique<Platform::Application>(options);
        if (!app->Start()) throw std::runtime_error(app->Error());
        SetNow(wallClock);
        std::filesystem::path saved = app->Prefs().Folder() / "preferences.db";
        app->Prefs().OnFlushed = [this, saved] {
            ++flushes;
            if (!keepSnapshots) return;
            std::filesystem::path folder = data.Path() / ("stopped-" + std::to_string(flushes));
            std::filesystem::create_directories(folder);
            std::filesystem::copy_file(saved, folder / "preferences.db",
                                       std::filesystem::copy_options::overwrite_existing);
            snapshots.push_back(folder);
        };
        Shop::ShopPrompts& prompts = *Shop::ShopPrompts::Current;
        prompts.ShowPurchaseConfirmation = [this](Shop::CurrencyType, int price, std::function<void()> onYes) {
            confirmations.push_back(price);
            if (Answer) onYes();
        };
        prompts.ShowInsufficientCurrency = [this](Shop::CurrencyType) { ++insufficient; };
        prompts.ShowInsufficientCurrencyForFee = [this] { ++insufficientFee; };
        prompts.ShowRewardReceived = [this](Shop::CurrencyType, int amount) { rewards.push_back(amount); };
    }

    void SetNow(TimePoint wallClock) {
        now = wallClock;
        app->GetWorld().Time.SetNow(now);
    }
    /// Moves the wall clock on (as a device clock set forward, or time spent with the game closed).
    void Advance(std::chrono::seconds by) {
        SetNow(std::chrono::time_point_cast<std::chrono::seconds>(World().Time.Now()) + by);
    }
    /// Real (and game) time passing, in frames of 0.1 s.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 10.0 + 0.5), 0.1); }

    Platform::World& World() { return app->GetWorld(); }
    Platform::Preferences& Prefs() { return app->Prefs(); }
    void Frames(int count = 1, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) app->Frame(seconds);
    }

    Management::PlayerProfile& Profile() { return *Management::PlayerProfile::Instance(); }
    Management::GarageManager& Garage() { return *Management::GarageManager::Instance(); }
    Shop::ShopManager& ShopManager() { return *Shop::ShopManager::Instance(); }
    Management::CarUpgrade& Upgrade(std::string_view id) {
        Management::CarUpgrade* upgrade = Garage().GetCarUpgradeByID(id);
        if (!upgrade) throw std::runtime_error("no upgrade " + std::string(id));
        return *upgrade;
    }
    /// Buys an upgrade for a slot as the upgrade screen does: charge, record and the slot's new upgrade together.
    bool BuyUpgrade(Management::CarSlot& slot, std::string_view id) {
        Management::CarUpgrade& upgrade = Upgrade(id);
        return ShopManager().Purchase(upgrade, slot.ShopID(), Shop::CurrencyType::Dollars,
                                      [&](Shop::PurchaseInformation&) {
                                          slot.EnsureHasUpgrade(upgrade);
                                          slot.SaveToPreferences();
                                      });
    }

    /// 2024-05-01 10:00:00 UTC.
    static TimePoint Morning() {
        return std::chrono::sys_days{std::chrono::year(2024) / 5 / 1} + std::chrono::hours(10);
    }

    TempFolder data;
    std::unique_ptr<Platform::Application> app;
    TimePoint now = Morning();
    bool Answer = true;
    std::vector<int> confirmations;
    int insufficient = 0;
    int insufficientFee = 0;
    std::vector<int> rewards;
    int flushes = 0;
    bool keepSnapshots = false;
    std::vector<std::filesystem::path> snapshots;
};

}  // namespace Velmora::Testing
