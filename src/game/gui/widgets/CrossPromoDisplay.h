#pragma once

#include <vector>

#include "platform/canvas/RectTransform.h"
#include "platform/scene/Component.h"
#include "publishing/crosspromo/CrossPromoUi.h"

namespace Velmora::Gui {

/// A canvas host of the cross-promotion widget: it fits the widget to its own size and shows it, with its extra
/// decoration, once a promotion is displayed; ads switched off or a failed load hide it for good.
class CrossPromoDisplay : public Platform::Component {
public:
    Platform::Ref<Halvex::CrossPromoUi> CrossPromoUi;
    Platform::Ref<Platform::SceneObject> CrossPromoRoot;
    std::vector<Platform::Ref<Platform::SceneObject>> AdditionalContentRoots;

    static void Describe(Platform::Fields<CrossPromoDisplay>& fields);

    void UpdateHiding();
    void UpdatePromoScale();
    void SetAdditionalContentEnabled(bool enabled);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void OnAdRemovalUpdated(bool) { UpdateHiding(); }
    void OnCrossPromoShowing();
    void OnCrossPromoLoadFailed();

    Platform::Ref<Platform::RectTransform> rect;
    Platform::Ref<Platform::RectTransform> promoRect;
    Platform::Vector2 lastSize{0.0f};
};

}  // namespace Velmora::Gui
