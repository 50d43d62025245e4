/*
 * Builds a row of clickable dots for a page count and swaps sprites so that the current page's dot
 * stands out. SetTotalPages drives the sequence: the old dots go, new ones are created and
 * centred, and page 0 is selected. Clicks on dots also end in SetPage, which moves the current
 * index and tells listeners through OnPageSelected. The dot list, the page count and the index are
 * the state these steps share.
 */
#include "game/gui/garage/Carousel.h"

#include <string>

#include "engine/gui/GuiManager.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using Platform::SceneObject;

void Carousel::Describe(Platform::Fields<Carousel>& fields) {
    fields.Add("InactiveIndicatorSprite", &Carousel::InactiveIndicatorSprite)
        .Add("ActiveIndicatorSprite", &Carousel::ActiveIndicatorSprite)
        .Add("PageIndicatorsRoot", &Carousel::PageIndicatorsRoot)
        .Add("IndicatorSpacing", &Carousel::IndicatorSpacing);
}

const Carousel::PageIndicator* Carousel::GetIndicator(int index) const {
    if (index < 0 || index >= static_cast<int>(indicators.size())) return nullptr;
    return &indicators[static_cast<std::size_t>(index)];
}

void Carousel::SetTotalPages(int count) {
    // With the index at -1, SetPage(0) passes its same-index check, so a rebuild raises
    // OnPageSelected even if page 0 was current before. With a count of 0 SetPage returns early
    // and the index stays -1.
    currentPageIndex = -1;
    pageCount = count;
    CreateIndicators();
    SetPage(0);
}

void Carousel::SetPage(int index) {
    if (index < 0 || index > pageCount - 1 || index == currentPageIndex) return;
    // Right after a rebuild the index is -1, so there is no previous dot to reset.
    if (const PageIndicator* previous = CurrentIndicator(); previous && previous->Renderer) {
        previous->Renderer->Sprite = InactiveIndicatorSprite;
    }
    currentPageIndex = index;
    if (const PageIndicator* current = CurrentIndicator(); current && current->Renderer) {
        current->Renderer->Sprite = ActiveIndicatorSprite;
    }
    // Raised last, so a listener that reads CurrentPageIndex already gets the new page.
    OnPageSelected.Raise(index);
}

void Carousel::CreateIndicators() {
    DestroyRenderers();
    if (!PageIndicatorsRoot) {
        Platform::Log::Warning("The carousel has no root for its page dots.");
        return;
    }
    auto* guiManager = TessaroEngine::Gui::GuiManager::Instance();
    for (int i = 0; i < pageCount; ++i) {
        SceneObject& dot = GetWorld()->CreateObject(std::to_string(indicators.size()), PageIndicatorsRoot.Get());
        dot.SetLocalPosition(Platform::Vector3(0.0f));
        if (guiManager) dot.Layer = guiManager->GuiLayer();
        auto& renderer = dot.AddComponent<Platform::SpriteRenderer>();
        renderer.Sprite = InactiveIndicatorSprite;
        auto& button = dot.AddComponent<TessaroEngine::Gui::Button>();
        // The index is captured by value, so each dot keeps its own page number after the loop
        // ends.
        button.OnClicked.Subscribe(this, [this, i](TessaroEngine::Gui::GuiComponent&) { SetPage(i); });
        indicators.push_back({i, &dot, &renderer, &button});
    }
    CenterIndicators();
}

void Carousel::DestroyRenderers() {
    for (const PageIndicator& indicator : indicators) {
        if (SceneObject* object = indicator.Object.Get()) GetWorld()->Destroy(*object);
    }
    indicators.clear();
}

void Carousel::CenterIndicators() {
    if (!PageIndicatorsRoot || indicators.empty()) return;
    const Platform::Vector3 rootPosition = PageIndicatorsRoot->Position();
    // The box starts as a point at the root and grows over the dots. Three dots 2 wide, placed at
    // 0, 5 and 10 under an unscaled root, span -1 to 11; the centre is 5, so the shift of -5
    // leaves them at -5, 0 and 5.
    Platform::Bounds box(rootPosition, Platform::Vector3(0.0f));
    Platform::Vector3 local(0.0f);
    for (const PageIndicator& indicator : indicators) {
        if (!indicator.Object) continue;
        indicator.Object->SetLocalPosition(local);
        local += IndicatorSpacing;
        if (indicator.Renderer) box.Encapsulate(indicator.Renderer->Bounds());
    }
    const Platform::Vector3 shift = rootPosition - box.Center;
    for (const PageIndicator& indicator : indicators) {
        if (indicator.Object) indicator.Object->SetPosition(indicator.Object->Position() + shift);
    }
}

// Drops the records only; unlike DestroyRenderers, it does not ask the world to destroy the dot
// objects.
void Carousel::OnDestroy() { indicators.clear(); }

}  // namespace Velmora::Gui
