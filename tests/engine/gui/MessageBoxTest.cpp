/*
 * Checks the message box as a menu on the stack: a question answered by a click, an open box used
 * again, a text and a content panel replacing each other, message formatting, and the refusal when
 * there is no menu manager. Show opens a box or refills the one already open, so pointers from
 * successive calls can name the same box. Handlers therefore have to be subscribed after the Show
 * whose answer they wait for. Clicks are sent after thirty frames, when the box has slid in.
 */
#include <gtest/gtest.h>

#include "engine/gui/GuiFixture.h"
#include "platform/content/ContentLibrary.h"
#include "support/LogCapture.h"

using namespace TessaroEngine::Gui;
using namespace TessaroEngine::Gui::Menus;
using Platform::LogLevel;
using Platform::Ref;

namespace Velmora::Testing {
namespace {

using Options = MessageBox::MessageBoxOptions;

class MessageBoxTest : public GuiFixture {
protected:
    // Reads the captions in button order, which is also the order used to pick a button to click.
    // The cast is unchecked, so it holds only for boxes whose buttons are all DnButton.
    std::vector<std::string> Labels(const MessageBox& box) {
        std::vector<std::string> labels;
        for (const auto& button : box.Buttons()) labels.push_back(static_cast<DnButton&>(*button).Text->Content);
        return labels;
    }
    // The load result is dereferenced without a check, so the content must hold this panel.
    const GuiTestPanel& RewardTemplate() { return *app->Content().Load<GuiTestPanel>("Panels/Reward"); }
};

TEST_F(MessageBoxTest, AsksAQuestionAndAnswersThroughARealClick) {
    auto* home = Menus().ActivateMenu<GuiTestHome>();
    // Subscribed before the box shows: lost, since setting the options clears the events.
    int early = 0;
    MessageBox* box = MessageBox::Show();
    box->OnYesClicked.Subscribe([&] { ++early; });

    // This call sets new options on the box and so drops the handler subscribed above, which is
    // why early is still 0 after the click.
    box = MessageBox::Show("", "Sell the car?", Options::YesNo);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->ShowTitle()) << "an empty title hides the title bar";
    EXPECT_EQ(Labels(*box), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_TRUE(home->Owner().ActiveSelf()) << "the box lies over the screen without hiding it";
    bool closedFirst = false;
    int yes = 0;
    box->OnYesClicked.Subscribe([&] {
        // Sampled inside the handler, because after the click the box is off the stack whichever
        // came first.
        closedFirst = !box->IsStacked();
        ++yes;
    });
    Frames(30);
    EXPECT_GT(box->BackgroundFadeImage->Color.a, 0.2f) << "the background dims as the box slides in";

    // Button 0 is "Yes", as the labels above show. Its centre is worked out only now, after the
    // slide, since a position taken earlier would miss the button.
    Click(CentreOf(*box->Buttons()[0]));
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(early, 0);
    EXPECT_TRUE(closedFirst) << "the box is popped before the handler runs";
    EXPECT_EQ(Menus().ActiveMenu(), home);
}

TEST_F(MessageBoxTest, AnOpenBoxIsReusedAndClosesWhenAnotherMenuOpens) {
    Menus().ActivateMenu<GuiTestHome>();
    MessageBox* first = MessageBox::Show("Garage", "Not enough coins.", Options::Ok);
    EXPECT_TRUE(first->ShowTitle());
    EXPECT_EQ(first->Title(), "Garage");
    MessageBox* second = MessageBox::Show("Still not enough.", Options::Cancel);
    EXPECT_EQ(first, second);
    // The new options replace the old buttons: "Ok" is gone, not joined by "Cancel".
    EXPECT_EQ(Labels(*second), std::vector<std::string>{"Cancel"});

    // Activating another menu closes the box first; the shop goes on top of the home menu.
    Menus().ActivateMenu<GuiTestShop>();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"GuiTestHome", "GuiTestShop"}));
    EXPECT_FALSE(second->IsStacked());

    // The home menu lies under a box: activating it closes the box and stops there, with no second push.
    Menus().DeactivateMenu();
    MessageBox::Show("Again", Options::Ok);
    Menus().ActivateMenu<GuiTestHome>();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"GuiTestHome"});

    // With CloseAfterSelection off, the handler runs and the box stays.
    MessageBox* box = MessageBox::Show("Stay", Options::Ok);
    box->SetCloseAfterSelection(false);
    int ok = 0;
    box->OnOkClicked.Subscribe([&] { ++ok; });
    Frames(30);
    Click(CentreOf(*box->Buttons()[0]));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(Menus().ActiveMenu(), box);
}

TEST_F(MessageBoxTest, TextAndContentPanelTakeEachOthersPlace) {
    MessageBox* box = MessageBox::Show("Loading", "Please wait.", Options::Ok);
    // Given a panel, Show returns that panel and not the box; the box is reached through the
    // panel's MessageBox(). The box already open takes the panel in, and Attached counts one
    // attachment.
    auto* panel = MessageBox::Show(RewardTemplate());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Attached, 1);
    EXPECT_EQ(panel->MessageBox(), box);
    EXPECT_EQ(box->Content(), panel);
    EXPECT_FALSE(box->ShowTitle()) << "the panel hides the title";
    EXPECT_TRUE(box->Buttons().empty()) << "a panel brings its own buttons";
    EXPECT_FALSE(box->MessageText->Owner().ActiveSelf());
    Frames();

    // A text after a panel: the panel goes and the text comes back, whole.
    Ref<GuiTestPanel> gone(panel);
    MessageBox::Show("Reward", "You earned 500 coins.", Options::Ok);
    // The replaced panel is destroyed as the frame ends, so the Ref is tested after a frame.
    Frames();
    EXPECT_FALSE(gone);
    EXPECT_EQ(box->Text(), "You earned 500 coins.");
    EXPECT_TRUE(box->MessageText->Owner().ActiveSelf());
    EXPECT_EQ(box->Content(), nullptr);
}

TEST_F(MessageBoxTest, FormattingAMessageLeavesItAsItWas) {
    DialogMessage message("Upgrade", "Pay {0} coins?");
    EXPECT_EQ(message.FormatBody(250).BodyText, "Pay 250 coins?");
    // The second call shows that FormatBody returns a changed copy. Had the first written into the
    // message, {0} would be gone and this would still read "Pay 250 coins?".
    EXPECT_EQ(message.FormatBody(1000).BodyText, "Pay 1000 coins?");
    EXPECT_EQ(message.BodyText, "Pay {0} coins?");
    EXPECT_EQ(message.FormatBody(1).HeaderText, "Upgrade");
}

// The scene is chosen in the fixture's constructor, before the test body runs, so starting in
// "Empty" takes a fixture of its own.
class MessageBoxWithoutTemplateTest : public GuiFixture {
protected:
    MessageBoxWithoutTemplateTest() : GuiFixture("Empty") {}
};

TEST_F(MessageBoxWithoutTemplateTest, ShowingWithoutAMenuManagerWarnsAndGivesNull) {
    LogCapture capture;
    EXPECT_EQ(MessageBox::Show("Hello", Options::Ok), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Could not activate the message box because no message box prefab could be found."));
}

}  // namespace
}  // namespace Velmora::Testing
