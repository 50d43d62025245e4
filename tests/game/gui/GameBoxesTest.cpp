/*
 * Checks the message boxes: their texts, the buttons they offer, and the order in which a click
 * closes a box and runs its handler. The GameBoxesTest cases ask VmMenuManager for a box or its
 * content, click its buttons and look at what is on top of the menu stack afterwards.
 * GameOwnBoxTest builds the game's world-space box in code and activates it by hand. The two kinds
 * keep opposite orders: the purchase box closes before its Yes handler runs, the game's own box
 * after it.
 */
#include <gtest/gtest.h>

#include "game/gui/ScreensFixture.h"
#include "game/gui/messagebox/MessageBox.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPrompts.h"
#include "game/social/GameServiceManager.h"
#include "support/LogCapture.h"

namespace Velmora::Testing {
namespace {

using Gui::VmMenuManager;
using Platform::LogLevel;
using Shop::CurrencyType;
using Box = TessaroEngine::Gui::Menus::MessageBox;

class GameBoxesTest : public ScreensFixture {};

TEST_F(GameBoxesTest, MissingMoneyAsksForTheShopOnlyWhenTheShopSellsIt) {
    // Billing decides whether the shop can sell the missing currency. With it off, the question
    // about the shop is dropped from the text, and the Yes and No pair shrinks to one button.
    SetBilling(false);
    Box* box = VmMenuManager::ShowInsufficientCurrency(CurrencyType::VC);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), "Insufficient <color=#6579f5ff>diamonds</color>.") << "the currency's colour and plural";
    ASSERT_EQ(box->Buttons().size(), 1u) << "OK alone";
    EXPECT_FALSE(box->ShowTitle());
    box->Close();
    // Gives the closed box time to go before the next one is asked for.
    Frames(40);

    SetBilling(true);
    box = VmMenuManager::ShowInsufficientCurrencyForFee();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(),
              "<color=orange>Insufficient funds</color> to pay for the entry fee.\nWould you like to go to the shop?");
    ASSERT_EQ(box->Buttons().size(), 2u);
    {
        // Buttons come in the order Yes, No. The capture lives in its own block, so it covers this
        // one click and ends before the second capture starts.
        LogCapture log;
        Click(*box->Buttons()[1]);  // No: closed, nothing else
        EXPECT_EQ(TopBox(), nullptr);
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "shop"));
    }
    box = VmMenuManager::ShowInsufficientCurrency(CurrencyType::Dollars);
    EXPECT_EQ(box->Text(), "Insufficient <color=#ffeb04ff>coins</color>.\nWould you like to go to the shop?");
    // No shop screen exists in this setup, so the warning is the visible trace that Yes did ask
    // for the shop.
    LogCapture log;
    Click(*box->Buttons()[0]);  // Yes: the shop is asked for, after the box left the stack
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not open the shop because the game has no shop screen."));
    EXPECT_EQ(TopBox(), nullptr);
}

TEST_F(GameBoxesTest, AFailedSignInNamesTheServiceOrSaysGameService) {
    Social::GameService* service = Social::GameServiceManager::GameService();
    ASSERT_NE(service, nullptr) << "the desktop's stand-in";
    // The argument decides whether playing on offline is offered: true asks a question with two
    // buttons, false gives a plain notice with one.
    Box* box = VmMenuManager::ShowGameServiceLoginFailed(true);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), "There was a problem signing in to " + service->ScreenName + ".\n\nContinue offline?");
    EXPECT_EQ(box->Buttons().size(), 2u);

    // Without a service there is no screen name to put into the text, so the general words take
    // its place. The service pointer must not be used from here on.
    World().Destroy(*service);
    Frames();
    box = VmMenuManager::ShowGameServiceLoginFailed(false);
    EXPECT_EQ(box->Text(), "There was a problem signing in to game service.\n\nPlease try again later.");
    EXPECT_EQ(box->Buttons().size(), 1u);
}

TEST_F(GameBoxesTest, YesClosesThePurchaseBoxBeforeItsHandlerWhichMayOpenAnother) {
    // The call returns the content and not the box around it; MessageBox() leads back to the box.
    // The amount is shown with a thousands separator, 4500 as 4,500.
    Gui::BuyConfirmationMessageBoxContent* buy = VmMenuManager::ShowPurchaseConfirmation(CurrencyType::Dollars, 4500);
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(buy->MessageBox()->ShowTitle());
    ASSERT_TRUE(buy->CurrencyBox);
    EXPECT_EQ(buy->CurrencyBox->CurrencyAmountText->Content, "4,500");
    EXPECT_EQ(buy->CurrencyBox->CurrencyIconImage->Sprite.Get(),
              Shop::ShopManager::Instance()->GetCurrencyInfo(CurrencyType::Dollars)->MediumIcon.Get());

    // Starts as true so that the check below also fails when the handler never runs.
    bool boxWasUp = true;
    Gui::RewardReceivedMessageBoxContent* reward = nullptr;
    buy->OnYesClicked.Subscribe([&] {
        boxWasUp = TopBox() != nullptr;
        // Opening a box from inside the handler is the hard case: the first box is just leaving
        // the stack, and its closing must not take the new one along.
        reward = VmMenuManager::ShowRewardReceived(CurrencyType::VC, 50);
    });
    Click(*buy->YesButton);
    EXPECT_FALSE(boxWasUp) << "closed before the handler ran";
    ASSERT_NE(reward, nullptr);
    // Forty frames let the first box finish closing, so the checks after it show that the second
    // one outlived it.
    Frames(40);
    ASSERT_NE(TopBox(), nullptr) << "a new box, up and working";
    EXPECT_EQ(TopBox()->Content(), reward);
    EXPECT_EQ(reward->CurrencyBox->CurrencyAmountText->Content, "50");
    Click(*reward->ButtonOK);
    EXPECT_EQ(TopBox(), nullptr);

    // The economy asks through the same box: only Yes runs the purchase, No just closes.
    int bought = 0;
    Shop::ShopPrompts::Current->ShowPurchaseConfirmation(CurrencyType::VC, 10, [&] { ++bought; });
    // Each request brings up a content of its own, so it is fetched from the top box again after
    // every ask.
    auto* asked = dynamic_cast<Gui::BuyConfirmationMessageBoxContent*>(TopBox()->Content());
    ASSERT_NE(asked, nullptr);
    Click(*asked->NoButton);
    Shop::ShopPrompts::Current->ShowPurchaseConfirmation(CurrencyType::VC, 10, [&] { ++bought; });
    asked = dynamic_cast<Gui::BuyConfirmationMessageBoxContent*>(TopBox()->Content());
    Click(*asked->YesButton);
    // Two requests were made and one was answered with Yes, so a count of 2 would mean that No had
    // run the purchase too.
    EXPECT_EQ(bought, 1);
}

TEST_F(GameBoxesTest, TheLevelUpNoticeNamesBothLevelsOrOnlyTheOneReached) {
    // The arguments are the level reached, the next level with a reward and the diamonds given.
    // Show takes the same three and fills a notice that is already up.
    Gui::LevelUpRewardMessageBoxContent* notice = VmMenuManager::ShowLevelUpReward(10, 15, 20);
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->CurrentLevelText->Content.find("level 10"), std::string::npos);
    EXPECT_TRUE(notice->NextLevelText->Owner().ActiveSelf());
    EXPECT_NE(notice->NextLevelText->Content.find("level 15"), std::string::npos);
    EXPECT_EQ(notice->CurrencyBox->CurrencyAmountText->Content, "20");
    EXPECT_EQ(notice->CurrencyBox->CurrencyType(), CurrencyType::VC);
    // A next level of 0 means there is none, and the object that carries the line is switched off.
    notice->Show(50, 0, 20);
    EXPECT_FALSE(notice->NextLevelText->Owner().ActiveSelf()) << "no next reward level: no line";
    Click(*notice->NextButton);
    EXPECT_EQ(TopBox(), nullptr);

    auto* quit = app->Content().Load<Gui::QuitConfirmationMessageBoxPanel>("Ui/Game/MessageBox/QuitConfirmation");
    ASSERT_NE(quit, nullptr);
    Box* box = Box::Show();
    // Read before SetContent, because the content changes the box's limit: its MaxHeight replaces
    // the y part and x has to stay as it was.
    float width = box->MaxSize().x;
    box->SetContent(*quit);
    EXPECT_EQ(box->MaxSize(), Platform::Vector2(width, quit->MaxHeight)) << "its height limit, the width kept";
}

TEST_F(GameBoxesTest, WithoutContentTemplatesTheBoxesSayWhyAndGiveNothing) {
    // Clears the menu manager's reference to the template. The request must then end in a null
    // result and a warning, so callers have to be ready for null.
    Menus().BuyConfirmationContent.Reset();
    LogCapture log;
    EXPECT_EQ(VmMenuManager::ShowPurchaseConfirmation(CurrencyType::VC, 10), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no template for it"));
}

/// The game's own world-space box, made in code: a menu with a content root and a default content of a 3D text
/// and three world-space buttons.
class GameOwnBoxTest : public ScreensFixture {
protected:
    using GameBox = Gui::MessageBox::MessageBox;
    using Content = Gui::MessageBox::DefaultMessageBoxContent;

    // Builds the default content first, as one object with a text and three child buttons wired up
    // by name, and then the box under the menu transform. The box object serves as its own content
    // root.
    GameOwnBoxTest() {
        Platform::SceneObject& pattern = World().CreateObject("DefaultContent");
        pattern.AddComponent<Platform::TextMesh>();
        Content& content = pattern.AddComponent<Content>();
        content.TextMessage = pattern.GetComponent<Platform::TextMesh>();
        for (const char* name : {"OK", "Yes", "No"}) {
            Platform::SceneObject& child = World().CreateObject(name, &pattern);
            auto& button = child.AddComponent<TessaroEngine::Gui::Button>();
            if (std::string(name) == "OK") content.ButtonOK = &button;
            if (std::string(name) == "Yes") content.ButtonYes = &button;
            if (std::string(name) == "No") content.ButtonNo = &button;
        }
        Platform::SceneObject& boxObject = World().CreateObject("GameBox", Menus().MenuTransform());
        box = &boxObject.AddComponent<GameBox>();
        box->KeepAlive = true;  // shown twice
        box->ContentRoot = &boxObject;
        box->DefaultContent = &content;
    }

    GameBox* box = nullptr;
};

TEST_F(GameOwnBoxTest, ItsButtonsRunTheHandlerThenCloseItAndItIsForgottenOnlyWhenItLeaves) {
    int activated = 0;
    // Counts announcements. The game's own box must leave it at 0 both times it is activated, so
    // the 1 at the end belongs to the framework's box alone.
    Menus().OnMenuActivated.Subscribe([&](TessaroEngine::Gui::Menu&) { ++activated; });
    Menus().ActivateMenu(box);
    EXPECT_EQ(activated, 0) << "the game's box is not announced";
    EXPECT_EQ(GameBox::Instance(), box) << "named while it is on the stack";
    EXPECT_EQ(GameBox::Show(), box) << "the box on top is the one shown";

    // With a text, Show returns the content, set up for the chosen options: YesNo switches the Yes
    // button on and the OK button off.
    Content* content = GameBox::Show("Sell it?", Content::MessageBoxOptions::YesNo);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->TextMessage->Text, "Sell it?");
    EXPECT_TRUE(content->ButtonYes->Owner().ActiveSelf());
    EXPECT_FALSE(content->ButtonOK->Owner().ActiveSelf());
    int closed = 0;
    bool upDuringHandler = false;
    content->OnClosed.Subscribe([&] { ++closed; });
    // Samples the active menu from inside the handler, the one moment that tells whether the box
    // is still up while the handler runs.
    content->OnYesClicked.Subscribe([&] { upDuringHandler = Menus().ActiveMenu() == box; });
    content->ButtonYes->Click();
    EXPECT_TRUE(upDuringHandler) << "the handler runs first";
    EXPECT_EQ(Menus().ActiveMenu(), nullptr) << "then the box closes, through its instance";
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(GameBox::Instance(), nullptr) << "forgotten once it left the stack";

    // Shown again, it closes when another menu comes up.
    Menus().ActivateMenu(box);
    // The instance follows the stack: it was null after the close and names the same box again
    // now, which KeepAlive has kept from being destroyed.
    ASSERT_EQ(GameBox::Instance(), box);
    Box* framework = Box::Show();
    ASSERT_NE(framework, nullptr);
    EXPECT_EQ(Menus().ActiveMenu(), framework);
    EXPECT_FALSE(box->IsStacked()) << "it went before the other menu came";
    EXPECT_EQ(activated, 1);
}

}  // namespace
}  // namespace Velmora::Testing
