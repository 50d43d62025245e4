#pragma once

#include <string>

#include "engine/gui/Button.h"
#include "game/shop/Currency.h"
#include "platform/scene/SceneObject.h"

namespace Vandor::Ads {
class AdPlacement;
}

namespace Velmora::Gui {

/// A button that shows one rewarded ad placement. It is visible, and pulses, only while that ad can be shown and no
/// tutorial runs; whoever listens for the placement's reward pays it.
class RewardedAdButton : public TessaroEngine::Gui::Button {
public:
    Platform::Ref<Platform::SceneObject> Root;  ///< the visible part
    std::string AdPlacementName;
    bool Pulsate = false;  ///< not read
    Vector3 MinPulsateScale{1.0f};
    Vector3 MaxPulsateScale{1.2f, 1.2f, 1.2f};

    static void Describe(Platform::Fields<RewardedAdButton>& fields);

    void UpdateUi();
    void SetActive(bool on);
    void ShowAd();

protected:
    void AwakeComponent() override;
    void StartComponent() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PulsateInternal();
    void OnAdOpened(Vandor::Ads::AdPlacement*) { UpdateUi(); }
    void OnAdClosed(Vandor::Ads::AdPlacement*) { UpdateUi(); }

    bool hasInitialized = false;
};

/// A button that offers free diamonds to a player with fewer than 10, else free coins, for a rewarded ad.
class CurrencyRewardedAdButton : public TessaroEngine::Gui::Button {
public:
    static constexpr int FewDiamonds = 10;

    Platform::Ref<Platform::SceneObject> ContentRoot;
    Platform::Ref<Platform::SceneObject> RootDiamonds;
    Platform::Ref<Platform::SceneObject> RootCoins;

    static void Describe(Platform::Fields<CurrencyRewardedAdButton>& fields);

    Shop::CurrencyType CurrencyType() const { return currentCurrencyType; }
    void UpdateUi();
    void SetCurrencyType(Shop::CurrencyType type);
    Vandor::Ads::AdPlacement* GetAd() const;
    void SetVisible(bool on);
    Platform::SceneObject* GetRoot() const;
    void ShowAd();

protected:
    void AwakeComponent() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRewarded(Shop::CurrencyType, int) { UpdateUi(); }
    void OnAdOpened(Vandor::Ads::AdPlacement*) { UpdateUi(); }
    void OnAdClosed(Vandor::Ads::AdPlacement*) { UpdateUi(); }

    Shop::CurrencyType currentCurrencyType = Shop::CurrencyType::Dollars;
};

}  // namespace Velmora::Gui
