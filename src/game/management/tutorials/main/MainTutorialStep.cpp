/*
 * Shows a lesson's message, leads the player to a button and judges what the press did.
 * PointAndPress hands TutorialManager a callback built by Checked; when it fires, PressAndCheck
 * runs the press, compares the active menu before and after, and calls the lesson's follow-up if
 * nothing refused it. Failures on this path end in Abandon, which logs the reason and stops the
 * tutorial.
 */
#include "game/management/tutorials/main/MainTutorialStep.h"

#include "engine/gui/menus/MessageBox.h"
#include "game/management/tutorials/TutorialManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Velmora::Management {

using namespace Platform;
using TessaroEngine::Gui::Menu;

namespace {

std::string ButtonName(const Component& button) { return button.Owner().Name; }

}  // namespace

bool MainTutorialStep::IsCurrent() const { return TutorialManager::Step() == this; }

TutorialMessageBox* MainTutorialStep::Say(std::string_view messageId) {
    const TutorialMessage* message = TutorialManager::GetTutorialMessage(messageId);
    if (!message) {
        Log::Warning(Format("Could not find the tutorial message \"{0}\".", messageId));
        return nullptr;
    }
    TutorialMessageBox* box = ShowMessage(*message);
    // Set with each message because the box is shared and may still carry the options of an
    // earlier one.
    if (box) box->SetOptions(TutorialMessageBoxOptions::None);
    return box;
}

bool MainTutorialStep::PointAndPress(Platform::Button& button, std::function<void()> then) {
    std::string what = ButtonName(button);
    // Checked before pointing, since the overlay would otherwise lead to a button that cannot
    // respond. The overload for engine buttons leaves this check out because its buttons may still
    // be appearing.
    if (!button.Owner().ActiveInHierarchy() || !button.IsInteractable()) {
        Abandon(Format("The button \"{0}\" cannot be pressed.", what));
        return false;
    }
    // Holds a reference, not a raw pointer, because the press comes later: if the button is gone
    // by then, nothing is pressed.
    std::function<void()> press = [handle = Ref<Platform::Button>(&button)] {
        if (Platform::Button* alive = handle.Get()) alive->OnSubmit();
    };
    // The name is copied into the callback, not moved, as the message below still needs it.
    if (!TutorialManager::PointToButton(button, true, Checked(what, std::move(press), std::move(then)))) {
        Abandon(Format("Could not point at the button \"{0}\".", what));
        return false;
    }
    return true;
}

bool MainTutorialStep::PointAndPress(TessaroEngine::Gui::Button& button, std::function<void()> then) {
    // A world-space screen may still be showing its buttons as it comes in: the pointer follows once they appear.
    std::string what = ButtonName(button);
    std::function<void()> press = [handle = Ref<TessaroEngine::Gui::Button>(&button)] {
        if (TessaroEngine::Gui::Button* alive = handle.Get()) alive->Click();
    };
    if (!TutorialManager::PointToButton(button, true, Checked(what, std::move(press), std::move(then)))) {
        Abandon(Format("Could not point at the button \"{0}\".", what));
        return false;
    }
    return true;
}

bool MainTutorialStep::PointAndPress(Platform::Button* button, std::string_view missing, std::function<void()> then) {
    // Dereferencing selects the overload that takes a reference, which does the work.
    if (button) return PointAndPress(*button, std::move(then));
    Abandon(std::string(missing));
    return false;
}

bool MainTutorialStep::PointAndPress(TessaroEngine::Gui::Button* button, std::string_view missing,
                                     std::function<void()> then) {
    if (button) return PointAndPress(*button, std::move(then));
    Abandon(std::string(missing));
    return false;
}

std::function<void()> MainTutorialStep::Checked(std::string what, std::function<void()> press,
                                                std::function<void()> then) {
    return [what = std::move(what), press = std::move(press), then = std::move(then)] {
        PressAndCheck(what, press, then);
    };
}

void MainTutorialStep::PressAndCheck(const std::string& what, const std::function<void()>& press,
                                     const std::function<void()>& then) {
    // Taken before the press, which may change the active menu. As a reference it also copes with
    // the press destroying that menu.
    Ref<Menu> before(GetActiveMenu());
    press();
    // The press runs the button's own listeners, which may have ended the tutorial; the follow-up
    // must not run then.
    if (!TutorialManager::IsTutorialInProgress()) return;
    Menu* after = GetActiveMenu();
    // Only a box that is new counts as a refusal: one already active before the press does not,
    // nor does an ordinary menu that opened. The cast also accepts subclasses of the message box,
    // unlike the exact test in EvaluateContext.
    if (after && after != before.Get() && dynamic_cast<TessaroEngine::Gui::Menus::MessageBox*>(after)) {
        Abandon(Format("The press on \"{0}\" was refused.", what));
        return;
    }
    if (then) then();
}

bool MainTutorialStep::Opened(const TypeInfo& menuType, std::string_view what) {
    Menu* top = GetActiveMenu();
    // A subclass of the expected menu counts as opened too.
    if (top && top->Type().IsA(menuType)) return true;
    Abandon(Format("{0} did not open.", what));
    return false;
}

void MainTutorialStep::Abandon(const std::string& reason) {
    Tutorial* tutorial = TutorialManager::Tutorial();
    // With no tutorial running there is nothing to stop, so a second call after a stop logs
    // nothing.
    if (!tutorial) return;
    TutorialStep* step = TutorialManager::Step();
    // Logged before stopping, while the tutorial and its current step can still be named; without
    // a step the name is left empty.
    Log::Warning(Format("{0} Stopping tutorial \"{1}\" at step \"{2}\".", reason, tutorial->Id, step ? step->Id : ""));
    TutorialManager::StopTutorial();
}

}  // namespace Velmora::Management
