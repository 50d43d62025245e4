/*
 * Slides a panel in and out again when the shop reports a removed paywall. On creation the object
 * moves under the UI's menu root, and each menu activation makes it the last sibling there, so a
 * newly opened menu does not cover it. The event subscriptions last from enabling to disabling.
 */
#include "game/gui/garage/UpgradeInstalledNotifier.h"

#include "engine/core/TessaroCore.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/MenuManager.h"
#include "engine/tools/Extensions.h"
#include "game/shop/ShopManager.h"

namespace Velmora::Gui {

using TessaroEngine::Gui::MenuManager;

void UpgradeInstalledNotifier::Describe(Platform::Fields<UpgradeInstalledNotifier>& fields) {
    fields.Add("SlidePanel", &UpgradeInstalledNotifier::SlidePanel)
        .Add("IdleTime", &UpgradeInstalledNotifier::IdleTime);
}

void UpgradeInstalledNotifier::OnCreate() {
    rect = GetComponent<Platform::RectTransform>();
    auto* gui = TessaroEngine::Gui::GuiManager::Instance();
    auto* uiRoot = gui ? gui->UiRoot() : nullptr;
    if (uiRoot && uiRoot->MenuRoot) Owner().SetParent(&uiRoot->MenuRoot->Owner(), false);
    if (rect) TessaroEngine::Tools::RectTransformExtensions::FullStretch(*rect);
}

void UpgradeInstalledNotifier::BindEvents() {
    if (auto* menus = MenuManager::Instance())
        menus->OnMenuActivated.Subscribe(this, &UpgradeInstalledNotifier::OnMenuActivated);
    if (auto* shop = Shop::ShopManager::Instance()) {
        shop->OnPaywallRemoved.Subscribe(this, &UpgradeInstalledNotifier::OnUpgradeInstalled);
    }
}

void UpgradeInstalledNotifier::UnbindEvents() {
    // During shutdown the managers may already be gone, so they are left alone.
    if (TessaroEngine::Core::TessaroCore::IsShuttingDown()) return;
    if (auto* menus = MenuManager::Instance()) menus->OnMenuActivated.UnsubscribeAll(this);
    if (auto* shop = Shop::ShopManager::Instance()) shop->OnPaywallRemoved.UnsubscribeAll(this);
}

// The record is not read, which is why DeveloperTest can pass null.
void UpgradeInstalledNotifier::OnUpgradeInstalled(Shop::PurchaseInformation*) {
    // A new installation restarts the wait: if it ends 1 second into a 1.5 second notice, the
    // panel stays until 2.5 seconds after the first.
    if (displayRoutine) StopRoutine(displayRoutine);
    displayRoutine = StartRoutine(UpdateDisplay());
}

Platform::Routine UpgradeInstalledNotifier::UpdateDisplay() {
    if (SlidePanel) SlidePanel->SetShow(true);
    co_await Platform::Seconds(IdleTime);
    if (SlidePanel) SlidePanel->SetShow(false);
    // Clears the handle so that the next installation does not try to stop a finished routine.
    displayRoutine.Reset();
}

}  // namespace Velmora::Gui
