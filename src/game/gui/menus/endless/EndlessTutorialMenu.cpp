/*
 * Leafs through a list of tutorial pages, showing one at a time. Creation connects the buttons and
 * collects the pages into texts; each stacking starts again at the first page, and Back and Next
 * move through SetTextIndex, which keeps page, buttons and step counter in agreement. With no
 * pages the screen closes itself a frame later.
 */
#include "game/gui/menus/endless/EndlessTutorialMenu.h"

#include <algorithm>

#include "engine/gui/MenuManager.h"
#include "game/social/GameServiceManager.h"
#include "platform/base/Format.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

using namespace Platform;

void EndlessTutorialMenu::Describe(Fields<EndlessTutorialMenu>& fields) {
    fields.Add("ButtonBack", &EndlessTutorialMenu::ButtonBack)
        .Add("ButtonNext", &EndlessTutorialMenu::ButtonNext)
        .Add("ButtonStart", &EndlessTutorialMenu::ButtonStart)
        .Add("TextsRoot", &EndlessTutorialMenu::TextsRoot)
        .Add("TextCurrentStep", &EndlessTutorialMenu::TextCurrentStep)
        .Add("GameServiceTexts", &EndlessTutorialMenu::GameServiceTexts);
}

void EndlessTutorialMenu::OnCreate() {
    Menu::OnCreate();
    if (ButtonBack) ButtonBack->OnClicked.Subscribe(this, &EndlessTutorialMenu::OnButtonBackClicked);
    if (ButtonNext) ButtonNext->OnClicked.Subscribe(this, &EndlessTutorialMenu::OnButtonNextClicked);
    if (ButtonStart) ButtonStart->OnClicked.Subscribe(this, &EndlessTutorialMenu::OnButtonStartClicked);
    CacheTexts();
}

// Hides every page and rebuilds the list from the children of TextsRoot. Without that root the
// list stays empty, which makes OnStacked close the screen.
void EndlessTutorialMenu::CacheTexts() {
    texts.clear();
    if (!TextsRoot) return;
    bool hasService = Social::GameServiceManager::GameService() != nullptr;
    for (const auto& child : TextsRoot->Children()) {
        Ref<SceneObject> page(child.get());
        // A page counts as a service page when the same object is listed in GameServiceTexts.
        bool needsService = std::find(GameServiceTexts.begin(), GameServiceTexts.end(), page) != GameServiceTexts.end();
        if (needsService && !hasService) {
            // Hidden and kept out of the list, so the numbering has no gap: five children with one
            // service page and no service give "1/4" to "4/4".
            child->SetActive(false);
            continue;
        }
        child->SetActive(false);
        texts.push_back(page);
    }
}

// The range check covers the initial index of -1 and an index left over from a longer list.
SceneObject* EndlessTutorialMenu::CurrentText() const {
    if (textIndex < 0 || textIndex >= PageCount()) return nullptr;
    return texts[static_cast<std::size_t>(textIndex)].Get();
}

void EndlessTutorialMenu::OnStacked() {
    if (ButtonBack) ButtonBack->Owner().SetActive(true);
    if (ButtonNext) ButtonNext->Owner().SetActive(true);
    if (ButtonStart) ButtonStart->Owner().SetActive(false);
    // A screen without pages has nothing to teach: it closes, and the match goes on.
    if (texts.empty()) {
        // Waits a frame so that the closing does not run inside the stacking callback itself.
        StartRoutine(CloseSoon());
        return;
    }
    SetTextIndex(0);
}

Routine EndlessTutorialMenu::CloseSoon() {
    co_await NextFrame();
    Close();
}

// With three pages, index 2 shows Back and Start, hides Next and writes "3/3". A single page shows
// Start alone.
void EndlessTutorialMenu::SetTextIndex(int index) {
    int count = PageCount();
    // Has to come before the clamp, whose upper bound would otherwise be -1, below its lower
    // bound.
    if (count == 0) return;
    index = std::clamp(index, 0, count - 1);
    // The old page must be hidden before textIndex changes, because CurrentText reads that field.
    if (SceneObject* page = CurrentText()) page->SetActive(false);
    textIndex = index;
    if (SceneObject* page = CurrentText()) page->SetActive(true);
    if (ButtonBack) ButtonBack->Owner().SetActive(index > 0);
    if (ButtonNext) ButtonNext->Owner().SetActive(index < count - 1);
    if (ButtonStart) ButtonStart->Owner().SetActive(index == count - 1);
    if (TextCurrentStep) TextCurrentStep->Text = Format("{0}/{1}", index + 1, count);
}

void EndlessTutorialMenu::OnButtonStartClicked(TessaroEngine::Gui::GuiComponent& /*sender*/) {
    if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) menus->DeactivateMenu();
}

}  // namespace Velmora::Gui
