/*
 * Lays out world-space widgets, measures them and turns pointer calls into events. Creation notes
 * the parent widget and subscribes to screen size changes, the start runs a full refresh, and
 * later frames refresh only when live refresh is on. The measured box is cached and rebuilt when
 * it is read after a move or a dirty mark; a rebuild marks the parent widget dirty, so changes
 * travel upward one level at a time. A pressed flag pairs a press with its release.
 */
#include "engine/gui/GuiComponent.h"

#include "engine/gui/GuiManager.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gui {

using namespace Platform;

void GuiComponent::Describe(Fields<GuiComponent>& fields) {
    fields.Add("LiveRefreshEnabled", &GuiComponent::LiveRefreshEnabled)
        .Add("UseScreenPosition", &GuiComponent::UseScreenPosition)
        .Add("ScreenPosition", &GuiComponent::ScreenPosition)
        .Add("CustomAnchor", &GuiComponent::CustomAnchor)
        .Add("AnchorPosition", &GuiComponent::AnchorPosition)
        .Add("CustomSize", &GuiComponent::CustomSize)
        .Add("Size", &GuiComponent::Size)
        .Add("AlignChildren", &GuiComponent::AlignChildren)
        .Add("ChildrenSpacing", &GuiComponent::ChildrenSpacing)
        .Add("ReceivesPointer", &GuiComponent::ReceivesPointer);
}

Camera* GuiComponent::GuiCamera() {
    GuiManager* manager = GuiManager::Instance();
    return manager ? manager->GuiCamera() : nullptr;
}

void GuiComponent::SafeInitialize() {
    if (initialized) return;
    // Set first: AwakeComponent may read boxes that come back here.
    initialized = true;
    AwakeComponent();
    // Templates stay out of the static event; the flag lets OnDestroy undo only a subscription
    // that was made.
    if (!subscribed && !IsTemplate()) {
        GuiManager::OnScreenSizeChanged().Subscribe(this, &GuiComponent::ScreenSizeChanged);
        subscribed = true;
    }
}

void GuiComponent::Refresh() {
    // Children are lined up before measuring because the box depends on where they are.
    // UpdatePosition measures once more after pinning, so the box follows the object to its new
    // place.
    UpdateChildrenAligment();
    UpdateBounds();
    UpdatePosition();
}

void GuiComponent::UpdateChildrenAligment() {
    SceneObject& self = Owner();
    // A lone child keeps its own position. With more, the first active one goes to the local
    // origin and the next ones follow by the spacing: with the default (2, 0, 0) and the middle of
    // three inactive, the others land at x 0 and 2. Widths play no part.
    if (!AlignChildren || self.ChildCount() <= 1) return;
    SceneObject* previous = nullptr;
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        SceneObject& child = self.Child(i);
        if (!child.ActiveSelf() || child.IsDestroying()) continue;
        child.SetLocalPosition(previous ? previous->LocalPosition() + ChildrenSpacing : Vector3(0.0f));
        previous = &child;
        if (auto* widget = child.GetComponent<GuiComponent>()) widget->UpdateBounds();
    }
}

Bounds GuiComponent::OwnBounds(SceneObject& object) const {
    Platform::Bounds box;
    // A renderer without a sprite falls through to the text, and an object with neither becomes a
    // point.
    if (auto* sprite = object.GetComponent<SpriteRenderer>(); sprite && sprite->Sprite) {
        box = sprite->Bounds();
    } else if (auto* text = object.GetComponent<TextMesh>()) {
        box = text->GetBounds().Transformed(object.LocalToWorld());
    } else {
        box = Platform::Bounds(object.Position(), Vector3(0.0f));
    }
    Vector3 size = box.Size();
    box.SetSize({size.x, size.y, 0.0f});
    return box;
}

Bounds GuiComponent::GetBounds(SceneObject& object) {
    auto* widget = object.GetComponent<GuiComponent>();
    // This widget's own object is measured directly, so an override of UpdateBoundsAutomatic can
    // ask for it without re-entering Bounds while dirty.
    if (widget && widget != this) {
        // A child can be measured before its own OnCreate ran; initialising it here lets its
        // AwakeComponent set it up first.
        if (!widget->Initialized()) widget->SafeInitialize();
        return widget->Bounds();
    }
    return OwnBounds(object);
}

void GuiComponent::UpdateBoundsAutomatic() {
    cachedBounds = OwnBounds(Owner());
    SceneObject& self = Owner();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        SceneObject& child = self.Child(i);
        if (!child.ActiveSelf() || child.IsDestroying()) continue;
        Platform::Bounds box = GetBounds(child);
        // An empty child would otherwise stretch the box to a bare point. The owner's own point
        // does count: without sprite or text the box still reaches its position.
        if (box.Size() == Vector3(0.0f)) continue;
        ExpandBounds(box);
    }
}

void GuiComponent::ExpandBounds(const Platform::Bounds& child) {
    float z = Owner().Position().z;
    // Union in x and y: 0..2 with a child at 1..5 gives 0..5. Both corners take the owner's z,
    // which keeps the box flat.
    Vector3 min(std::fmin(cachedBounds.Min().x, child.Min().x), std::fmin(cachedBounds.Min().y, child.Min().y), z);
    Vector3 max(std::fmax(cachedBounds.Max().x, child.Max().x), std::fmax(cachedBounds.Max().y, child.Max().y), z);
    cachedBounds = Platform::Bounds::FromMinMax(min, max);
}

void GuiComponent::UpdateBoundsCustom() {
    cachedBounds = OwnBounds(Owner());
    cachedBounds.Center = Owner().Position();
    cachedBounds.SetSize(Size);
}

void GuiComponent::UpdateBounds() {
    if (CustomSize)
        UpdateBoundsCustom();
    else
        UpdateBoundsAutomatic();
    // A fixed-size box stays centred on the pivot, so anchoring it would shift the children again at every update:
    // anchoring works on measured boxes only.
    if (!CustomSize) UpdateAnchor();
    // Only the flag is set; the parent measures again when its box is next read.
    if (GuiComponent* up = parent.Get()) up->isDirty = true;
    previousPosition = Owner().Position();
    boundsInitialized = true;
}

void GuiComponent::UpdateAnchor() {
    if (!CustomAnchor) return;
    Vector3 topLeft(cachedBounds.Min().x, cachedBounds.Max().y, Owner().Position().z);
    Vector3 size = cachedBounds.Size();
    // With a top-left corner at (0, 4), a 6 x 4 box and an anchor of (0.5, 0.5) the target is (3,
    // 2). SetAnchorPosition moves the pivot there while the children stay put in the world; moving
    // the pivot back then carries them by (-3, -2) if it stood at the origin.
    Vector3 target(topLeft.x + size.x * AnchorPosition.x, topLeft.y - size.y * AnchorPosition.y, topLeft.z);
    Vector3 position = Owner().Position();
    SetAnchorPosition(target);
    Owner().SetPosition(position);
}

void GuiComponent::SetAnchorPosition(const Vector3& targetPivot) {
    SceneObject& self = Owner();
    Vector3 displacement = targetPivot - self.Position();
    self.SetPosition(targetPivot);
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        SceneObject& child = self.Child(i);
        child.SetPosition(child.Position() - displacement);
    }
}

void GuiComponent::UpdatePosition() {
    if (UseScreenPosition) UpdateScreenPosition();
    UpdateBounds();
}

void GuiComponent::UpdateScreenPosition() {
    Camera* camera = GuiCamera();
    if (!camera) {
        Log::Warning("Hud component camera not set for \"" + Owner().Name + "\".");
        return;
    }
    Vector3 world = camera->ViewportToWorldPoint(ScreenPosition);
    Vector3 position = Owner().Position();
    Owner().SetPosition({world.x, world.y, position.z});
}

void GuiComponent::UpdatePositionDisplacement(const Vector3& oldPosition) {
    cachedBounds.Center += Owner().Position() - oldPosition;
}

Bounds GuiComponent::Bounds() {
    if (IsTemplate()) return cachedBounds;
    if (IsDirty()) {
        // The flag is cleared after the rebuild: children rebuilt during it mark this widget
        // dirty, and clearing first would leave it dirty for the next read.
        OnIsDirty();
        isDirty = false;
    }
    return cachedBounds;
}

// Position is compared exactly. A change of scale, rotation or content is not noticed here and has
// to be reported with MarkDirty.
bool GuiComponent::IsDirty() const { return Owner().Position() != previousPosition || !boundsInitialized || isDirty; }

Vector3 GuiComponent::GetTopLeft() {
    Platform::Bounds box = Bounds();
    return {box.Min().x, box.Max().y, Owner().Position().z};
}
Vector3 GuiComponent::GetTopRight() { return Bounds().Max(); }
Vector3 GuiComponent::GetBottomRight() {
    Platform::Bounds box = Bounds();
    return {box.Max().x, box.Min().y, Owner().Position().z};
}
Vector3 GuiComponent::GetBottomLeft() { return Bounds().Min(); }

Vector2 GuiComponent::GetSizeOnScreen() {
    Camera* camera = GuiCamera();
    if (!camera) return Vector2(0.0f);
    Vector3 min = camera->WorldToScreenPoint(GetBottomLeft());
    Vector3 bottomRight = camera->WorldToScreenPoint(GetBottomRight());
    Vector3 topLeft = camera->WorldToScreenPoint(GetTopLeft());
    return {bottomRight.x - min.x, topLeft.y - min.y};
}

Vector3 GuiComponent::GetRelativeInputPosition(const Vector3& inputPosition) {
    Camera* camera = GuiCamera();
    if (!camera) return inputPosition;
    Vector3 min = camera->WorldToScreenPoint(GetBottomLeft());
    // A corner at pixel (100, 50) and an input at (130, 90) give (30, 40).
    return {inputPosition.x - min.x, inputPosition.y - min.y, inputPosition.z};
}

void GuiComponent::DestroyChildren() {
    SceneObject& self = Owner();
    World* world = GetWorld();
    if (!world) return;  // templates stay as they were written
    // Backwards, because detaching shrinks the child list. Detaching first also takes the child
    // out of layout and measuring at once.
    for (std::size_t i = self.ChildCount(); i-- > 0;) {
        SceneObject& child = self.Child(i);
        child.SetParent(nullptr, true);
        world->Destroy(child);
    }
}

void GuiComponent::ToggleLiveUpdate() {
    LiveRefreshEnabled = !LiveRefreshEnabled;
    Log::Info(std::string(LiveRefreshEnabled ? "Live refresh enabled for \"" : "Live refresh disabled for \"") +
              Owner().Name + "\".");
}

void GuiComponent::Click() {
    if (Enabled() && OnClicked.HasSubscribers()) OnClicked.Raise(*this);
}

void GuiComponent::PressDown(const Vector3&) {
    isDown = true;
    if (Enabled() && OnPressedDown.HasSubscribers()) OnPressedDown.Raise(*this);
}

void GuiComponent::UpdatePressedDown(const Vector3&) {}

void GuiComponent::PressUp(const Vector3&) {
    if (isDown) {
        // Cleared before the click so its handlers see the widget released. The position is not
        // tested here, so a release away from the widget still clicks; a release without a press
        // raises only OnPressedUp.
        isDown = false;
        Click();
    }
    if (Enabled() && OnPressedUp.HasSubscribers()) OnPressedUp.Raise(*this);
}

void GuiComponent::CancelPress() { isDown = false; }

void GuiComponent::OnCreate() {
    previousPosition = Owner().Position();
    SceneObject* up = Owner().Parent();
    // Taken once at creation; a later change of parent is not followed.
    parent = up ? up->GetComponent<GuiComponent>() : nullptr;
    SafeInitialize();
    // A widget made or shown in the middle of a frame is drawn before its start: pinned now, it is drawn in its corner
    // rather than where its template put it. Without a camera yet, the start pins it (and warns).
    if (UseScreenPosition && !IsTemplate() && GuiCamera()) UpdateScreenPosition();
}

void GuiComponent::OnStart() {
    Refresh();
    StartComponent();
}

void GuiComponent::OnFrame() {
    if (LiveRefreshEnabled) Refresh();
    UpdateComponent();
}

void GuiComponent::OnDestroy() {
    if (subscribed) GuiManager::OnScreenSizeChanged().Unsubscribe(this, &GuiComponent::ScreenSizeChanged);
    // Raised before the other events are cleared, and after the static screen-size event has let
    // go of this object.
    OnDestroyed.Raise(*this);
    OnClicked.Clear();
    OnPressedDown.Clear();
    OnPressedUp.Clear();
}

void FallthroughPlane::OnPointerDown(const PointerEvent& event) {
    if (OnPressDown.HasSubscribers()) OnPressDown.Raise(event);
}

void FallthroughPlane::OnPointerUp(const PointerEvent& event) {
    if (OnPressUp.HasSubscribers()) OnPressUp.Raise(event);
}

}  // namespace TessaroEngine::Gui
