/*
 * Carries out two kinds of tutorial pointer, one for canvas controls measured in screen pixels and
 * one for world-space objects measured in world units. Construction builds the line, and for
 * canvas targets an outline; an overlay assigned from outside is fitted over the target on the
 * first update and again once the target has moved far enough. The legacy kind moves its line
 * through Update, while the canvas line is a component that follows its pointer in its own frame
 * hook. Destroy runs the shared teardown first, then removes the line and outline.
 */
#include "game/management/tutorials/TutorialPointer.h"

#include <cmath>
#include <limits>

#include "engine/gui/CoreLink.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/UiEffects.h"
#include "engine/tools/Extensions.h"
#include "game/management/tutorials/TutorialManager.h"
#include "platform/base/Log.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace Velmora::Management {

using namespace Platform;
using TessaroEngine::Gui::GuiManager;

namespace {

SceneObject* UiRootObject() {
    auto* gui = GuiManager::Instance();
    auto* root = gui ? gui->UiRoot() : nullptr;
    return root && root->Root ? &root->Root->Owner() : nullptr;
}

void DestroyObject(SceneObject* object) {
    if (!object) return;
    if (World* world = object->GetWorld()) world->Destroy(*object);
}

/// The element's rectangle on screen without its own scale (a pulse), with that of its parents.
Rect UnscaledScreenRect(const RectTransform& rect) {
    Rect r = rect.ScreenRect();
    Vector2 own(rect.Owner().LocalScale());
    // A zero scale can't be divided out and a scale of one changes nothing, so both return the
    // rectangle as measured.
    if (own.x == 0.0f || own.y == 0.0f || own == Vector2(1.0f)) return r;
    Vector2 pivot = r.Min() + r.Size() * rect.Pivot;
    // Scaling happens about the pivot, so dividing the distances from it undoes the pulse: a span
    // of 100 to 210 at scale 1.1 with pivot 0.5 becomes 105 to 205. Otherwise the overlay's size
    // would depend on the moment it was fitted.
    Vector2 min = pivot + (r.Min() - pivot) / own;
    Vector2 max = pivot + (r.Max() - pivot) / own;
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

/// Places an element of the UI root on a rectangle of the screen, with a pivot.
void PlaceOnScreen(RectTransform& element, const Rect& screen, Vector2 pivot) {
    Canvas* canvas = element.RootCanvas();
    float scale = canvas && canvas->Scale() > 0.0f ? canvas->Scale() : 1.0f;
    // With both anchors on one point SizeDelta is the size itself, in canvas units: 200 pixels at
    // a canvas scale of 2 give 100. The pivot is set before the position, which is computed for
    // that pivot.
    element.AnchorMin = element.AnchorMax = Vector2(0.5f);
    element.Pivot = pivot;
    element.SizeDelta = screen.Size() / scale;
    element.SetScreenPosition(screen.Min() + screen.Size() * pivot);
}

}  // namespace

// ---- The base --------------------------------------------------------------------------------------------------

BaseTutorialPointer::BaseTutorialPointer() {
    World* world = World::Current();
    CreationFrame = world ? world->Time.FrameCount() : 0;
}

void BaseTutorialPointer::Destroy() {
    StopPulsate();
    DestroyObject(Overlay ? &Overlay->Owner() : nullptr);
    // Raised while the subclass's line and outline have yet to be destroyed, since that happens
    // after this returns.
    OnDestroyed.Raise(*this);
}

void BaseTutorialPointer::StartPulsate() {
    SceneObject* target = GetTarget();
    if (!target) return;
    // Ends a pulse already running, so a second call doesn't leave two routines writing one scale.
    // The new one has an infinite duration and won't finish by itself.
    GuiManager::StopUiRoutines(*target);
    using TessaroEngine::Gui::UiEffects;
    Ref<SceneObject> handle(target);
    UiEffects::PulsateUpdateHandler update = [handle](Vector3 scale) {
        if (SceneObject* alive = handle.Get()) alive->SetLocalScale(scale);
    };
    Routine pulse =
        UiEffects::Pulsate(PulseTimePerWave, std::numeric_limits<float>::infinity(), Vector3(PulseScale), update);
    GuiManager::StartUiRoutine(std::move(pulse), *target);
}

void BaseTutorialPointer::StopPulsate() {
    SceneObject* button = GetButtonTransform();
    if (!button) return;
    if (SceneObject* target = GetTarget()) GuiManager::StopUiRoutines(*target);
    button->SetLocalScale(Vector3(1.0f));
}

// ---- Canvas pointers -------------------------------------------------------------------------------------------

TutorialPointer::TutorialPointer(RectTransform& target, RectTransform& origin) : Origin(&origin), Target(&target) {
    CreatePointerLine();
    CreateSelectionOutline();
}

void TutorialPointer::CreatePointerLine() {
    TutorialManager* manager = TutorialManager::Instance();
    World* world = Target->GetWorld();
    if (!manager || !manager->PointerLineTemplate || !world) return;
    SceneObject& copy = world->Instantiate(manager->PointerLineTemplate->Owner());
    pointerLine = copy.GetComponent<TutorialPointerLine>();
    if (pointerLine) pointerLine->SetPointer(this);
}

void TutorialPointer::CreateSelectionOutline() {
    World* world = Target->GetWorld();
    if (!world) return;
    // As a child of the target the outline moves and pulses with it; IgnoreLayout keeps a layout
    // on the target from arranging it as content.
    SceneObject& outline = world->CreateObject("Tutorial - Selection image", &Target->Owner());
    auto& rect = outline.AddComponent<RectTransform>();
    outline.AddComponent<LayoutElement>().IgnoreLayout = true;
    TessaroEngine::Tools::RectTransformExtensions::FullStretch(rect);
    auto& image = outline.AddComponent<Platform::Image>();
    TutorialManager* manager = TutorialManager::Instance();
    if (manager) image.Sprite = manager->SelectionSprite;
    image.Type = ImageType::Sliced;
    // The frame covers the control, so it must not catch presses meant for it.
    image.RaycastTarget = false;
    Image = &image;
    SetSelectionFramePadding(SelectionPadding);
}

void TutorialPointer::SetSelectionFramePadding(Vector2 min, Vector2 max) {
    if (!Image || !Image->Rect()) return;
    RectTransform& rect = *Image->Rect();
    // The outline is stretched over the target, so offsets count from the target's corners:
    // padding 5 gives -5 and +5, and a 100 by 40 target gets a 110 by 50 outline.
    rect.SetOffsetMin({-min.x, -min.y});
    rect.SetOffsetMax({max.x, max.y});
}

void TutorialPointer::UpdateOverlayButton() {
    if (!Overlay || !Target) return;
    if (hasUpdatedInitialBounds) {
        // The overlay shares the target's pivot, so after a fit the two positions coincide. A
        // pulse leaves the pivot in place and triggers no refit; a shift of 0.1 pixel or more
        // does.
        Vector2 moved = Target->ScreenPosition() - Overlay->ScreenPosition();
        if (glm::dot(moved, moved) < RefitDistanceSquared) return;
    }
    SceneObject* root = UiRootObject();
    if (root && Overlay->Owner().Parent() != root) Overlay->Owner().SetParent(root, false);
    Overlay->Owner().SetLocalScale(Vector3(1.0f));
    PlaceOnScreen(*Overlay, UnscaledScreenRect(*Target), Target->Pivot);
    // Being last among the root's children puts the overlay above the blocking panel, where it can
    // take the press.
    Overlay->Owner().SetAsLastSibling();
    hasUpdatedInitialBounds = true;
}

void TutorialPointer::Destroy() {
    BaseTutorialPointer::Destroy();
    DestroyObject(Image ? &Image->Owner() : nullptr);
    DestroyObject(pointerLine ? &pointerLine->Owner() : nullptr);
}

SceneObject* TutorialPointer::GetButtonTransform() const { return Button ? &Button->Owner() : nullptr; }

Vector3 TutorialPointer::GetOriginCenter() const {
    return Origin ? Vector3(Origin->ScreenPosition(), 0.0f) : Vector3(0.0f);
}

// The target's end is the middle of its rectangle, so an off-centre pivot doesn't shift the line.
Vector3 TutorialPointer::GetTargetCenter() const {
    return Target ? Vector3(Target->ScreenRect().Center(), 0.0f) : Vector3(0.0f);
}

// ---- World-space pointers --------------------------------------------------------------------------------------

LegacyTutorialPointer::LegacyTutorialPointer(SceneObject& target, SceneObject& origin)
    : Origin(&origin), Target(&target) {
    targetSpriteRenderer = target.GetComponent<SpriteRenderer>();
    hasTargetSpriteRenderer = static_cast<bool>(targetSpriteRenderer);
    CreateLineRenderer();
}

void LegacyTutorialPointer::CreateLineRenderer() {
    TutorialManager* manager = TutorialManager::Instance();
    World* world = Target->GetWorld();
    if (!manager || !manager->LineRendererTemplate || !world) return;
    // The world-space GUI lives in front of the GUI camera, on the core's UI root; the line goes with it.
    SceneObject& parent = TessaroEngine::Gui::CoreLink::UiRootObject();
    SceneObject& copy = world->Instantiate(manager->LineRendererTemplate->Owner(), &parent, false);
    copy.SetLocalPose(Vector3(0.0f), Math::Identity());
    copy.SetLocalScale(Vector3(1.0f));
    if (GuiManager* gui = GuiManager::Instance()) copy.Layer = gui->GuiLayer();
    line = copy.GetComponent<LineRenderer>();
    if (line) {
        // UpdateLine writes world positions, so the parent's transform must not be applied to the
        // points again.
        line->UseWorldSpace = true;
        line->Points.assign(2, Vector3(0.0f));
    }
    // Hidden while both points are still zero; UpdateLine can switch it on once the creation frame
    // has passed.
    copy.SetActive(false);
}

Vector3 LegacyTutorialPointer::ScreenToGuiWorld(Vector2 pixel, float depthOf) {
    GuiManager* gui = GuiManager::Instance();
    Camera* camera = gui ? gui->GuiCamera() : nullptr;
    if (!camera) return Vector3(pixel, depthOf);
    // ScreenToWorldPoint wants a distance from the camera, not a world z: a camera at z -10 and a
    // target at 5 give 15.
    float depth = depthOf - camera->Owner().Position().z;
    return camera->ScreenToWorldPoint(Vector3(pixel, depth));
}

void LegacyTutorialPointer::UpdateLine() {
    World* world = Target ? Target->GetWorld() : nullptr;
    if (!line || !world || world->Time.FrameCount() == CreationFrame) return;
    if (!line->Owner().ActiveSelf() && ShowLine()) line->Owner().SetActive(true);
    Vector3 origin = GetOriginCenter();
    Vector3 target = GetTargetCenter();
    // Both ends take their z from the target, so the line stays at one depth whatever the origin's
    // own.
    float z = target.z + LineDepthOffset;
    line->Points = {Vector3(origin.x, origin.y, z), Vector3(target.x, target.y, z)};
}

void LegacyTutorialPointer::UpdateOverlayButton() {
    if (!Overlay || !Target) return;
    Vector3 centre = GetTargetCenter();
    if (hasUpdatedInitialBounds) {
        // The overlay's pixel position is brought to the target's depth in the world, so the
        // distance compared is in world units and the threshold means 0.1 unit.
        Vector3 overlayAt = ScreenToGuiWorld(Overlay->ScreenPosition(), centre.z);
        Vector2 moved = Vector2(centre) - Vector2(overlayAt);
        if (glm::dot(moved, moved) < RefitDistanceSquared) return;
    }
    // The size comes from the sprite alone, so with no renderer, or one since destroyed, the
    // overlay stays as it was.
    if (!hasTargetSpriteRenderer || !targetSpriteRenderer) {
        Log::Warning(
            "Could not update the size of the tutorial overlay button because the target does not have a sprite "
            "renderer.");
        return;
    }
    GuiManager* gui = GuiManager::Instance();
    Camera* camera = gui ? gui->GuiCamera() : nullptr;
    Bounds bounds = targetSpriteRenderer->Bounds();
    Rect screen{bounds.Min().x, bounds.Min().y, bounds.Size().x, bounds.Size().y};
    if (camera) {
        Vector2 a(camera->WorldToScreenPoint(bounds.Min()));
        Vector2 b(camera->WorldToScreenPoint(bounds.Max()));
        // Projection can swap which corner is lower on screen, so sorting them keeps width and
        // height from going negative.
        Vector2 min = glm::min(a, b);
        Vector2 max = glm::max(a, b);
        screen = {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    SceneObject* root = UiRootObject();
    if (root && Overlay->Owner().Parent() != root) Overlay->Owner().SetParent(root, false);
    // The centre pivot puts the overlay's position on the sprite's centre, the point the distance
    // test above compares.
    PlaceOnScreen(*Overlay, screen, Vector2(0.5f));
    hasUpdatedInitialBounds = true;
}

void LegacyTutorialPointer::Destroy() {
    BaseTutorialPointer::Destroy();
    DestroyObject(line ? &line->Owner() : nullptr);
}

SceneObject* LegacyTutorialPointer::GetButtonTransform() const { return Button ? &Button->Owner() : nullptr; }

Vector3 LegacyTutorialPointer::GetOriginCenter() const {
    if (!Origin) return Vector3(0.0f);
    auto* rect = Origin->GetComponent<RectTransform>();
    if (!rect) return Origin->Position();
    return ScreenToGuiWorld(rect->ScreenPosition(), GetTargetCenter().z);
}

Vector3 LegacyTutorialPointer::GetTargetCenter() const {
    if (!Target) return Vector3(0.0f);
    // The bounds come first because an object's position need not be the middle of its sprite.
    if (targetSpriteRenderer) return targetSpriteRenderer->Bounds().Center;
    return Target->Position();
}

// ---- The canvas line -------------------------------------------------------------------------------------------

void TutorialPointerLine::Describe(Fields<TutorialPointerLine>& fields) {
    fields.Add("Image", &TutorialPointerLine::Image);
}

void TutorialPointerLine::OnCreate() {
    rect = &Owner().GetOrAddComponent<RectTransform>();
    // The line sits among the target's siblings, so a layout on their parent must not give it a
    // slot.
    Owner().GetOrAddComponent<LayoutElement>().IgnoreLayout = true;
    // Centred so that UpdateLine can put it on the midpoint and have it turn and stretch evenly to
    // both sides.
    rect->Pivot = Vector2(0.5f);
    rect->AnchorMin = rect->AnchorMax = Vector2(0.5f);
}

void TutorialPointerLine::SetPointer(TutorialPointer* newPointer) {
    pointer = newPointer;
    if (!newPointer || !newPointer->Target) return;
    SceneObject& target = newPointer->Target->Owner();
    Owner().SetParent(target.Parent(), false);
    // Taking the target's index pushes the target one place on: with the target at 3, the line
    // becomes 3 and the target 4.
    Owner().SetSiblingIndex(target.SiblingIndex());
    UpdateLine();
}

void TutorialPointerLine::UpdateLine() {
    TutorialPointer* owner = pointer.Get();
    if (!owner || !owner->IsValid() || !rect) return;
    Vector3 t = owner->GetTargetCenter();
    Vector3 o = owner->GetOriginCenter();
    Vector2 d(t.x - o.x, t.y - o.y);
    // From (100, 100) to (400, 500) d is (300, 400): the midpoint is (250, 300), the angle about
    // 53 degrees and the length 500 pixels. Coinciding ends give angle 0 and length 0.
    rect->SetScreenPosition(Vector2(o) + d * 0.5f);
    float degrees = std::atan2(d.y, d.x) * Math::Rad2Deg;
    Owner().SetLocalRotation(Math::AngleAxis(degrees, Math::Forward));
    // Pixels into the line's own units: the canvas's scale and any scale above the line.
    Canvas* canvas = rect->RootCanvas();
    float pixelsPerUnit = canvas ? canvas->Scale() : 1.0f;
    if (SceneObject* parent = Owner().Parent(); parent && parent->GetComponent<RectTransform>())
        pixelsPerUnit *= std::fabs(parent->GetComponent<RectTransform>()->DrawScale().x);
    // 500 pixels at 2 pixels per unit make a length of 250. The thickness in y is left alone, and
    // a zero scale keeps the previous length.
    if (pixelsPerUnit > 0.0f) rect->SizeDelta.x = glm::length(d) / pixelsPerUnit;
}

}  // namespace Velmora::Management
