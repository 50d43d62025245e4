#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/base/Event.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/math/Curve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Gui {

/// The movement curves of a slide: in (hidden to shown) and out (shown to hidden), over a slide value of 0..1.
struct SlidePanelCurves {
    /// 1 - (1 - x)^3: fast at first, slow at the end.
    Platform::Curve MoveInCurve{{{0.0f, 0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    /// (1 - x)^3.
    Platform::Curve MoveOutCurve{{{0.0f, 1.0f, 0.0f, -3.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}};

    static void Describe(Platform::Fields<SlidePanelCurves>& fields);
};

/// Curves that many panels share.
class SlidePanelCurvePreset : public Platform::Object {
public:
    SlidePanelCurves Curves;
    static void Describe(Platform::Fields<SlidePanelCurvePreset>& fields);
};

/// Moves a canvas rectangle between a shown and a hidden position along curves, on unscaled time, so it works while
/// the game is paused. The shown position is where the panel was placed; the hidden one pushes it, on each axis on
/// which its pivot is off-centre, past that edge by its size, its distance from the anchor and a margin. While the
/// panel is not shown a transparent plane over it swallows pointer input.
class SlidePanel : public Platform::Component {
public:
    enum class SlideStartState { None = 0, Hidden = 1, Visible = 2 };

    Platform::Ref<Platform::RectTransform> Root;  ///< moved instead of the panel's own rectangle when set
    bool AutoConfigShowPosition = true;
    Platform::Vector2 ShowPosition{0.0f};  ///< anchored position when shown, canvas units
    bool AutoConfigHidePosition = true;
    Platform::Vector2 HidePosition{0.0f};  ///< anchored position when hidden, canvas units
    float HideOffset = 20.0f;              ///< canvas units beyond the edge
    SlidePanelCurves Curves;
    Platform::Ref<SlidePanelCurvePreset> CurvePreset;
    float SlideSpeed = 3.0f;  ///< slide value a second of unscaled time
    SlideStartState StartState = SlideStartState::None;
    Platform::Vector2 MovementSign{0.0f};  ///< direction of hiding on each axis: -1, 0 or 1
    bool Fade = false;                     ///< the alpha follows the slide value
    bool Toggle = false;                   ///< switch the rectangle's object off when a hide ends

    Platform::Event<bool> OnShowChanged;
    Platform::Event<> OnShowFinished;
    Platform::Event<> OnHideFinished;

    static void Describe(Platform::Fields<SlidePanel>& fields);

    bool Show() const { return show; }
    void SetShow(bool shouldShow);
    void Initialize();
    bool HasInitialized() const { return hasInitialized; }
    bool IsAnimating() const { return isAnimating; }
    float SlideT() const { return slideT; }
    Platform::RectTransform* MovedRect() const { return moved.Get(); }
    Platform::Image* BlockingPlane() const { return blockingPlane.Get(); }

    float GetDesiredSlideT() const { return show ? 1.0f : 0.0f; }
    Platform::Vector2 GetDesiredPosition() const { return show ? ShowPosition : HidePosition; }
    void SetAnimating(bool animating);
    virtual void SkipAnimation(bool forceFireAnimationFinished);

    /// A transparent, layout-ignoring, full-size image as the last child of a rectangle.
    static Platform::Image& CreateBlockingPlane(Platform::RectTransform& root);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    virtual void InitializeInternal();
    virtual void UpdateLerp();
    virtual void UpdateBlockingPlane();
    virtual void CreateBlockingPlane();
    virtual void OnPositionsConfigured() {}
    virtual void OnShowFinishedInternal();
    virtual void OnHideFinishedInternal();
    virtual void OnShowChangedInternal();

private:
    void CacheComponents();
    void UpdatePosition();
    float GetMoveT(float s) const;

    Platform::Ref<Platform::RectTransform> moved;
    Platform::Ref<Platform::Image> blockingPlane;
    Platform::Ref<Platform::CanvasGroup> fadeGroup;
    bool previousShow = false;
    bool show = false;
    bool isAnimating = false;
    bool hasCachedComponents = false;
    bool hasInitialized = false;
    float slideT = 0.0f;
};

}  // namespace TessaroEngine::Gui

namespace Platform {
template <>
struct EnumNames<TessaroEngine::Gui::SlidePanel::SlideStartState> {
    static std::span<const std::pair<std::string_view, TessaroEngine::Gui::SlidePanel::SlideStartState>> Values() {
        using S = TessaroEngine::Gui::SlidePanel::SlideStartState;
        static constexpr std::pair<std::string_view, S> values[] = {
            {"None", S::None}, {"Hidden", S::Hidden}, {"Visible", S::Visible}};
        return values;
    }
};
}  // namespace Platform
