#pragma once

#include "engine/gui/Menu.h"
#include "engine/gui/SlidePanel.h"
#include "platform/canvas/RectTransform.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace Velmora::Shop {
class PurchaseInformation;
}

namespace Velmora::Gui {

/// A canvas notice that slides in for a moment whenever an upgrade installation ends, on any screen.
class UpgradeInstalledNotifier : public Platform::Component {
public:
    Platform::Ref<TessaroEngine::Gui::SlidePanel> SlidePanel;
    float IdleTime = 1.5f;  ///< seconds of game time the notice stays in

    static void Describe(Platform::Fields<UpgradeInstalledNotifier>& fields);

    void OnUpgradeInstalled(Shop::PurchaseInformation* purchaseInfo);
    void DeveloperTest() { OnUpgradeInstalled(nullptr); }
    void BindEvents();
    void UnbindEvents();

protected:
    void OnCreate() override;
    void OnEnable() override { BindEvents(); }
    void OnDisable() override { UnbindEvents(); }

private:
    Platform::Routine UpdateDisplay();
    void OnMenuActivated(TessaroEngine::Gui::Menu&) { Owner().SetAsLastSibling(); }

    Platform::Ref<Platform::RectTransform> rect;
    Platform::RoutineHandle displayRoutine;
};

}  // namespace Velmora::Gui
