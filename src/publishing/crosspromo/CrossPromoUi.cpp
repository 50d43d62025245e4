/*
 * Displays the service's prepared app and replaces it when its time is up. StartUp finds the
 * service and waits for a first app. RefreshItem then takes an app and starts TransitionEffect,
 * which switches the images, optionally under a fade, and starts OverlayEffect for the slide and
 * WaitForRefresh for the next refresh. The transition flag blocks a refresh during a switch. The
 * field item is the app last taken and the one a click reports, while shown is the one whose
 * images are set.
 */
#include "publishing/crosspromo/CrossPromoUi.h"

#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "publishing/crosspromo/CrossPromoService.h"

namespace Halvex {

using Platform::Routine;

void CrossPromoUi::Describe(Platform::Fields<CrossPromoUi>& fields) {
    fields.Add("hideWhileLoading", &CrossPromoUi::hideWhileLoading);
    fields.Add("transitionFade", &CrossPromoUi::transitionFade);
    fields.Add("transitionColor", &CrossPromoUi::transitionColor);
    fields.Add("rootUnit", &CrossPromoUi::rootUnit);
    fields.Add("rootAdLabel", &CrossPromoUi::rootAdLabel);
    fields.Add("rootLoading", &CrossPromoUi::rootLoading);
    fields.Add("imgBack", &CrossPromoUi::imgBack);
    fields.Add("imgFront", &CrossPromoUi::imgFront);
    fields.Add("imgOverlay", &CrossPromoUi::imgOverlay);
    fields.Add("imgFadeTransition", &CrossPromoUi::imgFadeTransition);
    fields.Add("clickButton", &CrossPromoUi::clickButton);
}

void CrossPromoUi::SetActive(Platform::Component* component, bool active) {
    if (component) component->Owner().SetActive(active);
}

void CrossPromoUi::SetImage(Platform::Image* image, const std::shared_ptr<Platform::Sprite>& sprite) {
    if (!image) return;
    // The image gets only a reference made from the raw pointer; the item owns the sprite, and
    // shown keeps that item while it is on display.
    image->Sprite = Platform::Ref<Platform::Sprite>(sprite.get());
    image->Owner().SetActive(sprite != nullptr);
}

void CrossPromoUi::SetFadeAlpha(float alpha) {
    // Looked up at each call, since the image may go away between the frames of a fade.
    if (Platform::Image* fade = imgFadeTransition.Get()) fade->Color.a = alpha;
}

// ---- Hooks -------------------------------------------------------------------------------------------------------

void CrossPromoUi::OnCreate() {
    if (Platform::Button* button = clickButton.Get()) button->OnClick.Subscribe(this, &CrossPromoUi::OnClick);
}

void CrossPromoUi::OnStart() { StartRoutine(StartUp()); }

void CrossPromoUi::OnEnable() {
    if (!service) return;
    // The routines of a transition ended when the widget was hidden.
    transition = false;
    RefreshItem();
}

void CrossPromoUi::OnFrame() {
    // A widget half as wide as ReferenceWidth gets a scale of 0.5, which applies to the front
    // image's size and to its slide distance alike.
    if (Platform::RectTransform* own = rtme.Get()) scale = own->Size().x / ReferenceWidth;
    if (Platform::Image* front = imgFront.Get()) front->Owner().SetLocalScale(Platform::Vector3(scale));
}

Routine CrossPromoUi::StartUp() {
    service = Platform::Ref<CrossPromoService>(GetWorld()->FindObjectOfType<CrossPromoService>());
    if (Platform::Image* fade = imgFadeTransition.Get()) fade->Color = transitionColor;
    rtme = Platform::Ref<Platform::RectTransform>(GetComponent<Platform::RectTransform>());

    if (!service) {
        // Nothing can ever arrive: say so, rather than spin for good.
        SetActive(rootLoading.Get(), false);
        onLoadingFailed.Raise();
        co_return;
    }
    // A service made in the same frame has not asked for anything yet.
    while (service && !service->HasStarted()) co_await Platform::NextFrame();
    // Even when no app is ready, this call makes the service start preparing one, and the loop
    // below waits for that.
    if (RefreshItem()) {
        SetActive(rootLoading.Get(), false);
        co_return;
    }
    onLoading.Raise();
    if (hideWhileLoading) SetActive(rootUnit.Get(), false);
    SetActive(rootLoading.Get(), true);
    while (service && service->IsLoading()) co_await Platform::NextFrame();
    if (service && service->IsPromoReady()) {
        SetActive(rootLoading.Get(), false);
        onLoadingComplete.Raise();
        RefreshItem();
        if (hideWhileLoading) SetActive(rootUnit.Get(), true);
    } else {
        SetActive(rootLoading.Get(), false);
        onLoadingFailed.Raise();
    }
}

// ---- Showing an app ----------------------------------------------------------------------------------------------

bool CrossPromoUi::RefreshItem() {
    if (transition || !service) return false;
    // Read before item is replaced: the first app has nothing to fade out, so its transition
    // begins with the switch of images.
    bool wasShowing = item != nullptr;
    item = service->DisplayCachedPromo();
    if (!item) return false;
    // The former app's timer and slide end here; otherwise the old timer would cut the new app
    // short and two slides would move the same image.
    StopRoutine(waitForRefresh);
    StopRoutine(overlayEffect);
    StartRoutine(TransitionEffect(wasShowing));
    return true;
}

void CrossPromoUi::OnClick() {
    if (item && service) service->ClickPromo(item);
}

Routine CrossPromoUi::TransitionEffect(bool fadeOut) {
    transition = true;
    Platform::Image* fade = imgFadeTransition.Get();
    if (fadeOut) {
        onTransition.Raise();
        if (transitionFade && fade) {
            fade->Owner().SetActive(true);
            // The alpha rises from 0 to 1, at 0.5 after half of FadeTime. The loop can stop short
            // of the end, so the full value is set after it.
            for (float t = 0.0f; t < FadeTime; t += Time().UnscaledDeltaTime()) {
                SetFadeAlpha(t / FadeTime);
                co_await Platform::NextFrame();
            }
            SetFadeAlpha(1.0f);
        }
    }

    std::shared_ptr<CrossPromoItem> showing = item;
    if (showing) {
        SetImage(imgBack.Get(), showing->imageSprite);
        SetImage(imgFront.Get(), showing->imageEffectSprite);
        SetImage(imgOverlay.Get(), showing->imageOverlaySprite);
        SetActive(rootAdLabel.Get(), showing->adLabel);
        // Assigned after the images refer to the new sprites, because this may release the former
        // item and its sprites.
        shown = showing;
    }
    overlayEffect = StartRoutine(OverlayEffect());
    onDisplayAd.Raise();

    // Fetched again, because the image may have gone during the frames waited for above.
    fade = imgFadeTransition.Get();
    if (!transitionFade || !fade) {
        SetActive(fade, false);
    } else {
        fade->Owner().SetActive(true);
        for (float t = 0.0f; t < FadeTime; t += Time().UnscaledDeltaTime()) {
            SetFadeAlpha(1.0f - t / FadeTime);
            co_await Platform::NextFrame();
        }
        SetFadeAlpha(0.0f);
    }
    // The timer starts after the fade-in, so the fade does not use up display time. The slide
    // began before it and rests at its end until the refresh.
    waitForRefresh = StartRoutine(WaitForRefresh());
    transition = false;
}

Routine CrossPromoUi::OverlayEffect() {
    Platform::Image* front = imgFront.Get();
    Platform::Ref<Platform::RectTransform> rect(front ? front->Rect() : nullptr);
    if (!rect) co_return;
    rect->AnchoredPosition = {0.0f, 0.0f};
    std::shared_ptr<CrossPromoItem> showing = shown;
    // Without a front sprite the image stays at the start position set above.
    if (!showing || !showing->imageEffectSprite) co_return;
    float duration = showing->DisplayDuration();
    for (float t = 0.0f; t < duration && rect; t += Time().UnscaledDeltaTime()) {
        // With a duration of 60 seconds, 15 seconds in gives a quarter of the scaled distance. The
        // scale is read each frame, so a resized widget changes the slide under way.
        rect->AnchoredPosition = {SlideDistance * scale * (t / duration), 0.0f};
        co_await Platform::NextFrame();
    }
    if (rect) rect->AnchoredPosition = {SlideDistance * scale, 0.0f};
}

Routine CrossPromoUi::WaitForRefresh() {
    // The default covers a timer started before any app's images were set.
    float duration = shown ? shown->DisplayDuration() : static_cast<float>(CrossPromoItem::DefaultDuration);
    co_await Platform::RealSeconds(duration);
    RefreshItem();
}

}  // namespace Halvex
