#pragma once

// The GUI manager owns both layers of the user interface for the whole run:
// - the world-space GUI: GuiComponents in front of an orthographic GUI camera on the core's UI root object at
//   (1000, 1000, 1000), far from the game world. Its input does not come from canvas events: when a press or a
//   release lands on the fall-through plane at the bottom of the canvas (no canvas element took it), the manager
//   picks the component under the mouse and under each finger and calls its press operations itself;
// - the canvas UI: a UiRoot copied from a template in every scene, with the roots of the menus and HUD parts and
//   the safe-area rectangle.
// It also fits both layers into the render area when the screen size changes, holds the global input switch, and
// runs UI routines: one routine per target object, stopped when the target is destroyed.

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Manager.h"
#include "engine/gui/GuiComponent.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/input/Input.h"
#include "platform/scene/PerRun.h"

namespace TessaroEngine::Gui {

/// What a pick through the GUI camera found: the component and the point on its box.
struct GuiHit {
    GuiComponent* Component = nullptr;
    Platform::Vector3 Point{0.0f};
};

/// Finds the world-space widget under a screen point. The shipped picker tests the widgets' boxes; a picker that
/// casts physics rays against box colliders can take its place without the routing noticing.
class GuiPicker {
public:
    virtual ~GuiPicker() = default;
    virtual GuiHit Pick(const Platform::Camera& camera, Platform::Vector2 screenPoint) const = 0;
};

/// Picks the nearest widget (ReceivesPointer set, on a layer the camera draws, within its clip range) whose flat box
/// contains the point on screen; of equally near ones the last in tree order, which is drawn on top.
class BoundsPicker : public GuiPicker {
public:
    GuiHit Pick(const Platform::Camera& camera, Platform::Vector2 screenPoint) const override;
};

/// Casts a physics ray from the camera through the point, within its clip range; the widget is the GuiComponent on
/// the object of the collider hit first (not on its parents). Where the ray finds no widget (no physics in the
/// world, or a widget without a collider), the boxes are tried.
class RayPicker : public GuiPicker {
public:
    GuiHit Pick(const Platform::Camera& camera, Platform::Vector2 screenPoint) const override;

private:
    BoundsPicker boxes;
};

/// The canvas root of one scene: the canvas and the rectangles under which menus and HUD parts are placed.
class UiRoot : public Platform::Component {
public:
    Platform::Ref<Platform::Camera> CanvasCamera;  ///< may be none: the canvas draws over every camera
    Platform::Ref<Platform::Canvas> Canvas;
    Platform::Ref<Platform::RectTransform> InternalRoot;  ///< fitted to the render area (the safe area)
    Platform::Ref<Platform::RectTransform> Root;
    Platform::Ref<Platform::RectTransform> MenuRoot;
    Platform::Ref<Platform::RectTransform> HudRoot;
    Platform::Ref<Gui::FallthroughPlane> FallthroughPlane;

    static void Describe(Platform::Fields<UiRoot>& fields);

protected:
    void OnCreate() override;
};

/// Put on the target of a UI routine; stops the routine when the target goes.
class UiRoutineDisposer : public Platform::Component {
public:
    Platform::RoutineHandle Routine;
    Platform::RoutineHandle TrackingRoutine;
    bool HasRoutineCompleted = false;
    bool CanStartRoutine = false;  ///< true once created: an inactive target is never created

    void StopRoutine();
    void OnRoutineCompleted();

protected:
    void OnCreate() override { CanStartRoutine = true; }
    void OnDestroy() override;
};

/// Frames per second, in development builds.
class ProfilingOverlay : public Platform::Component {
public:
    Platform::Ref<Platform::Text> FpsText;
    std::string FpsTextFormat = "FPS: {0}";

    static void Describe(Platform::Fields<ProfilingOverlay>& fields);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    /// Counts frames itself where no graphics manager measures them.
    void CountFrames();
    int prevFps = 0;
    int frames = 0;
    double windowStart = -1.0;  ///< unscaled seconds
    float fps = 0.0f;
};

class GuiManager : public Core::Manager<GuiManager> {
public:
    static constexpr int MaxTouches = 4;

    Platform::Ref<Gui::UiRoot> UiRootTemplate;
    Platform::Ref<ProfilingOverlay> ProfilingOverlayTemplate;
    using EmptyClickEventHandler = Platform::Event<>;
    EmptyClickEventHandler OnClickedNothing;

    static void Describe(Platform::Fields<GuiManager>& fields);

    bool IsPersistentManager() const override { return true; }

    Gui::UiRoot* UiRoot() const { return uiRoot.Get(); }
    Platform::Camera* GuiCamera() const { return guiCamera.Get(); }
    int GuiLayer() const { return guiLayer; }

    /// The global input switch of both GUI layers (menus also stop honouring the back key).
    static bool EnableInput();
    static void SetInputEnabled(bool enable);
    /// The GUI camera's object is active; switching it off also stops the world-space routing.
    bool IsGuiEnabled() const;
    void SetGuiEnabled(bool shouldBeEnabled);
    /// Forgets the pressed components; they are not released.
    void ResetInput();

    /// Runs a routine as the single UI routine of a target: a running one is stopped first, an inactive target
    /// gets none, and destroying the target stops it.
    static void StartUiRoutine(Platform::Routine routine, Platform::SceneObject& target);
    static void StopUiRoutines(Platform::SceneObject& target);

    /// The screen size changed; the GUI camera and the UI root were fitted to the render area first. The graphics
    /// and camera managers hear the same notice.
    static Platform::Event<>& OnScreenSizeChanged();

    /// The widget under a screen point through the GUI camera.
    GuiHit Raycast(Platform::Vector2 screenPoint) const;
    void SetPicker(std::unique_ptr<GuiPicker> newPicker) { picker = std::move(newPicker); }
    /// Runs the world-space routing once; the fall-through plane calls it on every press and release. A disabled
    /// manager routes nothing: that is how purchases and ads lock the world-space GUI.
    void ProcessInput();

protected:
    void AwakeManager() override;
    void OnSceneChanged() override;
    void OnFrame() override;
    virtual void ConfigureUiCamera(Gui::UiRoot& root);
    virtual void OnUiRootCreatedInternal(Gui::UiRoot& root);

private:
    struct InputSwitch {
        bool Enabled = true;
    };
    static inline Platform::PerRun<InputSwitch> enableInput;

    void CreateUiRoot();
    void FitRenderArea(Gui::UiRoot& root);
    void PlaneDown(const Platform::PointerEvent& event) { (void)event, ProcessInput(); }
    void PlaneUp(const Platform::PointerEvent& event) { (void)event, ProcessInput(); }
    void ForgetTouches();
    Platform::Routine AutoDisposeRoutine(Platform::Routine routine, Platform::Ref<UiRoutineDisposer> disposer);
    Platform::Input* GetInput() const;

    Platform::Ref<Gui::UiRoot> uiRoot;
    Platform::Ref<Platform::Camera> guiCamera;
    int guiLayer = 0;
    int touchCount = 0;
    std::array<Platform::Touch, MaxTouches> nTouches{};
    std::array<Platform::Ref<GuiComponent>, MaxTouches> nTouchedComps{};
    Platform::Ref<GuiComponent> clickedComponent;
    Platform::Ref<GuiComponent> prevClickedComponent;
    std::map<int, Platform::Ref<GuiComponent>> downComponents;  ///< by finger id
    GuiHit rayCastHit;
    int prevWindowWidth = 0;
    int prevWindowHeight = 0;
    Platform::Rect prevRenderArea;  ///< viewport form, 0..1
    bool isGuiEnabled = true;
    std::unique_ptr<GuiPicker> picker = std::make_unique<RayPicker>();
};

}  // namespace TessaroEngine::Gui
