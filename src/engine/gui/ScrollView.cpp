/*
 * Scrolls a content node vertically by moving it in front of a dedicated orthographic camera whose
 * viewport is fitted to a GUI rectangle. The view's Refresh sets that camera's viewport and size;
 * the controller then works in the camera's world units. Each frame a drag changes the offset
 * first and the content is placed from it afterwards. The offset runs from 0 to a maximum derived
 * from the content's height, which has to be worked out again through UpdateMaxOffset or ResetView
 * when the content or the view changes.
 */
#include "engine/gui/ScrollView.h"

#include "engine/gui/CoreLink.h"
#include "engine/gui/GuiManager.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gui {

using namespace Platform;

namespace {
constexpr float ScrollThreshold = 0.02f;  ///< world units a frame before a drag counts as scrolling
constexpr float ScrollFarClip = 20.0f;
}  // namespace

void ScrollView::Describe(Fields<ScrollView>& fields) {
    fields.Add("Controller", &ScrollView::Controller).Add("CameraSize", &ScrollView::CameraSize);
}

void ScrollView::AwakeComponent() {
    if (Controller) return;
    SceneObject& child = GetWorld()->CreateObject("ScrollViewController", &Owner());
    child.SetLocalPosition(Vector3(0.0f));
    Controller = &child.AddComponent<ScrollViewController>();
}

void ScrollView::Refresh() {
    GuiComponent::Refresh();
    Platform::Bounds box = Bounds();
    Camera* gui = GuiCamera();
    if (box.Size() == Vector3(0.0f) || !Controller || !gui || !Controller->Camera()) return;
    Vector3 min = gui->WorldToViewportPoint(box.Min());
    Vector3 max = gui->WorldToViewportPoint(box.Max());
    Vector3 topLeft = gui->WorldToViewportPoint(GetTopLeft());
    Platform::Camera& camera = *Controller->Camera();
    // The viewport is a corner with a width and a height, in fractions of the screen. Corners at
    // (0.2, 0.1) and (0.8, 0.7) give {0.2, 0.1, 0.6, 0.6}.
    camera.Viewport = {min.x, min.y, max.x - topLeft.x, topLeft.y - min.y};
    camera.OrthographicSize = CameraSize;
    // Comes after the viewport and size, since the collider is measured through the camera.
    Controller->UpdateCollider();
}

void ScrollViewController::Describe(Fields<ScrollViewController>& fields) {
    fields.Add("Content", &ScrollViewController::Content).Add("ColliderSize", &ScrollViewController::ColliderSize);
}

void ScrollViewController::OnCreate() {
    Platform::Camera& camera = Owner().GetOrAddComponent<Platform::Camera>();
    camera.Orthographic = true;
    // Clearing depth alone keeps the picture already drawn behind the content.
    camera.ClearFlags = CameraClear::DepthOnly;
    camera.FarClip = ScrollFarClip;
    camera.RenderShadows = false;
    thisCamera = &camera;
    if (!Content) {
        SceneObject& content = GetWorld()->CreateObject("Content", &Owner());
        content.SetLocalPosition(Vector3(0.0f));
        content.AddComponent<GuiComponent>();
        Content = &content;
    }
    ResetView();
}

// The content is refreshed first because the range is taken from its bounds, and the range is
// known before the content is placed.
void ScrollViewController::ResetView() {
    if (Content) {
        if (auto* widget = Content->GetComponent<GuiComponent>()) widget->Refresh();
    }
    offset = 0.0f;
    UpdateMaxOffset();
    UpdateOffset();
    UpdateCollider();
}

float ScrollViewController::Position() const { return offsetMax > 0.0f ? offset / offsetMax : 0.0f; }

// Changes the offset alone; the content follows at the next UpdateOffset. With a maximum of 6, a
// value of 0.5 gives an offset of 3.
void ScrollViewController::SetPosition(float value) { offset = Math::Clamp01(value) * offsetMax; }

// The hooks run on a change of state only, and before the flag is stored, so IsScrolling still
// gives the old state inside them.
void ScrollViewController::SetIsScrolling(bool scrolling) {
    if (isScrolling && !scrolling) OnScrollEnded();
    if (!isScrolling && scrolling) OnScrollStarted();
    isScrolling = scrolling;
}

void ScrollViewController::OnScrollStarted() { GuiManager::SetInputEnabled(false); }
void ScrollViewController::OnScrollEnded() { GuiManager::SetInputEnabled(true); }
// Repeats the switch-off on each frame of fast movement, so it holds even if other code turned the
// input on during the drag.
void ScrollViewController::OnDisplaced(float) { GuiManager::SetInputEnabled(false); }

void ScrollViewController::OnDisable() {
    // A view that goes away in the middle of a scroll gives the input back.
    if (!CoreLink::IsShuttingDown()) SetIsScrolling(false);
    // Without this the first touch after re-enabling would be measured from the old finger
    // position and make the content jump.
    previousWorldPosition = Vector3(0.0f);
}

void ScrollViewController::OnDestroy() {
    if (!CoreLink::IsShuttingDown()) SetIsScrolling(false);
}

// Measures the view between its corners, one unit in front of the camera; a size of 4 gives a
// height of 8. The depth in z is kept as set.
void ScrollViewController::UpdateCollider() {
    if (!thisCamera) return;
    Vector3 topLeft = thisCamera->ViewportToWorldPoint({0.0f, 1.0f, 1.0f});
    Vector3 topRight = thisCamera->ViewportToWorldPoint({1.0f, 1.0f, 1.0f});
    Vector3 bottomLeft = thisCamera->ViewportToWorldPoint({0.0f, 0.0f, 1.0f});
    ColliderSize = {topRight.x - topLeft.x, topLeft.y - bottomLeft.y, ColliderSize.z};
}

Vector3 ScrollViewController::GetContentPos() const {
    return thisCamera ? thisCamera->ViewportToWorldPoint({0.5f, 1.0f, 1.0f}) : Owner().Position();
}

// The content hangs from the top centre of the view, and a positive offset lifts it to bring its
// lower part into sight.
void ScrollViewController::UpdateOffset() {
    if (!Content) return;
    Vector3 top = GetContentPos();
    Vector3 wanted(top.x, top.y + offset, top.z);
    if (Content->Position() != wanted) Content->SetPosition(wanted);
}

void ScrollViewController::UpdateMaxOffset() {
    offsetMax = 0.0f;
    if (!Content || !thisCamera) return;
    auto* widget = Content->GetComponent<GuiComponent>();
    float height = widget ? widget->Bounds().Size().y : 0.0f;
    Vector3 top = GetContentPos();
    Vector3 bottom = thisCamera->ViewportToWorldPoint({0.5f, 0.0f, 1.0f});
    // With the view from 4 down to -4 and content 12 high, the content ends at -8, so the maximum
    // is -4 - (-8) = 4. Content 5 high ends at -1 and gives -3, which is raised to 0: nothing to
    // scroll.
    offsetMax = std::fmax(bottom.y - (top.y - height), 0.0f);
}

// Follows the first touch alone. A zero vector stands for no touch, and UpdateInput relies on
// that.
Vector3 ScrollViewController::GetInputPosition() const {
    World* world = GetWorld();
    Input* input = world ? world->Service<Input>() : nullptr;
    if (!input || input->TouchCount() == 0) return Vector3(0.0f);
    Vector2 p = input->GetTouch(0).Position;
    return {p.x, p.y, 0.0f};
}

bool ScrollViewController::IsInputWithinCamera() const {
    if (!thisCamera) return false;
    Vector3 v = thisCamera->ScreenToViewportPoint(GetInputPosition());
    return v.x > 0.0f && v.x <= 1.0f && v.y > 0.0f && v.y <= 1.0f;
}

bool ScrollViewController::HitCollider(const Vector3& screen, Vector3& point) const {
    // The collider covers the camera's view, so a point hits it when it lies in the camera's viewport.
    if (!thisCamera) return false;
    Vector3 v = thisCamera->ScreenToViewportPoint(screen);
    if (v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f) return false;
    Vector3 world = thisCamera->ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    // All hits get the controller's own z, so the difference between two of them is movement in x
    // and y alone.
    point = {world.x, world.y, Owner().Position().z};
    return true;
}

void ScrollViewController::UpdateInput() {
    Vector3 p = GetInputPosition();
    if (p == Vector3(0.0f)) {
        previousWorldPosition = Vector3(0.0f);
        SetIsScrolling(false);
        return;
    }
    Vector3 hit;
    // A finger outside the view keeps the scrolling state and the last hit, so a drag that leaves
    // the view still holds the GUI input off.
    if (!HitCollider(p, hit)) return;
    // A zero previous position marks the first frame of a drag, which only records where the
    // finger is.
    if (previousWorldPosition != Vector3(0.0f)) {
        Vector3 d = hit - previousWorldPosition;
        // The content follows the finger one to one: moving up from 1.0 to 1.3 turns an offset of
        // 0.5 into 0.8. Movement below the threshold also scrolls, but does not start the
        // scrolling state.
        offset = Math::Clamp(offset + d.y, 0.0f, offsetMax);
        if (std::fabs(d.y) > ScrollThreshold) {
            SetIsScrolling(true);
            OnDisplaced(d.y);
        }
    }
    previousWorldPosition = hit;
}

void ScrollViewController::OnFrame() {
    UpdateInput();
    UpdateOffset();
}

}  // namespace TessaroEngine::Gui
