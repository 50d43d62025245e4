#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/gui/InputBlocker.h"
#include "platform/base/Event.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/PointerEvents.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Velmora::Social {

/// Takes every pointer event that reaches it, as the framework's blocker does, and the submit key as well, so that
/// nothing behind the card reacts while it shows.
class PointerSink : public TessaroEngine::Gui::InputBlocker, public Platform::SubmitHandler {
public:
    void OnSubmit() override {}
};

/// The local game service's own screen: a card over everything (both user interfaces), which takes every pointer
/// and closes with its button or the Escape key. It fades on real time, so it works while the game is paused. It is
/// not a menu: the menu stack does not know it.
class LeaderboardCard : public Platform::Component {
public:
    Platform::Ref<Platform::Text> Title;
    Platform::Ref<Platform::Text> Note;
    Platform::Ref<Platform::RectTransform> Rows;         ///< where the rows go, top down
    Platform::Ref<Platform::RectTransform> RowTemplate;  ///< an inactive row, copied for each line
    Platform::Ref<Platform::Button> CloseButton;
    Platform::Ref<Platform::CanvasGroup> Group;
    float FadeTime = 0.2f;    ///< seconds of real time, in and out
    float RowHeight = 84.0f;  ///< canvas units from one row to the next
    Platform::Event<> OnClosed;

    static void Describe(Platform::Fields<LeaderboardCard>& fields);

    /// Fills the card: its title, a note under it, and one row (a name and a value) per line.
    void Show(const std::string& title, const std::string& note,
              const std::vector<std::pair<std::string, std::string>>& lines);
    /// Fades out and goes.
    void Close();
    bool IsClosing() const { return closing; }
    /// The rows shown, top down.
    std::vector<std::pair<std::string, std::string>> Lines() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Platform::Routine Fade(float from, float to, bool destroyAfter);

    bool closing = false;
    std::vector<Platform::Ref<Platform::SceneObject>> rows;
};

}  // namespace Velmora::Social
