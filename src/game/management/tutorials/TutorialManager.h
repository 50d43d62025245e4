#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Manager.h"
#include "engine/gui/Button.h"
#include "game/management/tutorials/Tutorial.h"
#include "game/management/tutorials/TutorialMessageBox.h"
#include "game/management/tutorials/TutorialPointer.h"
#include "game/management/tutorials/TutorialStep.h"
#include "platform/render/Sprite.h"

namespace Velmora::Management {

/// Keeps the registered tutorials, runs at most one, moves it from step to step and checks each frame whether the
/// current step's menu is in front. The running tutorial and its step are statics, so any screen can ask whether a
/// tutorial is in progress. One manager serves the whole run, so a tutorial goes on across scene changes; the
/// message box and the pointers live under the scene's UI root and go with it.
class TutorialManager : public TessaroEngine::Core::Manager<TutorialManager> {
public:
    Platform::Ref<TutorialMessageBox> MessageBoxTemplate;
    Platform::Ref<Platform::LineRenderer> LineRendererTemplate;  ///< line of pointers at world-space widgets
    Platform::Ref<TutorialPointerLine> PointerLineTemplate;      ///< line of pointers at canvas controls
    Platform::Ref<Platform::Sprite> SelectionSprite;             ///< nine-sliced outline around a canvas target
    Platform::Ref<Platform::Sprite> YesButtonSprite;             ///< kept for the templates; nothing reads it

    using TutorialFactory = std::function<std::shared_ptr<Management::Tutorial>()>;
    /// The tutorials every run registers when the manager wakes; the game adds its own when it registers types.
    static void AddDefaultTutorial(TutorialFactory factory);

    static void Describe(Platform::Fields<TutorialManager>& fields);
    bool IsPersistentManager() const override { return true; }

    static bool IsTutorialInProgress() { return Tutorial() != nullptr; }
    static Management::Tutorial* Tutorial();
    static TutorialStep* Step();
    static int StepIndex();
    /// The running tutorial's steps; empty when none runs.
    static const std::vector<std::shared_ptr<TutorialStep>>& Steps();
    const std::vector<std::shared_ptr<Management::Tutorial>>& Tutorials() const { return tutorials; }

    static Platform::Event<Management::Tutorial&>& OnTutorialStarted();
    static Platform::Event<Management::Tutorial&>& OnTutorialStopped();

    void AddTutorial(std::shared_ptr<Management::Tutorial> tutorial);
    static Management::Tutorial* GetTutorial(std::string_view tutorialId);

    static bool StartTutorial(std::string_view tutorialId, bool ignoreIfAlreadyCompleted = true);
    static bool StartTutorial(Management::Tutorial& tutorial, bool ignoreIfAlreadyCompleted = true);
    static void StopTutorial();
    static void GoToNextStep();
    static void SetStep(TutorialStep* step, bool forceContext);
    static void SetStep(int index, bool forceContext);
    /// Reads the running tutorial's messages again and enters the current step afresh.
    void ReloadStep();
    static const TutorialMessage* GetTutorialMessage(std::string_view id);

    // ---- Pointers ------------------------------------------------------------------------------------------------
    /// True while a tutorial message box is live; otherwise a warning.
    static bool CanCreatePointer();
    /// Points from the box at a canvas button; selectable: an overlay over it presses it, or runs the callback.
    static TutorialPointer* PointToButton(Platform::Button& button, bool makeSelectable,
                                          std::function<void()> callback = {});
    /// Points from the box at a world-space button.
    static LegacyTutorialPointer* PointToButton(TessaroEngine::Gui::Button& button, bool makeSelectable,
                                                std::function<void()> callback = {});
    static std::vector<TutorialPointer*> PointToButtons(std::span<Platform::Button* const> buttons,
                                                        bool makeSelectable);
    static TutorialPointer* PointToObject(Platform::RectTransform& target, Platform::RectTransform& origin);
    static LegacyTutorialPointer* PointToObject(Platform::SceneObject& target, Platform::SceneObject& origin);
    static std::vector<TutorialPointer*> PointToObjects(std::span<Platform::RectTransform* const> targets,
                                                        Platform::RectTransform& origin);
    /// An invisible button above every menu and the box's blocking panel, not yet placed.
    static Platform::Button* CreateOverlayButton(std::function<void()> callback);
    static Platform::Button* CreateOverlayButton(BaseTutorialPointer& pointer, std::function<void()> callback);

    void AddPointer(std::shared_ptr<BaseTutorialPointer> pointer);
    void DestroyPointers();
    const std::vector<std::shared_ptr<BaseTutorialPointer>>& Pointers() const { return pointers; }

protected:
    void AwakeManager() override;
    void OnFrame() override;

private:
    struct RunState {
        std::shared_ptr<Management::Tutorial> Running;
        std::shared_ptr<TutorialStep> Current;
        int StepIndex = -1;
        Platform::Event<Management::Tutorial&> Started;
        Platform::Event<Management::Tutorial&> Stopped;
    };
    static inline Platform::PerRun<RunState> state;
    static std::vector<TutorialFactory>& DefaultTutorials();

    void OnPointerDestroyed(BaseTutorialPointer& pointer);
    void UpdatePointers();

    std::vector<std::shared_ptr<BaseTutorialPointer>> pointers;
    std::vector<std::shared_ptr<BaseTutorialPointer>> released;  ///< destroyed this frame, freed at the next
    std::vector<std::shared_ptr<Management::Tutorial>> tutorials;
    std::map<std::string, std::shared_ptr<Management::Tutorial>, std::less<>> tutorialsById;
};

}  // namespace Velmora::Management
