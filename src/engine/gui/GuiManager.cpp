/*
 * Runs the GUI camera, the canvas root of each scene and the routing of mouse and touch presses to
 * world-space widgets. A scene change forgets held widgets, sets up the GUI camera, then
 * instantiates the canvas root and hooks its press plane. OnFrame watches the screen and sends the
 * moves of held pointers, while ProcessInput picks widgets and delivers press and release. Held
 * widgets are remembered between calls, one for the mouse and one per finger id. UI routines run
 * on the manager but are tied to their target by a disposer component.
 */
#include "engine/gui/GuiManager.h"

#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/ScreenSize.h"
#include "engine/gui/CoreLink.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/EventSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gui {

using namespace Platform;

namespace {
/// The GUI camera sits far from the game world.
constexpr Vector3 GuiCameraPosition{1000.0f, 1000.0f, 1000.0f};
// Shared by the GUI and canvas cameras; through the camera's far clip it also limits how far away
// the pickers find a widget.
constexpr float GuiFarClip = 20.0f;  ///< world units
// Lies above the 50 that the GUI camera gets as its least depth.
constexpr float CanvasCameraDepth = 100.0f;
constexpr float DragThresholdPixels = 25.0f;
constexpr double FpsWindow = 0.5;  ///< seconds of unscaled time
}  // namespace

// ---- Picking -----------------------------------------------------------------------------------------------------

GuiHit BoundsPicker::Pick(const Camera& camera, Vector2 screenPoint) const {
    GuiHit best;
    World* world = camera.GetWorld();
    if (!world) return best;
    float bestDistance = Math::Infinity;
    for (GuiComponent* widget : world->FindObjectsOfType<GuiComponent>()) {
        if (!widget->ReceivesPointer) continue;
        SceneObject& object = widget->Owner();
        // Tests the bit of the object's layer: for an object on layer 5 the camera must have bit 5
        // of its mask set.
        if (((camera.CullingMask >> object.Layer) & 1u) == 0) continue;
        Bounds box = widget->Bounds();
        Vector3 a = camera.WorldToScreenPoint(box.Min());
        Vector3 b = camera.WorldToScreenPoint(box.Max());
        // The projected corners can come out swapped, so the rectangle is built from minima and
        // absolute sizes.
        Rect onScreen{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        bool inside = screenPoint.x >= onScreen.X && screenPoint.x <= onScreen.X + onScreen.Width &&
                      screenPoint.y >= onScreen.Y && screenPoint.y <= onScreen.Y + onScreen.Height;
        float distance = a.z;
        if (!inside || distance < camera.NearClip || distance > camera.FarClip) continue;
        // At equal distance the widget found later wins, since the test lets ties through.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best.Component = widget;
            best.Point = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, distance});
        }
    }
    return best;
}

GuiHit RayPicker::Pick(const Camera& camera, Vector2 screenPoint) const {
    World* world = camera.GetWorld();
    if (auto* physics = world ? world->Service<PhysicsWorld>() : nullptr) {
        Ray ray = camera.ScreenPointToRay(screenPoint);
        RaycastHit hit;
        // The ray gets the camera's far clip as its length. A hit on a collider without a widget,
        // like a miss, goes on to the box picker.
        if (physics->Raycast(ray.Origin, ray.Direction, hit, camera.FarClip) && hit.Collider) {
            if (auto* widget = hit.Collider->Owner().GetComponent<GuiComponent>()) return {widget, hit.Point};
        }
    }
    return boxes.Pick(camera, screenPoint);
}

// ---- UI root, routine disposer and overlay -----------------------------------------------------------------------

void UiRoot::Describe(Fields<UiRoot>& fields) {
    fields.Add("CanvasCamera", &UiRoot::CanvasCamera)
        .Add("Canvas", &UiRoot::Canvas)
        .Add("InternalRoot", &UiRoot::InternalRoot)
        .Add("Root", &UiRoot::Root)
        .Add("MenuRoot", &UiRoot::MenuRoot)
        .Add("HudRoot", &UiRoot::HudRoot)
        .Add("FallthroughPlane", &UiRoot::FallthroughPlane);
}

void UiRoot::OnCreate() {
    if (!Canvas) Canvas = GetComponent<Platform::Canvas>();
    if (!Canvas) Log::ErrorFormat("UI root \"{0}\" has no Canvas!", Owner().Name);
}

void UiRoutineDisposer::StopRoutine() {
    if (!Routine.State()) return;
    if (GuiManager* manager = GuiManager::Instance()) {
        // The tracking routine waits on the inner one, so it is stopped first and can no longer
        // reach OnRoutineCompleted. The handles are dropped even with no manager.
        manager->StopRoutine(TrackingRoutine);
        manager->StopRoutine(Routine);
    }
    Routine.Reset();
    TrackingRoutine.Reset();
}

void UiRoutineDisposer::OnRoutineCompleted() {
    Routine.Reset();
    TrackingRoutine.Reset();
    // Set before the component is destroyed, so OnDestroy does not try to stop a routine that has
    // finished.
    HasRoutineCompleted = true;
    if (World* world = GetWorld()) world->Destroy(*this);
}

void UiRoutineDisposer::OnDestroy() {
    // Destroying the target takes its disposer along and so ends a running routine with it.
    if (!HasRoutineCompleted && !CoreLink::IsShuttingDown()) StopRoutine();
}

void ProfilingOverlay::Describe(Fields<ProfilingOverlay>& fields) {
    fields.Add("FpsText", &ProfilingOverlay::FpsText).Add("FpsTextFormat", &ProfilingOverlay::FpsTextFormat);
}

void ProfilingOverlay::OnStart() {
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->AnchorMin = {0.0f, 0.0f};
        rect->AnchorMax = {1.0f, 1.0f};
        rect->Pivot = {0.5f, 0.5f};
        rect->SizeDelta = {0.0f, 0.0f};
        rect->AnchoredPosition = {0.0f, 0.0f};
    }
}

void ProfilingOverlay::OnFrame() {
    if (Graphics::GraphicsManager* graphics = Graphics::GraphicsManager::Instance()) {
        fps = graphics->Fps();
    } else {
        CountFrames();
    }
    // Truncated, so 59.9 shows as 59, and the text is rebuilt only when the whole number changes.
    int whole = static_cast<int>(fps);
    if (whole != prevFps) {
        prevFps = whole;
        if (FpsText) FpsText->Content = Format(FpsTextFormat, whole);
    }
}

void ProfilingOverlay::CountFrames() {
    double now = Time().UnscaledTime();
    // A negative start marks a window not yet opened. 30 frames counted over 0.5 s give 60;
    // unscaled time keeps the count going while the game is paused.
    if (windowStart < 0.0) windowStart = now;
    ++frames;
    if (now - windowStart >= FpsWindow) {
        fps = static_cast<float>(frames / (now - windowStart));
        frames = 0;
        windowStart = now;
    }
}

// ---- The manager -------------------------------------------------------------------------------------------------

void GuiManager::Describe(Fields<GuiManager>& fields) {
    fields.Add("UiRootTemplate", &GuiManager::UiRootTemplate)
        .Add("ProfilingOverlayTemplate", &GuiManager::ProfilingOverlayTemplate);
}

Event<>& GuiManager::OnScreenSizeChanged() { return Graphics::OnScreenSizeChanged(); }

bool GuiManager::EnableInput() { return enableInput->Enabled; }

void GuiManager::SetInputEnabled(bool enable) {
    // The switch is stored before the manager is looked up, so it holds without one. The event
    // system is switched along with it, so that canvas elements lock too.
    enableInput->Enabled = enable;
    GuiManager* manager = GuiManager::Instance();
    if (!enable && manager) manager->ResetInput();
    World* world = World::Current();
    if (auto* events = world ? world->Service<EventSystem>() : nullptr) events->Enabled = enable;
}

// Asks the camera object itself, which can be switched off without SetGuiEnabled; ProcessInput
// therefore checks both this and the isGuiEnabled flag.
bool GuiManager::IsGuiEnabled() const { return guiCamera && guiCamera->Owner().ActiveSelf(); }

void GuiManager::SetGuiEnabled(bool shouldBeEnabled) {
    if (shouldBeEnabled == isGuiEnabled) return;
    isGuiEnabled = shouldBeEnabled;
    if (guiCamera) guiCamera->Owner().SetActive(shouldBeEnabled);
    if (uiRoot && uiRoot->CanvasCamera) uiRoot->CanvasCamera->SetEnabled(shouldBeEnabled);
    // Hidden widgets take no presses: what was held is let go without a click.
    if (!shouldBeEnabled) ResetInput();
}

void GuiManager::ResetInput() {
    clickedComponent.Reset();
    prevClickedComponent.Reset();
    downComponents.clear();
}

void GuiManager::ForgetTouches() {
    for (auto& touch : nTouches) touch = Touch{};
    for (auto& component : nTouchedComps) component.Reset();
}

void GuiManager::AwakeManager() {
    Vector2Int screen = CoreLink::ScreenSize();
    // Starting values for the comparison in OnFrame, so an unchanged screen raises no event on the
    // first frame.
    prevWindowWidth = screen.x;
    prevWindowHeight = screen.y;
    prevRenderArea = CoreLink::GetRenderArea().Viewport;
    if (auto* events = GetWorld() ? GetWorld()->Service<EventSystem>() : nullptr)
        events->DragThreshold = DragThresholdPixels;
}

void GuiManager::OnSceneChanged() {
    guiLayer = Layers::NameToLayer("UI");
    if (guiLayer < 0) guiLayer = Layers::Default;
    downComponents.clear();
    ForgetTouches();
    clickedComponent.Reset();
    prevClickedComponent.Reset();

    SceneObject& root = CoreLink::UiRootObject();
    root.SetPosition(GuiCameraPosition);
    Camera& camera = root.GetOrAddComponent<Camera>();
    guiCamera = &camera;
    camera.Orthographic = true;
    camera.FarClip = GuiFarClip;
    camera.ClearFlags = CameraClear::DepthOnly;
    camera.RenderShadows = false;
    // A higher depth already set on the camera is kept; 50 is the floor.
    camera.Depth = std::fmax(camera.Depth, 50.0f);
    camera.Viewport = CoreLink::GetRenderArea().Viewport;
    // Every scene starts with its GUI shown.
    isGuiEnabled = root.ActiveSelf();

    CreateUiRoot();
}

void GuiManager::CreateUiRoot() {
    // Cleared first, so a missing template leaves no root instead of the last scene's.
    uiRoot.Reset();
    if (!UiRootTemplate) {
        Log::Error("Can't instantiate UI root because No UI root prefab could be found. ");
        return;
    }
    World& world = *GetWorld();
    SceneObject& copy = world.Instantiate(UiRootTemplate->Owner());
    copy.Name = "UI";
    copy.SetAsFirstSibling();
    uiRoot = copy.GetComponent<Gui::UiRoot>();
    if (uiRoot) OnUiRootCreatedInternal(*uiRoot);
}

void GuiManager::ConfigureUiCamera(Gui::UiRoot& root) {
    if (!root.CanvasCamera) return;
    root.CanvasCamera->FarClip = GuiFarClip;
    root.CanvasCamera->ClearFlags = CameraClear::DepthOnly;
    root.CanvasCamera->Depth = CanvasCameraDepth;
}

void GuiManager::OnUiRootCreatedInternal(Gui::UiRoot& root) {
    ConfigureUiCamera(root);
    if (root.FallthroughPlane) {
        root.FallthroughPlane->OnPressDown.Subscribe(this, &GuiManager::PlaneDown);
        root.FallthroughPlane->OnPressUp.Subscribe(this, &GuiManager::PlaneUp);
    }
    FitRenderArea(root);
    if (CoreLink::IsDevelopmentBuild() && ProfilingOverlayTemplate && root.Root)
        GetWorld()->Instantiate(ProfilingOverlayTemplate->Owner(), &root.Root->Owner());
    // A new scene takes over the stored switch, so input locked before the change stays locked.
    if (auto* events = GetWorld()->Service<EventSystem>()) events->Enabled = EnableInput();
}

void GuiManager::FitRenderArea(Gui::UiRoot& root) {
    if (!root.InternalRoot) return;
    CoreLink::RenderArea area = CoreLink::GetRenderArea();
    RectTransform& rect = *root.InternalRoot;
    rect.AnchorMin = area.AnchorMin;
    rect.AnchorMax = area.AnchorMax;
    // With zero offsets the edges lie exactly on the anchors, so the root covers the render area
    // at whatever size the screen has.
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
}

void GuiManager::OnFrame() {
    Vector2Int screen = CoreLink::ScreenSize();
    Rect area = CoreLink::GetRenderArea().Viewport;
    // A notch that comes with a rotation can change the render area without changing the size.
    if (screen.x != prevWindowWidth || screen.y != prevWindowHeight || area != prevRenderArea) {
        prevWindowWidth = screen.x;
        prevWindowHeight = screen.y;
        prevRenderArea = area;
        // Camera and canvas root are fitted before the event: widgets refresh in answer to it and
        // pin themselves through this camera, so they need the new viewport.
        if (guiCamera) guiCamera->Viewport = CoreLink::GetRenderArea().Viewport;
        if (uiRoot) FitRenderArea(*uiRoot);
        OnScreenSizeChanged().Raise();
    }
    // Widgets that follow the finger hear of every move while they are held, not only of presses and releases.
    Input* input = GetInput();
    if (!input || !Enabled() || !EnableInput() || !isGuiEnabled) return;
    // The frame of the press itself is left out; ProcessInput sends that position.
    if (clickedComponent && clickedComponent->IsDown() && input->GetMouseButton(0) && !input->GetMouseButtonDown(0)) {
        Vector2 mouse = input->MousePosition();
        clickedComponent->UpdatePressedDown({mouse.x, mouse.y, 0.0f});
    }
    for (int i = 0; i < input->TouchCount(); ++i) {
        const Touch& touch = input->GetTouch(i);
        if (touch.Phase != TouchPhase::Moved && touch.Phase != TouchPhase::Stationary) continue;
        // Looked up by finger id, since a finger's index in the touch list can differ from frame
        // to frame.
        auto found = downComponents.find(touch.FingerId);
        if (found != downComponents.end() && found->second)
            found->second->UpdatePressedDown({touch.Position.x, touch.Position.y, 0.0f});
    }
}

Input* GuiManager::GetInput() const { return GetWorld() ? GetWorld()->Service<Input>() : nullptr; }

GuiHit GuiManager::Raycast(Vector2 screenPoint) const {
    if (!guiCamera || !picker) return {};
    return picker->Pick(*guiCamera, screenPoint);
}

void GuiManager::ProcessInput() {
    Input* input = GetInput();
    // A disabled manager, a hidden GUI and a locked input take no presses.
    if (!input || !Enabled() || !EnableInput() || !isGuiEnabled || !IsGuiEnabled()) return;

    // Selection.
    Vector2 mouse = input->MousePosition();
    Vector3 mousePoint(mouse.x, mouse.y, 0.0f);
    // Picking for the mouse only happens while nothing is held, so a pressed widget keeps the
    // pointer when it slides off. A miss leaves the reference empty, and the next call with the
    // button down tries again.
    if (input->GetMouseButton(0) && !clickedComponent) {
        rayCastHit = Raycast(mouse);
        clickedComponent = rayCastHit.Component;
    }
    ForgetTouches();
    touchCount = input->TouchCount();
    // Only the first MaxTouches touches are routed; further ones are ignored in this call.
    int routed = std::min(touchCount, static_cast<int>(MaxTouches));
    for (int i = 0; i < routed; ++i) {
        nTouches[i] = input->GetTouch(i);
        rayCastHit = Raycast(nTouches[i].Position);
        nTouchedComps[i] = rayCastHit.Component;
    }

    // Mouse.
    if (input->GetMouseButton(0) && clickedComponent && !clickedComponent->IsDown())
        clickedComponent->PressDown(mousePoint);
    // Also runs directly after PressDown, so a widget gets its first position update in the same
    // call.
    if (clickedComponent && clickedComponent->IsDown()) clickedComponent->UpdatePressedDown(mousePoint);
    if (input->GetMouseButtonUp(0)) {
        // WasSet still holds when the pressed widget has been destroyed meanwhile. Such a release
        // is swallowed rather than reported as a click on nothing.
        if (prevClickedComponent.WasSet()) {
            if (GuiComponent* pressed = prevClickedComponent.Get()) pressed->PressUp(mousePoint);
            prevClickedComponent.Reset();
            clickedComponent.Reset();
        } else {
            OnClickedNothing.Raise();
        }
    }
    if (clickedComponent) prevClickedComponent = clickedComponent;

    // Touches.
    for (int i = 0; i < routed; ++i) {
        const Touch& touch = nTouches[i];
        Vector3 point(touch.Position.x, touch.Position.y, 0.0f);
        GuiComponent* under = nTouchedComps[i].Get();
        auto found = downComponents.find(touch.FingerId);
        // The lookup keeps a touch that is routed twice in its first phase from pressing again.
        // The entry binds the finger to this widget, so later phases go to it whatever lies under
        // the finger.
        if (touch.Phase == TouchPhase::Began && under && found == downComponents.end()) {
            under->PressDown(point);
            found = downComponents.emplace(touch.FingerId, Ref<GuiComponent>(under)).first;
        }
        // Sent for an ending touch as well, so the widget has the last position before PressUp.
        if (found != downComponents.end() && found->second) found->second->UpdatePressedDown(point);
        // The finger is let go of before its component hears of it: a click may lock the GUI, which forgets
        // every pressed component, or open a menu that routes again.
        if (touch.Phase == TouchPhase::Ended) {
            if (found != downComponents.end()) {
                Ref<GuiComponent> pressed = found->second;
                downComponents.erase(found);
                if (pressed) pressed->PressUp(point);
            } else {
                // Reached when this finger holds no widget, even if it was lifted over one.
                OnClickedNothing.Raise();
            }
        } else if (touch.Phase == TouchPhase::Cancelled && found != downComponents.end()) {
            // A cancelled touch lets its component go without a click, so the next touch starts afresh.
            Ref<GuiComponent> pressed = found->second;
            downComponents.erase(found);
            if (pressed) pressed->CancelPress();
        }
    }
}

// ---- UI routines -------------------------------------------------------------------------------------------------

void GuiManager::StartUiRoutine(Routine routine, SceneObject& target) {
    GuiManager* manager = GuiManager::Instance();
    if (!manager) {
        Log::Warning("Can't start a UI routine for \"" + target.Name + "\" because there is no GUI manager.");
        return;
    }
    // One disposer per target means one routine per target: starting a second fade stops the first
    // and reuses the component.
    auto* disposer = target.GetComponent<UiRoutineDisposer>();
    if (disposer)
        disposer->StopRoutine();
    else
        disposer = &target.AddComponent<UiRoutineDisposer>();
    // A refused routine is dropped without having been started, and the disposer goes with it.
    if (!disposer->CanStartRoutine) {
        if (World* world = target.GetWorld()) world->Destroy(*disposer);
        return;
    }
    // A routine may finish within StartRoutine and have its disposer destroyed, hence the checked
    // reference; the tracking handle is stored only while the routine still runs.
    Ref<UiRoutineDisposer> handle(disposer);
    RoutineHandle tracking = manager->StartRoutine(manager->AutoDisposeRoutine(std::move(routine), handle));
    if (handle && !handle->HasRoutineCompleted) handle->TrackingRoutine = tracking;
}

void GuiManager::StopUiRoutines(SceneObject& target) {
    if (auto* disposer = target.GetComponent<UiRoutineDisposer>()) disposer->StopRoutine();
}

Routine GuiManager::AutoDisposeRoutine(Routine routine, Ref<UiRoutineDisposer> disposer) {
    // The inner routine is started on its own so that its handle can be stored and StopRoutine can
    // end it. The reference is checked again after the wait because the target may be destroyed in
    // the meantime.
    RoutineHandle inner = StartRoutine(std::move(routine));
    if (disposer) disposer->Routine = inner;
    co_await inner;
    if (UiRoutineDisposer* alive = disposer.Get()) alive->OnRoutineCompleted();
}

}  // namespace TessaroEngine::Gui
