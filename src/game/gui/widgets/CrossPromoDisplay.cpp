/*
 * Hosts a cross-promotion widget, stretching it to the host's size and switching its root by
 * events. The promotion's display event turns on the root and the extra content, while a failed
 * load or disabled ads turn the root off. Scaling starts in OnStart and is repeated from
 * OnLateFrame when the host's size changes.
 */
#include "game/gui/widgets/CrossPromoDisplay.h"

#include "engine/core/TessaroCore.h"
#include "game/ads/VmAdManager.h"

namespace Velmora::Gui {

void CrossPromoDisplay::Describe(Platform::Fields<CrossPromoDisplay>& fields) {
    fields.Add("CrossPromoUi", &CrossPromoDisplay::CrossPromoUi)
        .Add("CrossPromoRoot", &CrossPromoDisplay::CrossPromoRoot)
        .Add("AdditionalContentRoots", &CrossPromoDisplay::AdditionalContentRoots);
}

void CrossPromoDisplay::OnCreate() {
    rect = GetComponent<Platform::RectTransform>();
    if (CrossPromoUi) promoRect = CrossPromoUi->GetComponent<Platform::RectTransform>();
    Ads::VmAdManager::OnAdRemovalUpdated->Subscribe(this, &CrossPromoDisplay::OnAdRemovalUpdated);
    if (CrossPromoUi) {
        CrossPromoUi->onDisplayAd.Subscribe(this, &CrossPromoDisplay::OnCrossPromoShowing);
        CrossPromoUi->onLoadingFailed.Subscribe(this, &CrossPromoDisplay::OnCrossPromoLoadFailed);
    }
    // The decoration stays hidden until a promotion is actually displayed.
    SetAdditionalContentEnabled(false);
}

void CrossPromoDisplay::OnStart() {
    UpdateHiding();
    UpdatePromoScale();
}

void CrossPromoDisplay::OnLateFrame() {
    if (rect && rect->Size() != lastSize) UpdatePromoScale();
}

void CrossPromoDisplay::OnDestroy() {
    if (!TessaroEngine::Core::TessaroCore::IsShuttingDown()) Ads::VmAdManager::OnAdRemovalUpdated->UnsubscribeAll(this);
}

void CrossPromoDisplay::UpdateHiding() {
    const Ads::VmAdManager* ads = Ads::VmAdManager::Instance();
    // Works in one direction only: a missing ad manager counts as ads being off, and enabled ads
    // do not switch the root back on.
    if ((!ads || !ads->AdsEnabled()) && CrossPromoRoot) CrossPromoRoot->SetActive(false);
}

void CrossPromoDisplay::UpdatePromoScale() {
    if (!rect || !promoRect) return;
    // Stored before the size check below, so OnLateFrame does not repeat the work every frame
    // while the widget has no size.
    lastSize = rect->Size();
    const Platform::Vector2 designed = promoRect->Size();
    if (designed.x <= 0.0f || designed.y <= 0.0f) return;
    // Each axis is scaled on its own: a 300 by 100 host with a 600 by 400 widget gives 0.5 and
    // 0.25, so the proportions may change.
    promoRect->Owner().SetLocalScale(Platform::Vector3(lastSize.x / designed.x, lastSize.y / designed.y, 0.0f));
}

void CrossPromoDisplay::SetAdditionalContentEnabled(bool enabled) {
    for (const auto& root : AdditionalContentRoots) {
        if (root) root->SetActive(enabled);
    }
}

void CrossPromoDisplay::OnCrossPromoShowing() {
    if (CrossPromoRoot) CrossPromoRoot->SetActive(true);
    SetAdditionalContentEnabled(true);
}

void CrossPromoDisplay::OnCrossPromoLoadFailed() {
    if (CrossPromoRoot) CrossPromoRoot->SetActive(false);
}

}  // namespace Velmora::Gui
