#pragma once

#include <memory>

#include "platform/base/Event.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "publishing/crosspromo/CrossPromoItem.h"

namespace Halvex {

class CrossPromoService;

/// The canvas widget that shows the promoted app the service has ready: three image layers, the front one sliding,
/// with a fade between apps. The app changes after its display time; the hosting screen listens to the events.
/// Every wait and fade runs on real time, so the widget works while the game is paused.
class CrossPromoUi : public Platform::Component {
public:
    bool hideWhileLoading = true;  ///< hide rootUnit while the first app loads
    bool transitionFade = true;    ///< fade through imgFadeTransition between apps
    Platform::Color transitionColor = Platform::Color::Black();

    Platform::Event<> onLoading;
    Platform::Event<> onLoadingComplete;
    Platform::Event<> onLoadingFailed;
    Platform::Event<> onTransition;
    Platform::Event<> onDisplayAd;

    Platform::Ref<Platform::RectTransform> rootUnit;     ///< the ad's body
    Platform::Ref<Platform::RectTransform> rootAdLabel;  ///< the "ad" label
    Platform::Ref<Platform::RectTransform> rootLoading;  ///< the loading indicator
    Platform::Ref<Platform::Image> imgBack;
    Platform::Ref<Platform::Image> imgFront;  ///< the image that slides
    Platform::Ref<Platform::Image> imgOverlay;
    Platform::Ref<Platform::Image> imgFadeTransition;
    Platform::Ref<Platform::Button> clickButton;  ///< its click calls OnClick

    static constexpr float FadeTime = 0.25f;         ///< seconds of real time, each way
    static constexpr float ReferenceWidth = 300.0f;  ///< canvas units at which the widget's scale is 1
    static constexpr float SlideDistance = 212.0f;   ///< canvas units at scale 1

    static void Describe(Platform::Fields<CrossPromoUi>& fields);

    void Refresh() { RefreshItem(); }
    /// Shows the next app the service has ready; false during a transition or when none is ready.
    bool RefreshItem();
    /// Reports the shown app's click and opens its link.
    void OnClick();

    /// The app on display, or null.
    const std::shared_ptr<CrossPromoItem>& Item() const { return item; }
    bool InTransition() const { return transition; }
    /// The widget's width over ReferenceWidth.
    float Scale() const { return scale; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    Platform::Routine StartUp();
    Platform::Routine TransitionEffect(bool fadeOut);
    Platform::Routine OverlayEffect();
    Platform::Routine WaitForRefresh();
    static void SetImage(Platform::Image* image, const std::shared_ptr<Platform::Sprite>& sprite);
    void SetFadeAlpha(float alpha);
    static void SetActive(Platform::Component* component, bool active);

    Platform::Ref<CrossPromoService> service;
    std::shared_ptr<CrossPromoItem> item;
    /// The app whose images are on screen: kept alive until the next one's replace them.
    std::shared_ptr<CrossPromoItem> shown;
    bool transition = false;
    Platform::Ref<Platform::RectTransform> rtme;
    float scale = 1.0f;
    Platform::RoutineHandle waitForRefresh;
    Platform::RoutineHandle overlayEffect;
};

}  // namespace Halvex
