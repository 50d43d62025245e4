#include "game/cutscenes/Cutscene.h"

#include "engine/gui/Menu.h"
#include "engine/gui/MenuManager.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::Cutscenes {

using TessaroEngine::Gui::MenuManager;

void Cutscene::Describe(Platform::Fields<Cutscene>& fields) {
    fields.Add("StepsRoot", &Cutscene::StepsRoot)
        .Add("ResetObjectFinders", &Cutscene::ResetObjectFinders)
        .Add("DisableBackButton", &Cutscene::DisableBackButton)
        .Add("PlayOnStart", &Cutscene::PlayOnStart);
}

void Cutscene::OnCreate() {
    CacheSteps();
    CacheObjectFinders();
}

void Cutscene::OnStart() {
    if (PlayOnStart) Play();
}

void Cutscene::OnFrame() {
    if (!playing) return;
    // On the back key's release, taken as the menus take it: the same release must not also open the pause menu
    // behind the skipped cutscene.
    if (TessaroEngine::Gui::Menu::ConsumeBackKey()) Skip();
}

const std::vector<Platform::Ref<Step>>& Cutscene::Steps() const {
    static const std::vector<Platform::Ref<Step>> none;
    return steps ? *steps : none;
}

Step* Cutscene::CurrentStep() const {
    if (!steps || stepIndex < 0 || stepIndex >= static_cast<int>(steps->size())) return nullptr;
    return (*steps)[static_cast<std::size_t>(stepIndex)].Get();
}

void Cutscene::CacheSteps() {
    steps.emplace();
    Platform::SceneObject* root = StepsRoot.Get();
    if (!root) return;
    for (const auto& child : root->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        Step* step = child->GetComponent<Step>();
        if (!step) step = &child->AddComponent<Step>();
        steps->emplace_back(step);
    }
}

void Cutscene::CacheObjectFinders() {
    finders.emplace();
    for (ObjectFinder* finder : Owner().GetComponentsInChildren<ObjectFinder>()) finders->emplace_back(finder);
}

void Cutscene::ClearObjectFinderCaches() {
    if (!finders) CacheObjectFinders();
    for (const auto& finder : *finders)
        if (finder) finder->ClearCache();
}

void Cutscene::Play() {
    if (!steps) CacheSteps();
    // Checked first: a cutscene that cannot play never finishes, so it must not take the back key from the menus.
    if (!StepsRoot) {
        Platform::Log::Warning("Can't play cutscene \"" + Owner().Name + "\" because the steps root is not set.");
        return;
    }
    // The cutscene takes the back key for its own skip.
    if (DisableBackButton) MenuManager::SetUseHardwareBackButton(false);
    ClearObjectFinderCaches();
    playing = true;
    playRoutine = StartRoutine(UpdatePlay());
    OnStarted.Raise(*this);
}

Platform::Routine Cutscene::UpdatePlay() {
    for (std::size_t i = 0; i < steps->size(); ++i) {
        stepIndex = static_cast<int>(i);
        Step* step = (*steps)[i].Get();
        if (!step) continue;
        step->Play();
        while (step->IsPlaying()) co_await Platform::NextFrame();
    }
    stepIndex = 0;
    ClearObjectFinderCaches();
    playing = false;
    playRoutine.Reset();
    Finish();
}

void Cutscene::Skip() {
    if (!playing) return;
    Stop();
    ClearObjectFinderCaches();
    for (std::size_t i = static_cast<std::size_t>(stepIndex); i < Steps().size(); ++i) {
        stepIndex = static_cast<int>(i);
        if (Step* step = (*steps)[i].Get()) step->Skip();
    }
    Finish();
}

void Cutscene::Stop() {
    if (Step* step = CurrentStep()) step->Stop();
    if (playing) {
        StopRoutine(playRoutine);
        playRoutine.Reset();
        playing = false;
    }
}

void Cutscene::Finish() {
    if (DisableBackButton) MenuManager::SetUseHardwareBackButton(true);
    // The screen's sleep timeout is left alone: the platform keeps the screen awake while the game runs.
    OnCompleted.Raise(*this);
}

}  // namespace Velmora::Cutscenes
