#pragma once

#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/menus/MessageBox.h"
#include "game/gui/widgets/CurrencyBox.h"
#include "platform/base/Event.h"
#include "platform/canvas/Text.h"

namespace Velmora::Gui {

/// The price of a purchase with its currency, and Yes and No. A press closes the box, then its event is raised.
class BuyConfirmationMessageBoxContent : public TessaroEngine::Gui::Menus::MessageBoxPanel {
public:
    Platform::Ref<Gui::CurrencyBox> CurrencyBox;
    Platform::Ref<TessaroEngine::Gui::DnButton> YesButton;
    Platform::Ref<TessaroEngine::Gui::DnButton> NoButton;
    Platform::Event<> OnYesClicked;
    Platform::Event<> OnNoClicked;

    static void Describe(Platform::Fields<BuyConfirmationMessageBoxContent>& fields);
    void Configure(Shop::CurrencyType currencyType, int price);

protected:
    void OnCreate() override;

private:
    void YesPressed();
    void NoPressed();
};

/// An amount of coins or diamonds received, and OK.
class RewardReceivedMessageBoxContent : public TessaroEngine::Gui::Menus::MessageBoxPanel {
public:
    Platform::Ref<Gui::CurrencyBox> CurrencyBox;
    Platform::Ref<TessaroEngine::Gui::DnButton> ButtonOK;

    static void Describe(Platform::Fields<RewardReceivedMessageBoxContent>& fields);
    void SetRewardedAmount(Shop::CurrencyType currencyType, int amountRewarded);

protected:
    void OnCreate() override;
};

/// The level reached, the diamonds it paid, the next level that pays, and Next.
class LevelUpRewardMessageBoxContent : public TessaroEngine::Gui::Menus::MessageBoxPanel {
public:
    Platform::Ref<Platform::Text> CurrentLevelText;
    Platform::Ref<Platform::Text> NextLevelText;
    Platform::Ref<Gui::CurrencyBox> CurrencyBox;
    Platform::Ref<TessaroEngine::Gui::DnButton> NextButton;
    std::string CurrentLevelTextFormat =
        "<size=70>Congratulations!</size>\nYou've reached <color=orange>level {0}</color>.\nYour reward:";
    std::string NextLevelTextFormat = "Next reward at <color=orange>level {0}</color>!";

    static void Describe(Platform::Fields<LevelUpRewardMessageBoxContent>& fields);
    /// The next-level line shows only when a next reward level is given (above 0).
    void Show(int levelReached, int levelNextReward, int vcAmount);

protected:
    void OnCreate() override;
};

/// Quit and Cancel for leaving the game from the main menu; the box is kept to MaxHeight.
class QuitConfirmationMessageBoxPanel : public TessaroEngine::Gui::Menus::MessageBoxPanel {
public:
    Platform::Ref<TessaroEngine::Gui::DnButton> QuitButton;
    Platform::Ref<TessaroEngine::Gui::DnButton> CancelButton;
    float MaxHeight = 800.0f;  ///< canvas units

    static void Describe(Platform::Fields<QuitConfirmationMessageBoxPanel>& fields);

protected:
    void OnCreate() override;
    void OnMessageBoxSet() override;

private:
    void QuitPressed();
};

}  // namespace Velmora::Gui
