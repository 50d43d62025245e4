/*
 * Converts between canvas units and screen pixels, combines canvas groups up the parent chain and
 * registers the canvas component types. Scale and ScreenArea are worked out on every call from the
 * fields and the world's CanvasSystem, and the other conversions build on those two, so a changed
 * window or field counts from the next call. Canvases join and leave the CanvasSystem as they are
 * enabled and disabled.
 */
#include "platform/canvas/Canvas.h"

#include <cmath>

#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Text.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Platform {
namespace {

/// The window a canvas assumes when no canvas system runs (a template, a bare test).
constexpr Vector2Int fallbackScreen{1280, 720};

}  // namespace

void Canvas::Describe(Fields<Canvas>& fields) {
    fields.Add("SortOrder", &Canvas::SortOrder);
    fields.Add("ScaleMode", &Canvas::ScaleMode);
    fields.Add("ScaleFactor", &Canvas::ScaleFactor);
    fields.Add("ReferenceResolution", &Canvas::ReferenceResolution);
    fields.Add("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight);
    fields.Add("RespectSafeArea", &Canvas::RespectSafeArea);
}

CanvasSystem* Canvas::System() const {
    World* world = GetWorld();
    return world ? world->Service<CanvasSystem>() : nullptr;
}

Rect Canvas::ScreenArea() const {
    CanvasSystem* system = System();
    if (!system) return {0.0f, 0.0f, static_cast<float>(fallbackScreen.x), static_cast<float>(fallbackScreen.y)};
    if (RespectSafeArea) return system->SafeArea();
    return {0.0f, 0.0f, static_cast<float>(system->ScreenSize().x), static_cast<float>(system->ScreenSize().y)};
}

float Canvas::Scale() const {
    // Keeps the scale above zero, since Area and FromScreen divide by it.
    constexpr float smallest = 1e-4f;
    if (ScaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(ScaleFactor, smallest);
    CanvasSystem* system = System();
    // The whole window counts here even when the safe area is respected: insets shrink Area, not
    // the size of a unit.
    Vector2 screen = system ? Vector2(system->ScreenSize()) : Vector2(fallbackScreen);
    // The divisions and logarithms below need positive sizes, so an empty window or reference
    // gives a plain scale of 1.
    if (ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    // Blending the logarithms keeps a match of 0.5 fair between a wide and a tall window.
    float byWidth = std::log2(screen.x / ReferenceResolution.x);
    float byHeight = std::log2(screen.y / ReferenceResolution.y);
    // A 2560x720 window against 1280x720 gives logarithms 1 and 0: a match of 0 scales by 2, a
    // match of 1 by 1, and 0.5 by about 1.41.
    return std::max(std::exp2(Math::Lerp(byWidth, byHeight, MatchWidthOrHeight)), smallest);
}

Rect Canvas::Area() const {
    Rect screen = ScreenArea();
    float s = Scale();
    return {0.0f, 0.0f, screen.Width / s, screen.Height / s};
}

// With a screen area starting at (100, 0) and a scale of 2, canvas point (10, 20) lands on (120,
// 40); FromScreen undoes exactly these two steps in reverse.
Vector2 Canvas::ToScreen(Vector2 canvasPoint) const { return ScreenArea().Min() + canvasPoint * Scale(); }

Rect Canvas::ToScreen(const Rect& r) const {
    float s = Scale();
    Vector2 min = ToScreen(r.Min());
    return {min.x, min.y, r.Width * s, r.Height * s};
}

Vector2 Canvas::FromScreen(Vector2 screenPoint) const { return (screenPoint - ScreenArea().Min()) / Scale(); }

void Canvas::OnEnable() {
    // Without a system yet nothing is lost: the CanvasSystem constructor adds the canvases that
    // are already enabled.
    if (CanvasSystem* system = System()) system->Add(*this);
}

void Canvas::OnDisable() {
    if (CanvasSystem* system = System()) system->Remove(*this);
}

// ---- Canvas groups -----------------------------------------------------------------------------------------

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Add("Alpha", &CanvasGroup::Alpha);
    fields.Add("Interactable", &CanvasGroup::Interactable);
    fields.Add("BlocksRaycasts", &CanvasGroup::BlocksRaycasts);
    fields.Add("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
}

// Walks from the object to the root, multiplying alphas and and-ing flags: a group of 0.5 inside
// another of 0.5 gives 0.25. With no enabled group the defaults stand, fully opaque and
// interactable.
CanvasGroup::State CanvasGroup::Effective(const SceneObject& object) {
    State state;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            // A disabled group adds nothing and does not end the walk either, even with
            // IgnoreParentGroups set.
            if (!group->Enabled()) continue;
            state.Alpha *= Math::Clamp01(group->Alpha);
            state.Interactable = state.Interactable && group->Interactable;
            state.BlocksRaycasts = state.BlocksRaycasts && group->BlocksRaycasts;
            // Only noted here, so the remaining groups on this same object still count before the
            // walk ends.
            stop = stop || group->IgnoreParentGroups;
        }
        if (stop) break;
    }
    return state;
}

// ---- Registration ------------------------------------------------------------------------------------------

void RegisterCanvasTypes() {
    // Bases are listed before the types derived from them: Graphic before Image and Text,
    // LayoutGroup before its horizontal and vertical forms.
    RegisterType<Canvas, Component>();
    RegisterType<RectTransform, Component>();
    RegisterType<CanvasGroup, Component>();
    RegisterType<Graphic, Component>();
    RegisterType<Image, Graphic>();
    RegisterType<Text, Graphic>();
    RegisterType<RectMask, Component>();
    RegisterType<Button, Component>();
    RegisterType<ScrollRect, Component>();
    RegisterType<LayoutGroup, Component>();
    RegisterType<HorizontalLayoutGroup, LayoutGroup>();
    RegisterType<VerticalLayoutGroup, LayoutGroup>();
    RegisterType<ContentSizeFitter, Component>();
    RegisterType<LayoutElement, Component>();
}

}  // namespace Platform
