#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Object.h"
#include "platform/content/ContentLibrary.h"
#include "platform/math/Math.h"

namespace Velmora::Management {

class TutorialStep;

/// One text of a tutorial and where its box stands: an anchor point in the parent, the box's own pivot and an
/// offset from the anchor, in canvas units. A width of -1 asks for the default width.
class TutorialMessage {
public:
    std::string Id;
    std::string Text;
    Platform::Vector2 Anchor{0.5f, 0.5f};    ///< fraction of the parent
    Platform::Vector2 Pivot{0.5f, 0.5f};     ///< fraction of the box
    Platform::Vector2 Position{0.0f, 0.0f};  ///< canvas units from the anchor
    float MaxWidth = -1.0f;                  ///< canvas units; negative: the default width

    TutorialMessage(std::string id, std::string text) : Id(std::move(id)), Text(std::move(text)) {}
};

/// A scripted run of steps through the menus, and the texts it shows. The texts come from an XML file in the
/// folder "Tutorials", so that wording, placement and width change without touching the steps:
///
///     <messages>
///       <message id="MAIN_003" pivot="0.5, 1" position="0, -160" maxWidth="700">Pick the first event.</message>
///     </messages>
///
/// "anchor" defaults to the pivot, the pivot to the middle, the position to (0, 0). A file that is not well-formed
/// is reported once and leaves the tutorial without texts; the tutorial still runs.
class Tutorial : public Platform::Object {
public:
    static constexpr std::string_view MessagesRootFolder = "Tutorials";

    std::string Id;
    /// The messages file last loaded, kept for reloading; null when none was found.
    const Platform::TextAsset* TutorialMessages = nullptr;

    Tutorial(std::string id, std::string_view tutorialMessagesFileName,
             std::vector<std::shared_ptr<TutorialStep>> newSteps);

    virtual bool HasBeenCompleted() const = 0;
    virtual void SetCompleted(bool hasBeenCompleted, bool saveProfile) = 0;
    virtual void OnStarted() {}
    /// However a tutorial ends, it counts as completed.
    virtual void OnEnded(bool isCompleted);

    void SetSteps(std::vector<std::shared_ptr<TutorialStep>> newSteps);
    const std::vector<std::shared_ptr<TutorialStep>>& Steps() const { return steps; }
    /// The step's index in the run, -1 when it is not one of this tutorial's.
    int IndexOf(const TutorialStep* step) const;
    TutorialStep* GetStep(std::string_view stepId) const;
    const TutorialMessage* GetMessage(std::string_view id) const;
    const std::map<std::string, TutorialMessage, std::less<>>& Messages() const { return tutorialMessages; }

    /// Loads "Tutorials/<fileName>", the game's copy first. A missing file is reported and changes nothing.
    void LoadMessages(std::string_view fileName);
    /// Replaces the messages with those of a text (none for null).
    void LoadMessages(const Platform::TextAsset* resource);
    void ReloadMessages() { LoadMessages(TutorialMessages); }
    /// Replaces the messages with those of an XML text; the name only appears in warnings.
    void ParseMessages(std::string_view xml, std::string_view sourceName);

    /// A stored-preference key for a completion flag: "COMPLETED_TUTORIAL_" and the ID.
    std::string GetPropertiesKey() const { return "COMPLETED_TUTORIAL_" + Id; }

private:
    std::vector<std::shared_ptr<TutorialStep>> steps;
    std::map<std::string, std::shared_ptr<TutorialStep>, std::less<>> stepsById;
    std::map<std::string, TutorialMessage, std::less<>> tutorialMessages;
};

}  // namespace Velmora::Management
