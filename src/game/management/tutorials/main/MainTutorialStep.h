#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/gui/Button.h"
#include "game/management/tutorials/TutorialStep.h"
#include "platform/canvas/Button.h"

namespace Velmora::Management {

/// A step of the main tutorial, with the two things every lesson does: show one of the tutorial's messages, and
/// point at the control to press. A press that the screen refuses (it answers with a message box: too few coins, a
/// full boost storage) or a control that cannot be pressed (a locked slot, missing data) would leave the answer
/// under the tutorial's blocking panel and the player locked in; the tutorial stops instead, with a warning.
class MainTutorialStep : public TutorialStep {
public:
    using TutorialStep::TutorialStep;

protected:
    /// This step is the running tutorial's current one: its listeners still have something to do.
    bool IsCurrent() const;
    /// Shows the running tutorial's message of that ID without answers; null (and a warning) when it cannot.
    TutorialMessageBox* Say(std::string_view messageId);
    /// Points at the button and lets the overlay press it; after an accepted press `then` runs. False when the
    /// tutorial had to stop instead.
    bool PointAndPress(Platform::Button& button, std::function<void()> then = {});
    bool PointAndPress(TessaroEngine::Gui::Button& button, std::function<void()> then = {});
    /// The same for a button the screen may lack: without it the tutorial stops, saying what is missing.
    bool PointAndPress(Platform::Button* button, std::string_view missing, std::function<void()> then = {});
    bool PointAndPress(TessaroEngine::Gui::Button* button, std::string_view missing, std::function<void()> then = {});
    /// True when the press brought up the menu the next step needs; otherwise the tutorial stops (the screen is
    /// missing from the scene, or the press went elsewhere).
    template <class T>
    static bool Opened(std::string_view what) {
        return Opened(Platform::TypeOf<T>(), what);
    }
    static bool Opened(const Platform::TypeInfo& menuType, std::string_view what);
    /// Says why the lesson cannot go on and stops the tutorial, so that the player can carry on alone.
    static void Abandon(const std::string& reason);

private:
    /// The overlay's callback: the press, judged.
    static std::function<void()> Checked(std::string what, std::function<void()> press, std::function<void()> then);
    /// Runs a press and judges it: a message box that came up in front of the screen means it was refused.
    static void PressAndCheck(const std::string& what, const std::function<void()>& press,
                              const std::function<void()>& then);
};

}  // namespace Velmora::Management
