/*
 * Wires the buttons of four message-box panels and fills in their amounts and texts. In each
 * panel, Describe ties field names to members, and OnCreate runs the base step before it
 * subscribes the buttons. The purchase panel passes the player's answer on through its events, the
 * two reward panels just close, and the quit panel ends the program or closes. The references may
 * be empty, so each is tested before use and a missing one merely drops its part of the panel.
 */
#include "game/gui/messagebox/MessageBoxContents.h"

#include "engine/core/TessaroCore.h"
#include "platform/base/Format.h"

namespace Velmora::Gui {

using namespace Platform;
using TessaroEngine::Gui::Menus::MessageBoxPanel;

// ---- Purchase confirmation -----------------------------------------------------------------------------------------

void BuyConfirmationMessageBoxContent::Describe(Fields<BuyConfirmationMessageBoxContent>& fields) {
    fields.Add("CurrencyBox", &BuyConfirmationMessageBoxContent::CurrencyBox)
        .Add("YesButton", &BuyConfirmationMessageBoxContent::YesButton)
        .Add("NoButton", &BuyConfirmationMessageBoxContent::NoButton);
}

void BuyConfirmationMessageBoxContent::OnCreate() {
    MessageBoxPanel::OnCreate();
    if (YesButton) YesButton->OnClick.Subscribe(this, &BuyConfirmationMessageBoxContent::YesPressed);
    if (NoButton) NoButton->OnClick.Subscribe(this, &BuyConfirmationMessageBoxContent::NoPressed);
}

// The box closes first; the event is read when the handler runs, so handlers subscribed after showing count.
void BuyConfirmationMessageBoxContent::YesPressed() {
    FireButtonEvent([this] { OnYesClicked.Raise(); });
}

// Takes the same route as YesPressed, so a listener on either answer finds the box already closing
// in the same order.
void BuyConfirmationMessageBoxContent::NoPressed() {
    FireButtonEvent([this] { OnNoClicked.Raise(); });
}

void BuyConfirmationMessageBoxContent::Configure(Shop::CurrencyType currencyType, int price) {
    // SetAmount takes the number first and the currency second, the reverse of this method's own
    // parameters.
    if (CurrencyBox) CurrencyBox->SetAmount(price, currencyType);
}

// ---- Reward received -----------------------------------------------------------------------------------------------

void RewardReceivedMessageBoxContent::Describe(Fields<RewardReceivedMessageBoxContent>& fields) {
    fields.Add("CurrencyBox", &RewardReceivedMessageBoxContent::CurrencyBox)
        .Add("ButtonOK", &RewardReceivedMessageBoxContent::ButtonOK);
}

void RewardReceivedMessageBoxContent::OnCreate() {
    MessageBoxPanel::OnCreate();
    // The cast makes the receiver's type match the base-class method passed with it. No event of
    // this panel is raised, so a caller learns of the press only through what the base class
    // offers.
    if (ButtonOK) ButtonOK->OnClick.Subscribe(static_cast<MessageBoxPanel*>(this), &MessageBoxPanel::Close);
}

void RewardReceivedMessageBoxContent::SetRewardedAmount(Shop::CurrencyType currencyType, int amountRewarded) {
    if (CurrencyBox) CurrencyBox->SetAmount(amountRewarded, currencyType);
}

// ---- Level-up reward -----------------------------------------------------------------------------------------------

void LevelUpRewardMessageBoxContent::Describe(Fields<LevelUpRewardMessageBoxContent>& fields) {
    fields.Add("CurrentLevelText", &LevelUpRewardMessageBoxContent::CurrentLevelText)
        .Add("NextLevelText", &LevelUpRewardMessageBoxContent::NextLevelText)
        .Add("CurrencyBox", &LevelUpRewardMessageBoxContent::CurrencyBox)
        .Add("NextButton", &LevelUpRewardMessageBoxContent::NextButton)
        .Add("CurrentLevelTextFormat", &LevelUpRewardMessageBoxContent::CurrentLevelTextFormat)
        .Add("NextLevelTextFormat", &LevelUpRewardMessageBoxContent::NextLevelTextFormat);
}

void LevelUpRewardMessageBoxContent::OnCreate() {
    MessageBoxPanel::OnCreate();
    if (NextButton) NextButton->OnClick.Subscribe(static_cast<MessageBoxPanel*>(this), &MessageBoxPanel::Close);
}

// Show(5, 10, 20) writes level 5 into the first text and level 10 into the second, and sets the
// box to 20 VC. Show(5, 0, 20) hides the second text and leaves the rest the same.
void LevelUpRewardMessageBoxContent::Show(int levelReached, int levelNextReward, int vcAmount) {
    if (CurrentLevelText) CurrentLevelText->Content = Format(CurrentLevelTextFormat, levelReached);
    if (NextLevelText) {
        // The object is switched both on and off here, so a panel shown once without a next reward
        // gets its line back on a later call. While it is hidden the old text stays in it unseen.
        NextLevelText->Owner().SetActive(levelNextReward > 0);
        if (levelNextReward > 0) NextLevelText->Content = Format(NextLevelTextFormat, levelNextReward);
    }
    if (CurrencyBox) CurrencyBox->SetAmount(vcAmount, Shop::CurrencyType::VC);
}

// ---- Quit confirmation ---------------------------------------------------------------------------------------------

void QuitConfirmationMessageBoxPanel::Describe(Fields<QuitConfirmationMessageBoxPanel>& fields) {
    fields.Add("QuitButton", &QuitConfirmationMessageBoxPanel::QuitButton)
        .Add("CancelButton", &QuitConfirmationMessageBoxPanel::CancelButton)
        .Add("MaxHeight", &QuitConfirmationMessageBoxPanel::MaxHeight);
}

void QuitConfirmationMessageBoxPanel::OnCreate() {
    MessageBoxPanel::OnCreate();
    if (QuitButton) QuitButton->OnClick.Subscribe(this, &QuitConfirmationMessageBoxPanel::QuitPressed);
    if (CancelButton) CancelButton->OnClick.Subscribe(static_cast<MessageBoxPanel*>(this), &MessageBoxPanel::Close);
}

// Quits at once: unlike the purchase answers, it does not go through FireButtonEvent to close the
// box first.
void QuitConfirmationMessageBoxPanel::QuitPressed() { TessaroEngine::Core::TessaroCore::Quit(); }

void QuitConfirmationMessageBoxPanel::OnMessageBoxSet() {
    MessageBoxPanel::OnMessageBoxSet();
    // Only the height changes; the width limit is read back from the box and kept. MaxHeight
    // replaces the old limit, whether that was higher or lower: with the default, (600, 1200)
    // becomes (600, 800), and so does (600, 500).
    if (auto* box = MessageBox()) box->SetMaxSize({box->MaxSize().x, MaxHeight});
}

}  // namespace Velmora::Gui
