/*
 * Runs the tutorial system end to end inside a headless application, from parsing message files to
 * clicking through a pointer's overlay. A started tutorial makes one step current; that step
 * enters and leaves its context as menus come to the top, shows text in a message box, and
 * pointers then draw a line from an origin, such as that box, to a control. The manager, the menu
 * stack and the current message box are reached through static accessors, so a test's calls build
 * on what its earlier calls left there. Context checks, gliding, pulsing and queued clicks advance
 * with frames, which is why the tests run frames between an action and its check. The order of
 * those calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include <locale>

#include "game/management/tutorials/TutorialFixture.h"
#include "support/LogCapture.h"

namespace Velmora::Testing {
namespace {

using Management::TutorialManager;
using Management::TutorialMessage;
using Management::TutorialStep;
using Platform::LogLevel;
using Platform::Vector2;
using TessaroEngine::Gui::Menus::MessageBox;

// GoogleTest constructs the fixture anew for each test, so the application, the three steps, the
// tutorial and the journal do not carry over from one test to the next.
class TutorialTest : public TutorialFixture {};

/// Where the button is laid out, its pulse left aside (the canvas is one pixel a unit).
Platform::Rect UnscaledPlayRect(const Platform::Button& button) {
    // A pointer pulses its target's scale, so a measurement through ScreenRect would depend on the
    // frame it is taken in. The tests compare the outline and the overlay with this rectangle
    // instead.
    return button.GetComponent<Platform::RectTransform>()->CanvasRect();
}

/// Writes decimals with a comma, as many of the players' own locales do.
struct CommaDecimals : std::numpunct<char> {
    // The standard library's number formatting asks this hook for the decimal sign. With it in the
    // global locale, a parser that followed that locale would stop at the point in "0.5" and read
    // 0.
    char do_decimal_point() const override { return ','; }
};

// Covers the defaults and the bad input of the message parser in one document. The locale takes
// ownership of the facet made with new, because its reference count starts at zero, so nothing
// here deletes it.
TEST_F(TutorialTest, MessagesTakeTheirPlacementDefaultsAndWarnOnBadPairs) {
    // Read under a locale that writes decimals with a comma: the file's numbers still read the same.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // Capturing starts before the parse because the warnings are raised while the text is read,
    // not when a message is looked up later.
    LogCapture log;
    tutorial->ParseMessages(R"(<?xml version="1.0"?>
<messages>
  <message id="PIVOT" pivot=" 0.5 , 1 ">Pivot only</message>
  <message id="NONE">   Leading blanks go,
line breaks stay</message>
  <message id="ALL" anchor="0,1" pivot="1,0" position="-20.5, 30" maxWidth="600">All of it</message>
  <message id="ONE_NUMBER" pivot="0.25" position="3">One number</message>
  <message id="THREE_NUMBERS" pivot="1,2,3">Three numbers</message>
  <message id="WORDS" pivot="x,1" maxWidth="wide">Words</message>
  <message id="NEGATIVE" maxWidth="-5">Negative</message>
  <message>No id</message>
  <other id="OTHER">Not a message</other>
  <message id="TWICE">first</message>
  <message id="TWICE">second <b>bold</b> words</message>
</messages>)",
                            "inline");
    // The global locale belongs to the whole process, so it is put back before any check runs. An
    // ASSERT returns from the test when it fails; placed above this line, it could leave the comma
    // locale on for later tests.
    std::locale::global(previous);

    struct Case {
        const char* Id;
        Vector2 Anchor, Pivot, Position;
        float MaxWidth;
        const char* Text;
    };
    // A missing pivot becomes the middle, and a missing anchor copies the pivot: "PIVOT" gives
    // only 0.5,1 and gets it for both. A pair with the wrong count of numbers falls back to its
    // default, but a pair of two parts stands even if one is no number, so "x,1" reads as 0,1. A
    // missing or unreadable width is -1, while -5 is kept as written. For a repeated id the last
    // one wins, and inner tags are dropped while their text stays.
    const Case cases[] = {
        {"PIVOT", {0.5f, 1}, {0.5f, 1}, {0, 0}, -1, "Pivot only"},
        {"NONE", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, -1, "Leading blanks go,\nline breaks stay"},
        {"ALL", {0, 1}, {1, 0}, {-20.5f, 30}, 600, "All of it"},
        {"ONE_NUMBER", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, -1, "One number"},
        {"THREE_NUMBERS", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, -1, "Three numbers"},
        {"WORDS", {0, 1}, {0, 1}, {0, 0}, -1, "Words"},
        {"NEGATIVE", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, -5, "Negative"},
        {"TWICE", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, -1, "second bold words"},
    };
    for (const Case& c : cases) {
        const TutorialMessage* message = tutorial->GetMessage(c.Id);
        ASSERT_NE(message, nullptr) << c.Id;
        EXPECT_EQ(message->Anchor, c.Anchor) << c.Id;
        EXPECT_EQ(message->Pivot, c.Pivot) << c.Id;
        EXPECT_EQ(message->Position, c.Position) << c.Id;
        EXPECT_EQ(message->MaxWidth, c.MaxWidth) << c.Id;
        EXPECT_EQ(message->Text, c.Text) << c.Id;
    }
    // Eight remain of eleven elements: the one without an id, the one with another name and the
    // first "TWICE" are gone. The match also shows that parsing replaces what the tutorial held,
    // since the messages loaded when the fixture built it are not counted.
    EXPECT_EQ(tutorial->Messages().size(), std::size(cases)) << "no id and other elements are skipped";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Invalid pivot for message \"ONE_NUMBER\"."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Invalid position for message \"ONE_NUMBER\"."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Invalid pivot for message \"THREE_NUMBERS\"."));
    // The exact count proves the rest silent: "ONE_NUMBER" warns twice, for pivot and position,
    // and "THREE_NUMBERS" once. Unreadable words, a negative width, a missing id and a duplicate
    // raise no warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(TutorialTest, ABrokenMessagesFileIsReportedOnceAndTheTutorialStillRuns) {
    LogCapture log;
    // Constructing a tutorial already reads its messages file, so the capture has to exist first.
    // The step has no menu type, which lets it enter its context later without any menu being
    // opened.
    auto broken = std::make_shared<JournalTutorial>(
        "BROKEN", "Broken",
        std::vector<std::shared_ptr<TutorialStep>>{std::make_shared<JournalStep>("ONE", nullptr, journal)});
    auto rootless =
        std::make_shared<JournalTutorial>("ROOTLESS", "NoRoot", std::vector<std::shared_ptr<TutorialStep>>{});
    auto missing =
        std::make_shared<JournalTutorial>("MISSING", "Nowhere", std::vector<std::shared_ptr<TutorialStep>>{});
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "The tutorial messages file \"Broken\" of tutorial \"BROKEN\" is not valid XML"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not find <messages> root in the tutorial messages file."));
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, "Could not find tutorial messages at path \"Tutorials/Nowhere\" for tutorial \"MISSING\"."));
    EXPECT_TRUE(broken->Messages().empty());
    EXPECT_TRUE(rootless->Messages().empty());
    // Starting goes by id among the tutorials added to the manager, so the broken one must be
    // added first. The other two exist just for the warnings of their construction.
    Manager().AddTutorial(broken);

    // It runs; its step finds no text.
    ASSERT_TRUE(TutorialManager::StartTutorial("BROKEN"));
    EXPECT_EQ(journal, (std::vector<std::string>{"ONE.Entered"}));
    EXPECT_EQ(TutorialStep::GetText("ONE"), "");
    // This step object belongs to the fixture's own tutorial, which does have a text for "ONE".
    // The lookup goes by the step's id in the running tutorial, here "BROKEN", so it finds nothing
    // and no box is made.
    EXPECT_EQ(one->ShowMessage(), nullptr) << "ONE of the running tutorial has no text";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not find a message for tutorial step \"ONE\"."));
    // Emptied so that the count after the scene change covers just what the change and its frames
    // log, not the warnings already checked above.
    log.Clear();
    World().LoadScene("Other");
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "later scenes hear nothing more of it";
    EXPECT_TRUE(TutorialManager::IsTutorialInProgress());
}

// Two lookups are told apart here: EvaluateContext asks whether the step's menu is in front, with
// the framework's message box not counted as being in front, while GetMenu also finds the step's
// menu further down the stack.
TEST_F(TutorialTest, AStepIsInContextWithItsMenuOnTopOrUnderTheFrameworkBox) {
    auto anywhere = std::make_shared<JournalStep>("ANY", nullptr, journal);
    EXPECT_TRUE(anywhere->EvaluateContext()) << "no menu type: always";
    EXPECT_FALSE(one->EvaluateContext()) << "empty stack";

    auto& home = Open<TutorialTestHome>();
    EXPECT_TRUE(one->EvaluateContext());
    EXPECT_FALSE(two->EvaluateContext());
    EXPECT_EQ(one->GetMenu<TutorialTestHome>(), &home);

    MessageBox::Show("Sure?", MessageBox::MessageBoxOptions::YesNo);
    EXPECT_TRUE(one->EvaluateContext()) << "the framework box over the menu keeps it";

    auto& shop = Open<TutorialTestShop>();  // closes the box, as any other menu does
    Frames();
    EXPECT_FALSE(one->EvaluateContext()) << "another menu on top takes it out";
    EXPECT_TRUE(two->EvaluateContext());
    EXPECT_EQ(one->GetMenu<TutorialTestHome>(), &home) << "found under any menu on top";
    // GetMenu looks for the step's own menu type and then checks it against the type asked for. A
    // shop is on top at this point, yet the step of the home menu does not return it.
    EXPECT_EQ(one->GetMenu<TutorialTestShop>(), nullptr) << "the context menu is no shop";
    EXPECT_EQ(two->GetMenu<TutorialTestShop>(), &shop);

    auto& deluxe = Open<TutorialTestDeluxeShop>();
    EXPECT_TRUE(two->EvaluateContext()) << "a subclass of the step's menu counts";
    EXPECT_EQ(two->GetMenu<TutorialTestDeluxeShop>(), &deluxe);
}

// Follows one tutorial through all its steps, past its end, and through a second run. The journal
// holds the order of the step callbacks, so the comparisons below fail on a missing, a doubled or
// a swapped call.
TEST_F(TutorialTest, TheManagerRunsStepsAsTheirMenusComeToTheFront) {
    int started = 0, stopped = 0;
    TutorialManager::OnTutorialStarted().Subscribe([&](Management::Tutorial&) { ++started; });
    TutorialManager::OnTutorialStopped().Subscribe([&](Management::Tutorial&) { ++stopped; });
    EXPECT_FALSE(TutorialManager::StartTutorial("NOPE")) << "unknown";

    ASSERT_TRUE(TutorialManager::StartTutorial("TEST"));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(tutorial->Started, 1);
    EXPECT_FALSE(TessaroEngine::Gui::MenuManager::UseHardwareBackButton()) << "no back key during a tutorial";
    // The false argument lifts the refusal of completed tutorials, not the rule that a single
    // tutorial runs at a time.
    EXPECT_FALSE(TutorialManager::StartTutorial("TEST", false)) << "one at a time";
    EXPECT_EQ(TutorialManager::Step(), one.get());
    EXPECT_TRUE(journal.empty()) << "its menu is not up yet";

    Open<TutorialTestHome>();  // ONE enters in the next frame's check
    Frames();
    Open<TutorialTestShop>();  // ONE leaves
    Frames();
    TutorialManager::GoToNextStep();  // TWO enters at once: the shop is on top
    Frames();
    Menus().DeactivateMenu();  // TWO leaves
    Frames();
    TutorialManager::GoToNextStep();  // THREE enters at once: home is on top
    TutorialManager::GoToNextStep();  // past the last step: it is left but stays current
    // A step gets Left once, however it goes out. ONE and TWO left when their menus lost the
    // front, so the later GoToNextStep adds just Disabled. THREE was still in context, so the same
    // call gives it Left and then Disabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"ONE.Entered", "ONE.Left", "ONE.Disabled", "TWO.Entered", "TWO.Left",
                                                 "TWO.Disabled", "THREE.Entered", "THREE.Left", "THREE.Disabled"}));
    EXPECT_EQ(TutorialManager::Step(), three.get());
    EXPECT_EQ(TutorialManager::StepIndex(), 2);
    EXPECT_TRUE(TutorialManager::IsTutorialInProgress());

    LogCapture log;
    // Completion is judged by the current step at the time of the stop. Index 2 is the last of
    // three steps, so this ends as completed although that step has already been left and
    // disabled; the second run below stops at index 0 and reports false.
    TutorialManager::StopTutorial();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Stopped tutorial \"TEST\" (has been completed: True)."));
    EXPECT_EQ(tutorial->Endings, std::vector<bool>{true});
    EXPECT_TRUE(tutorial->Completed);
    EXPECT_FALSE(TutorialManager::IsTutorialInProgress());
    EXPECT_EQ(TutorialManager::Step(), nullptr);
    EXPECT_TRUE(TessaroEngine::Gui::MenuManager::UseHardwareBackButton());
    EXPECT_EQ(stopped, 1);

    // Completed: refused unless asked to run anyway; stopped on an earlier step it reports not completed, and it
    // still counts as completed.
    EXPECT_FALSE(TutorialManager::StartTutorial("TEST"));
    // Home is still on top from the first run, so the second run writes to the journal during its
    // start. Clearing it here keeps the two runs apart.
    journal.clear();
    ASSERT_TRUE(TutorialManager::StartTutorial("TEST", false));
    EXPECT_EQ(journal, std::vector<std::string>{"ONE.Entered"}) << "home is on top: entered within the start";
    TutorialManager::StopTutorial();
    EXPECT_EQ(journal, (std::vector<std::string>{"ONE.Entered", "ONE.Left", "ONE.Disabled"}));
    EXPECT_EQ(tutorial->Endings, (std::vector<bool>{true, false}));
    // An ending reported as false does not take back an earlier completion: Endings gains a second
    // entry, while the flag keeps the value from the first run.
    EXPECT_TRUE(tutorial->Completed);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Stopped tutorial \"TEST\" (has been completed: False)."));
}

TEST_F(TutorialTest, AStepEnteredWithItsMenuOnTopShowsItsMessageAtOnce) {
    // Set before the start, since the step enters within the start call when its menu is already
    // on top. ShowMessage without arguments takes text and placement from the messages file by the
    // step's id.
    one->WhenEntered = [](JournalStep& step) { step.ShowMessage(); };
    Open<TutorialTestHome>();
    ASSERT_TRUE(TutorialManager::StartTutorial("TEST"));
    Management::TutorialMessageBox* box = TutorialStep::MessageBox();
    ASSERT_NE(box, nullptr) << "within the start call";
    EXPECT_EQ(box->MessageText->Content, "First <color=orange>step</color>.");
    EXPECT_EQ(box->TitleText->Content, "Tutorial");
    EXPECT_EQ(box->Rect()->AnchorMin, Vector2(0.5f, 1.0f));
    EXPECT_EQ(box->Rect()->Pivot, Vector2(0.5f, 1.0f));
    EXPECT_EQ(box->MaxSize().x, 600.0f);
    EXPECT_GT(box->Size().y, 0.0f) << "laid out in the same frame";
    EXPECT_LE(box->Size().x, 600.0f);
    EXPECT_EQ(box->TargetPosition, Platform::Vector3(0, -100, 0));
    EXPECT_LT(box->Rect()->AnchoredPosition.y, -1500.0f) << "it enters from below the screen";

    // Glides: each frame part of the way, never past the target, and there within a second.
    float previous = box->Rect()->AnchoredPosition.y;
    // Both bounds are strict: the box must move up in each of these five frames and still be short
    // of -100. A jump straight to the target or an overshoot would fail here.
    for (int i = 0; i < 5; ++i) {
        Frames();
        float now = box->Rect()->AnchoredPosition.y;
        EXPECT_GT(now, previous);
        EXPECT_LT(now, -100.0f);
        previous = now;
    }
    Frames(60);
    EXPECT_NEAR(box->Rect()->AnchoredPosition.y, -100.0f, 0.5f);

    // The same box takes the next message: a message without width gets the default.
    two->ShowMessage("Next", {0, 0}, {40, 40}, -1.0f);
    EXPECT_EQ(TutorialStep::MessageBox(), box);
    // The width -1 is also what the parser stores for a message without maxWidth, so both ways of
    // leaving it out end at the same default.
    EXPECT_EQ(box->MaxSize().x, TutorialStep::DefaultMaxWidth);
    EXPECT_EQ(box->Rect()->Pivot, Vector2(0.0f, 0.0f));
}

// Covers the life of a box that is made without a running tutorial: its buttons are rebuilt by
// SetOptions, it outlives the answers, and a scene change closes it.
TEST_F(TutorialTest, TheBoxSwapsItsAnswersAndGoesWithTheScene) {
    Management::TutorialMessageBox* box =
        TutorialStep::ShowMessage("Tutorial", "Ready?", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, -1.0f);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Buttons().size(), 1u) << "Ok by default";
    EXPECT_EQ(box->Buttons()[0]->Text ? box->Buttons()[0]->Text->Content : "", "Ok");
    int yes = 0, clicked = 0, closed = 0;
    // The three listeners are attached before the options change on purpose. Replacing the buttons
    // drops listeners of a single answer, such as Yes, but keeps those of the general click event
    // and of closing.
    box->OnYesClicked.Subscribe([&] { ++yes; });
    box->OnButtonClicked.Subscribe([&] { ++clicked; });
    box->OnClosed.Subscribe([&] { ++closed; });

    box->SetOptions(Management::TutorialMessageBoxOptions::None);
    EXPECT_TRUE(box->Buttons().empty());
    EXPECT_FALSE(box->ButtonRoot->Owner().ActiveSelf());
    box->SetOptions(Management::TutorialMessageBoxOptions::YesNo);
    ASSERT_EQ(box->Buttons().size(), 2u);
    EXPECT_EQ(box->Buttons()[0]->Text->Content, "Yes");
    EXPECT_TRUE(box->ButtonRoot->Owner().ActiveSelf());
    // The box glides in from below the screen, so half a second passes before the button's centre
    // is read. Click uses that position for both press and release, and a moving button could be
    // missed.
    Frames(30);
    Click(CentreOf(*box->Buttons()[0]));
    EXPECT_EQ(yes, 0) << "subscribed before SetOptions: dropped";
    EXPECT_EQ(clicked, 1) << "kept";
    box->OnYesClicked.Subscribe([&] { ++yes; });
    Click(CentreOf(*box->Buttons()[0]));
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(TutorialStep::MessageBox(), box) << "no code closes it after an answer";

    // The blocker took its place under the UI root and swallows what is not the box.
    ASSERT_TRUE(box->RaycastBlockingPanel);
    EXPECT_EQ(box->RaycastBlockingPanel->Owner().Parent(), box->Owner().Parent());
    // The lower sibling index puts the blocker behind the box, so the box's own buttons still
    // receive clicks. As siblings they also have to keep this order under their shared parent.
    EXPECT_LT(box->RaycastBlockingPanel->Owner().SiblingIndex(), box->Owner().SiblingIndex());

    // A Ref turns empty when its object is destroyed, so it can be tested after the scene change,
    // when a plain pointer to the blocker could no longer be used.
    Platform::Ref<Platform::SceneObject> blocker(&box->RaycastBlockingPanel->Owner());
    World().LoadScene("Other");
    Frames();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(blocker);
    EXPECT_EQ(TutorialStep::MessageBox(), nullptr);
}

TEST_F(TutorialTest, ACanvasPointerLeadsToItsTargetAndOnlyItsOverlayGetsThrough) {
    auto& home = Open<TutorialTestHome>();
    Frames();
    Platform::Button& play = HomeButton(home, "Play");
    Platform::Button& garage = HomeButton(home, "Garage");
    int plays = 0, garages = 0;
    play.OnClick.Subscribe([&] { ++plays; });
    garage.OnClick.Subscribe([&] { ++garages; });
    Platform::Rect garageAt = garage.GetComponent<Platform::RectTransform>()->ScreenRect();

    {
        // Without an explicit origin the line starts at the message box, so a pointer asked for
        // before a box is shown gives null and a warning. The inner scope ends the capture there.
        LogCapture log;
        EXPECT_EQ(TutorialManager::PointToButton(play, true), nullptr);
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, "Unable to show pointer because the tutorial message box is null."));
    }
    Management::TutorialMessageBox* box =
        TutorialStep::ShowMessage("Tutorial", "Press play", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, 500.0f);
    ASSERT_NE(box, nullptr);
    Management::TutorialPointer* pointer = TutorialManager::PointToButton(play, true);
    ASSERT_NE(pointer, nullptr);
    Platform::Ref<Management::TutorialPointer> alive(pointer);
    // Sixty frames let the box come to rest, as it is the line's origin, and make up one full wave
    // of the target's pulse. With the 30 frames further down that is one and a half waves, the
    // point where the scale reaches 1.1. Frames added in between would shift that reading.
    Frames(60);

    // The line lies just before the target among its siblings, out of the row's layout.
    Management::TutorialPointerLine* line = pointer->PointerLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Owner().Parent(), play.Owner().Parent());
    EXPECT_EQ(line->Owner().SiblingIndex() + 1, play.Owner().SiblingIndex());
    EXPECT_EQ(garage.GetComponent<Platform::RectTransform>()->ScreenRect(), garageAt) << "the row is as it was";
    // It runs from the box's centre to the button's: its middle halfway, its length the distance, turned to it.
    Platform::Vector3 from = pointer->GetOriginCenter();
    Platform::Vector3 to = pointer->GetTargetCenter();
    Vector2 d(to.x - from.x, to.y - from.y);
    EXPECT_LT(glm::length(line->Rect()->ScreenPosition() - (Vector2(from) + d * 0.5f)), 0.01f);
    EXPECT_NEAR(line->Rect()->SizeDelta.x, glm::length(d), 0.01f) << "one pixel a unit";
    // Turning the unit x vector by the line's rotation gives the direction in which it is drawn,
    // and its angle can then be compared with that of the vector between the two centres.
    Platform::Vector3 along = line->Owner().LocalRotation() * Platform::Vector3(1, 0, 0);
    EXPECT_NEAR(std::atan2(along.y, along.x), std::atan2(d.y, d.x), 1e-4f);

    // The outline stands 5 units outside the button; the overlay covers the button and sits above the blocker.
    Platform::Rect target = UnscaledPlayRect(play);
    Platform::Rect outline = pointer->Image->Rect()->ScreenRect();
    EXPECT_NEAR(outline.Width, target.Width + 10.0f, 0.8f);
    Platform::Rect overlay = pointer->Overlay->ScreenRect();
    EXPECT_NEAR(overlay.X, target.X, 0.01f);
    EXPECT_NEAR(overlay.Width, target.Width, 0.01f);
    EXPECT_GT(pointer->Overlay->Owner().SiblingIndex(), box->RaycastBlockingPanel->Owner().SiblingIndex());

    // The target pulses, a wave a second; the overlay presses it; the blocker swallows the press elsewhere.
    Frames(30);
    EXPECT_NEAR(play.Owner().LocalScale().x, 1.1f, 0.01f) << "at the top of a wave";
    // The place was recorded before the pointer existed, and the row has not moved since, so this
    // click would hit the garage button if the blocker let it through.
    Click(garageAt.Center());
    EXPECT_EQ(garages, 0);
    Click(overlay.Center());
    EXPECT_EQ(plays, 1);

    // A move under 0.1 keeps the overlay where it is; a larger one fits it again.
    auto& row = *home.Owner().Find("Row")->GetComponent<Platform::RectTransform>();
    row.AnchoredPosition.x += 0.05f;
    Frames();
    EXPECT_NEAR(pointer->Overlay->ScreenRect().X, overlay.X, 1e-4f);
    row.AnchoredPosition.x += 30.0f;
    Frames();
    // The new fit uses the target's real position, so the small move that was ignored is made up
    // for: 0.05 and 30 add up to 30.05 from the first overlay position.
    EXPECT_NEAR(pointer->Overlay->ScreenRect().X, overlay.X + 30.05f, 0.01f);

    // Destroying the pointers puts the button back at scale 1 and takes what they made with them.
    Platform::Ref<Platform::SceneObject> overlayObject(&pointer->Overlay->Owner());
    Platform::Ref<Platform::SceneObject> lineObject(&line->Owner());
    Manager().DestroyPointers();
    Frames();
    // The button was in the middle of its pulse, so without this reset it would stay enlarged
    // after the tutorial has moved on.
    EXPECT_EQ(play.Owner().LocalScale(), Platform::Vector3(1.0f));
    EXPECT_FALSE(overlayObject);
    EXPECT_FALSE(lineObject);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(Manager().Pointers().empty());

    // A pointer whose target goes is dropped the next frame.
    TutorialManager::PointToButton(garage, false);
    ASSERT_EQ(Manager().Pointers().size(), 1u);
    World().Destroy(garage.Owner());
    Frames(2);
    EXPECT_TRUE(Manager().Pointers().empty());
}

TEST_F(TutorialTest, ACanvasLineIsLevelOrUprightBetweenItsEnds) {
    auto& home = Open<TutorialTestHome>();
    Frames();
    auto& origin = *home.Owner().Find("Row/Garage")->GetComponent<Platform::RectTransform>();
    auto& target = *home.Owner().Find("Row/Play")->GetComponent<Platform::RectTransform>();
    // The origin is handed over here, so no message box is needed. The target comes first and the
    // origin second.
    Management::TutorialPointer* level = TutorialManager::PointToObject(target, origin);
    ASSERT_NE(level, nullptr);
    Frames();
    Management::TutorialPointerLine& line = *level->PointerLine();
    EXPECT_NEAR((line.Owner().LocalRotation() * Platform::Vector3(1, 0, 0)).x, 1.0f, 1e-5f) << "unturned";
    EXPECT_NEAR(line.Rect()->SizeDelta.x, 220.0f, 1e-3f) << "the centres are 220 apart";

    // Straight above the origin: a quarter turn, as long as the distance.
    auto& sky = *home.Owner().Find("Row")->GetComponent<Platform::RectTransform>();
    // The layout group sets the positions of its children, so it would undo the move of the target
    // that follows.
    sky.Owner().GetComponent<Platform::LayoutGroup>()->SetEnabled(false);
    target.AnchoredPosition = origin.AnchoredPosition + Vector2(0, 300);
    Frames();
    // A quarter turn carries the x axis onto the y axis, hence y near 1. The line object is the
    // one from before, so its length going from 220 to 300 shows that it is fitted again as its
    // ends move.
    Platform::Vector3 along = line.Owner().LocalRotation() * Platform::Vector3(1, 0, 0);
    EXPECT_NEAR(along.y, 1.0f, 1e-5f);
    EXPECT_NEAR(line.Rect()->SizeDelta.x, 300.0f, 1e-3f);
}

TEST_F(TutorialTest, AWorldSpacePointerDrawsItsLineFromTheNextFrameAndPressesTheWidget) {
    TutorialStep::ShowMessage("Tutorial", "Tap the sign", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, 500.0f);
    auto* widget = World().Find("Gui/WorldButton")->GetComponent<TessaroEngine::Gui::Button>();
    ASSERT_NE(widget, nullptr);
    int clicks = 0;
    widget->OnClicked.Subscribe([&](TessaroEngine::Gui::GuiComponent&) { ++clicks; });
    // A widget of the world-space GUI gets the legacy pointer, whose line is a list of points in
    // the world rather than a stretched canvas rectangle.
    Management::LegacyTutorialPointer* pointer = TutorialManager::PointToButton(*widget, true);
    ASSERT_NE(pointer, nullptr);
    ASSERT_NE(pointer->Line(), nullptr);
    EXPECT_FALSE(pointer->Line()->Owner().ActiveSelf()) << "no line on the frame it was made";
    Frames();
    ASSERT_TRUE(pointer->Line()->Owner().ActiveSelf());
    ASSERT_EQ(pointer->Line()->Points.size(), 2u);
    Platform::Vector3 centre = pointer->GetTargetCenter();
    // The second point is the target's end. It is set 0.1 along z from the centre, so the check
    // has to add the same offset.
    EXPECT_EQ(pointer->Line()->Points[1], centre + Platform::Vector3(0, 0, 0.1f));

    // The overlay covers the widget's sprite on screen and clicks it.
    Frames();
    auto* camera = TessaroEngine::Gui::GuiManager::Instance()->GuiCamera();
    Vector2 onScreen(camera->WorldToScreenPoint(centre));
    // The overlay lives on the canvas and the widget in the world, so the widget's centre is first
    // projected through the GUI camera to compare the two in pixels.
    EXPECT_LT(glm::length(pointer->Overlay->ScreenRect().Center() - onScreen), 0.5f);
    Click(onScreen);
    EXPECT_EQ(clicks, 1);

    // A world-space target without a sprite cannot be fitted: said every frame.
    LogCapture log;
    auto* box = TutorialStep::MessageBox();
    Management::LegacyTutorialPointer* bare =
        TutorialManager::PointToObject(*World().Find("Gui/Plain"), box->ContentRoot->Owner());
    TutorialManager::CreateOverlayButton(*bare, {});
    Frames(2);
    // Two frames ran, so a warning given just once would fail here.
    EXPECT_GE(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the target does not have a sprite renderer"));
}

}  // namespace
}  // namespace Velmora::Testing
