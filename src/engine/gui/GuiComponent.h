#pragma once

// The world-space sprite GUI. Its widgets are scene objects with a GuiComponent (or a subclass) whose visible content
// is sprites and 3D texts on the object and its children, drawn by the GUI manager's orthographic GUI camera. A
// GuiComponent keeps a cached flat box around its content, can line its children up in a row, can shift its content
// so that an anchor point of the box sits on its pivot, can pin itself to a point of the GUI camera's view, lays
// itself out again when the screen size changes, and turns the GUI manager's pointer routing into press-down, held,
// press-up and click notifications. Buttons, bars, scroll views and the objective pointer derive from it.
//
// The GUI manager finds the widget under a pointer through a GuiPicker: only components with ReceivesPointer set
// can be hit, as only objects with a box collider can be hit by a ray (see GuiManager.h).

#include "platform/base/Event.h"
#include "platform/canvas/PointerEvents.h"
#include "platform/math/Geometry.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Gui {

class GuiComponent : public Platform::Component {
public:
    using Vector2 = Platform::Vector2;
    using Vector3 = Platform::Vector3;

    bool LiveRefreshEnabled = false;  ///< run Refresh every frame
    bool UseScreenPosition = false;   ///< pin to ScreenPosition at every refresh
    /// Viewport point of the GUI camera: x and y 0 (left, bottom) to 1 (right, top); z is kept from the object.
    Vector3 ScreenPosition{0.5f, 0.5f, 1.0f};
    bool CustomAnchor = false;  ///< shift the content so that AnchorPosition sits on the pivot
    /// Fractions of the box's width and height from its top-left corner, x to the right, y downward.
    Vector2 AnchorPosition{0.0f, 0.0f};
    bool CustomSize = false;  ///< use Size instead of measuring the content
    Vector3 Size{0.0f};       ///< world units
    bool AlignChildren = false;
    Vector3 ChildrenSpacing{2.0f, 0.0f, 0.0f};  ///< world units from one active child to the next
    /// The object can be hit by the pointer (it carries the box the GUI manager's rays look for).
    bool ReceivesPointer = false;

    using OnClickedHandler = Platform::Event<GuiComponent&>;
    using OnPressedDownHandler = Platform::Event<GuiComponent&>;
    using OnPressedUpHandler = Platform::Event<GuiComponent&>;
    using OnDestroyHandler = Platform::Event<GuiComponent&>;

    OnClickedHandler OnClicked;
    OnPressedDownHandler OnPressedDown;
    OnPressedUpHandler OnPressedUp;
    OnDestroyHandler OnDestroyed;

    static void Describe(Platform::Fields<GuiComponent>& fields);

    /// The GUI manager's GUI camera; null without one.
    static Platform::Camera* GuiCamera();

    bool Initialized() const { return initialized; }
    bool IsDown() const { return isDown; }
    void SetIsDown(bool down) { isDown = down; }
    /// The GuiComponent of the direct parent object when this one was created.
    GuiComponent* Parent() const { return parent.Get(); }

    /// Runs AwakeComponent once and follows the screen size from then on.
    void SafeInitialize();
    /// Row layout, box, then screen pinning.
    virtual void Refresh();
    void ScreenSizeChanged() { Refresh(); }

    void UpdateChildrenAligment();
    void UpdateBounds();
    void UpdateBoundsCustom();
    virtual void UpdateBoundsAutomatic();
    void UpdateAnchor();
    void SetAnchorPosition(const Vector3& targetPivot);
    void ExpandBounds(const Platform::Bounds& childBounds);
    void UpdatePosition();
    void UpdateScreenPosition();
    void UpdatePositionDisplacement(const Vector3& oldPosition);

    /// The world box of the content (depth 0), rebuilt first when dirty.
    Platform::Bounds Bounds();
    void SetBounds(const Platform::Bounds& bounds) { cachedBounds = bounds; }
    bool IsDirty() const;
    void MarkDirty() { isDirty = true; }
    /// The flat box of any object: its own GuiComponent's box, else its sprite's or text's, else a point.
    Platform::Bounds GetBounds(Platform::SceneObject& object);

    Vector3 GetTopLeft();
    Vector3 GetTopRight();
    Vector3 GetBottomRight();
    Vector3 GetBottomLeft();
    /// The box's size in screen pixels through the GUI camera.
    Vector2 GetSizeOnScreen();
    /// A screen position relative to the box's bottom-left corner on screen.
    Vector3 GetRelativeInputPosition(const Vector3& inputPosition);
    /// Detaches and destroys every child, last first.
    void DestroyChildren();
    void ToggleLiveUpdate();

    // The pointer protocol, driven by the GUI manager with screen positions (pixels, z 0).
    virtual void Click();
    virtual void PressDown(const Vector3& position);
    virtual void UpdatePressedDown(const Vector3& position);
    virtual void PressUp(const Vector3& position);
    /// Ends a press without a click (a cancelled touch, input switched off).
    virtual void CancelPress();

protected:
    virtual void AwakeComponent() {}
    virtual void StartComponent() {}
    virtual void UpdateComponent() {}
    virtual void OnIsDirty() { UpdateBounds(); }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    Platform::Bounds cachedBounds;
    bool isDirty = false;

private:
    /// The box of the object alone (sprite, text, or a point at its position), depth 0.
    Platform::Bounds OwnBounds(Platform::SceneObject& object) const;

    bool initialized = false;
    bool isDown = false;
    bool boundsInitialized = false;
    bool subscribed = false;
    Vector3 previousPosition{0.0f};
    Platform::Ref<GuiComponent> parent;
};

/// The full-screen element at the bottom of the canvas UI root: presses that no canvas element took land on it and
/// are handed to the world-space GUI's routing.
class FallthroughPlane : public Platform::Component,
                         public Platform::PointerDownHandler,
                         public Platform::PointerUpHandler {
public:
    Platform::Event<const Platform::PointerEvent&> OnPressDown;
    Platform::Event<const Platform::PointerEvent&> OnPressUp;

    void OnPointerDown(const Platform::PointerEvent& event) override;
    void OnPointerUp(const Platform::PointerEvent& event) override;
};

}  // namespace TessaroEngine::Gui
