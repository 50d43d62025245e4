#pragma once

#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "platform/render/text/TextMesh.h"

namespace Velmora::Gui {

/// The pages shown before a player's first endless wave: Back and Next leaf through them, Start on the last page
/// closes the screen. Pages about the game service are left out when there is none.
class EndlessTutorialMenu : public TessaroEngine::Gui::Menu {
public:
    Platform::Ref<TessaroEngine::Gui::Button> ButtonBack;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonNext;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonStart;
    Platform::Ref<Platform::SceneObject> TextsRoot;  ///< its children are the pages, in order
    Platform::Ref<Platform::TextMesh> TextCurrentStep;
    std::vector<Platform::Ref<Platform::SceneObject>> GameServiceTexts;

    static void Describe(Platform::Fields<EndlessTutorialMenu>& fields);

    void CacheTexts();
    void SetTextIndex(int index);
    int TextIndex() const { return textIndex; }
    int PageCount() const { return static_cast<int>(texts.size()); }
    /// The page shown; null without pages.
    Platform::SceneObject* CurrentText() const;

protected:
    void OnCreate() override;
    void OnStacked() override;

private:
    void OnButtonBackClicked(TessaroEngine::Gui::GuiComponent& /*sender*/) { SetTextIndex(textIndex - 1); }
    void OnButtonNextClicked(TessaroEngine::Gui::GuiComponent& /*sender*/) { SetTextIndex(textIndex + 1); }
    void OnButtonStartClicked(TessaroEngine::Gui::GuiComponent& sender);
    Platform::Routine CloseSoon();

    std::vector<Platform::Ref<Platform::SceneObject>> texts;
    int textIndex = -1;
};

}  // namespace Velmora::Gui
