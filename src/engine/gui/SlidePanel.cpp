/*
 * Slides a rectangle between two anchored positions by driving one value, slideT, from 0 (hidden)
 * to 1 (shown) and mapping it through a curve. The show flag is the target: changing it starts the
 * animation, OnFrame moves slideT towards it, and arriving raises the finished event for that
 * direction. Initialization must come before the first slide, because it reads the placed
 * position, and so SetShow runs it on demand.
 */
#include "engine/gui/SlidePanel.h"

#include "engine/gui/InputBlocker.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gui {

using namespace Platform;

namespace {
constexpr float SlideEpsilon = 0.001f;
constexpr float CentredPivot = 0.001f;  ///< a pivot this close to the middle hides along no axis

// For a pivot of 0 the offset is -0.5 and the sign -1, so the panel hides to the left or
// downwards; a pivot of 1 gives 1.
float PivotSign(float offset) {
    if (std::fabs(offset) <= CentredPivot) return 0.0f;
    return offset < 0.0f ? -1.0f : 1.0f;
}
}  // namespace

void SlidePanelCurves::Describe(Fields<SlidePanelCurves>& fields) {
    fields.Add("MoveInCurve", &SlidePanelCurves::MoveInCurve).Add("MoveOutCurve", &SlidePanelCurves::MoveOutCurve);
}

void SlidePanelCurvePreset::Describe(Fields<SlidePanelCurvePreset>& fields) {
    fields.Add("Curves", &SlidePanelCurvePreset::Curves);
}

void SlidePanel::Describe(Fields<SlidePanel>& fields) {
    fields.Add("Root", &SlidePanel::Root)
        .Add("AutoConfigShowPosition", &SlidePanel::AutoConfigShowPosition)
        .Add("ShowPosition", &SlidePanel::ShowPosition)
        .Add("AutoConfigHidePosition", &SlidePanel::AutoConfigHidePosition)
        .Add("HidePosition", &SlidePanel::HidePosition)
        .Add("HideOffset", &SlidePanel::HideOffset)
        .Add("Curves", &SlidePanel::Curves)
        .Add("CurvePreset", &SlidePanel::CurvePreset)
        .Add("SlideSpeed", &SlidePanel::SlideSpeed)
        .Add("StartState", &SlidePanel::StartState)
        .Add("Show", &SlidePanel::show)
        .Add("Fade", &SlidePanel::Fade)
        .Add("Toggle", &SlidePanel::Toggle);
}

void SlidePanel::OnCreate() { CacheComponents(); }

void SlidePanel::OnStart() { Initialize(); }

void SlidePanel::CacheComponents() {
    if (hasCachedComponents) return;
    // OnCreate and initialization both come here, and the flag keeps a second blocking plane from
    // being made.
    hasCachedComponents = true;
    moved = Root ? Root.Get() : GetComponent<RectTransform>();
    CreateBlockingPlane();
}

void SlidePanel::CreateBlockingPlane() {
    if (moved) blockingPlane = &CreateBlockingPlane(*moved);
}

Image& SlidePanel::CreateBlockingPlane(RectTransform& root) {
    World& world = *root.GetWorld();
    SceneObject& plane = world.CreateObject("BlockingPlane", &root.Owner());
    auto& rect = plane.AddComponent<RectTransform>();
    // Anchors at both corners with a zero size delta make the plane keep the root's size when that
    // changes.
    rect.AnchorMin = {0.0f, 0.0f};
    rect.AnchorMax = {1.0f, 1.0f};
    rect.Pivot = {0.5f, 0.5f};
    rect.SizeDelta = {0.0f, 0.0f};
    rect.AnchoredPosition = {0.0f, 0.0f};
    auto& image = plane.AddComponent<Image>();
    image.Color = Color::Clear();
    plane.AddComponent<InputBlocker>();
    return image;
}

void SlidePanel::Initialize() {
    if (hasInitialized) return;
    // Set before the work, because InitializeInternal calls SetShow, which would otherwise start
    // the initialization again.
    hasInitialized = true;
    InitializeInternal();
}

void SlidePanel::InitializeInternal() {
    CacheComponents();
    if (!moved) return;
    RectTransform& rect = *moved;
    Vector2 p = rect.AnchoredPosition;
    if (AutoConfigShowPosition) ShowPosition = p;
    if (AutoConfigHidePosition) {
        Vector2 d = rect.Pivot - Vector2(0.5f);
        MovementSign = {PivotSign(d.x), PivotSign(d.y)};
        Vector2 size = rect.Size();
        // A panel 200 wide with its pivot at x = 0, placed at x = 10 with a margin of 20, hides at
        // 10 - (200 + 10 + 20) = -220. On an axis with a centred pivot the sign is 0 and the
        // position stays as shown.
        HidePosition =
            ShowPosition +
            Vector2(size.x + std::fabs(p.x) + HideOffset, size.y + std::fabs(p.y) + HideOffset) * MovementSign;
    }
    OnPositionsConfigured();
    // A start state snaps the panel to one end, and the saved flag is then applied as a normal
    // change. Hidden with the flag set therefore starts the panel off its place and slides it in.
    bool wanted = show;
    if (StartState == SlideStartState::Hidden) {
        SetShow(false);
        SkipAnimation(true);
    } else if (StartState == SlideStartState::Visible) {
        SetShow(true);
        SkipAnimation(true);
    }
    SetShow(wanted);
    UpdateBlockingPlane();
}

void SlidePanel::SetShow(bool shouldShow) {
    if (shouldShow == show && hasInitialized) return;
    if (!hasInitialized) {
        Initialize();
        if (shouldShow == show) return;
    }
    show = shouldShow;
    OnShowChangedInternal();
}

// Ending the animation calls the finished hook for the current target, also when no animation was
// running.
void SlidePanel::SetAnimating(bool animating) {
    isAnimating = animating;
    if (!animating) {
        if (show)
            OnShowFinishedInternal();
        else
            OnHideFinishedInternal();
    }
}

// The panel is placed before the finished hook runs, so handlers find it at its final position.
void SlidePanel::SkipAnimation(bool forceFireAnimationFinished) {
    slideT = GetDesiredSlideT();
    UpdatePosition();
    if (isAnimating || forceFireAnimationFinished) SetAnimating(false);
}

void SlidePanel::UpdateBlockingPlane() {
    // Follows the target and not the position: the plane goes when a slide in begins and returns
    // when a slide out begins.
    if (blockingPlane) blockingPlane->Owner().SetActive(!show);
}

void SlidePanel::OnShowFinishedInternal() { OnShowFinished.Raise(); }

void SlidePanel::OnHideFinishedInternal() {
    if (Toggle && moved) moved->Owner().SetActive(false);
    OnHideFinished.Raise();
}

void SlidePanel::OnShowChangedInternal() {
    // Recorded first, so that OnFrame does not report the same change again.
    previousShow = show;
    // Brings back an object that Toggle switched off after an earlier hide.
    if (moved) moved->Owner().SetActive(true);
    isAnimating = true;
    UpdateBlockingPlane();
    OnShowChanged.Raise(show);
}

void SlidePanel::OnFrame() {
    // Catches a flag that was set without SetShow, such as one loaded through the Show field.
    if (previousShow != show) OnShowChangedInternal();
    if (isAnimating) UpdateLerp();
}

void SlidePanel::UpdateLerp() {
    float target = GetDesiredSlideT();
    if (std::fabs(target - slideT) < SlideEpsilon) {
        SetAnimating(false);
        return;
    }
    // At a speed of 3 a full slide takes a third of a second. The step stops exactly at the
    // target, and the finish is reported on the next frame.
    slideT = Math::MoveTowards(slideT, target, Time().UnscaledDeltaTime() * SlideSpeed);
    UpdatePosition();
}

float SlidePanel::GetMoveT(float s) const {
    const SlidePanelCurves& curves = CurvePreset ? CurvePreset->Curves : Curves;
    // While hiding, slideT falls from 1 to 0 but the out curve is read from 0 to 1, hence the
    // reversal: at 0.75 the default curve is read at 0.25 and gives about 0.42.
    return show ? curves.MoveInCurve.Evaluate(s) : curves.MoveOutCurve.Evaluate(Math::Clamp01(1.0f - s));
}

void SlidePanel::UpdatePosition() {
    if (!moved) return;
    float t = GetMoveT(slideT);
    // The factor is not clamped, so a curve that leaves 0..1 carries the panel past its end
    // positions.
    moved->AnchoredPosition = HidePosition + (ShowPosition - HidePosition) * t;
    if (Fade) {
        if (!fadeGroup) fadeGroup = &moved->Owner().GetOrAddComponent<CanvasGroup>();
        // The alpha takes the plain slide value, not the curved one, so it changes at an even
        // rate.
        fadeGroup->Alpha = slideT;
    }
}

}  // namespace TessaroEngine::Gui
