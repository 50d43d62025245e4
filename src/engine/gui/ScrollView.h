#pragma once

#include "engine/gui/GuiComponent.h"

namespace TessaroEngine::Gui {

class ScrollViewController;

/// A vertical scroll view of the world-space GUI: it marks out a rectangle of the screen into which its
/// controller's own orthographic camera draws a content node.
class ScrollView : public GuiComponent {
public:
    Platform::Ref<ScrollViewController> Controller;
    float CameraSize = 4.0f;  ///< half the view's height, world units

    static void Describe(Platform::Fields<ScrollView>& fields);
    void Refresh() override;

protected:
    void AwakeComponent() override;
};

/// Scrolls a content node up and down under a finger, between its top and its bottom, with no inertia. A drag
/// that moves far enough switches the GUI input off, so that nothing inside is clicked by a scrolling finger; the
/// input comes back when the finger lifts, when the controller is switched off or when it goes.
class ScrollViewController : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> Content;
    Platform::Vector3 ColliderSize{1.0f, 1.0f, 0.2f};  ///< world units: the area a finger can drag, fitted to the view

    static void Describe(Platform::Fields<ScrollViewController>& fields);

    Platform::Camera* Camera() const { return thisCamera.Get(); }
    /// 0 at the top, 1 at the bottom; 0 while the content fits the view.
    float Position() const;
    void SetPosition(float value);
    bool IsScrolling() const { return isScrolling; }
    void SetIsScrolling(bool scrolling);
    float Offset() const { return offset; }
    float OffsetMax() const { return offsetMax; }

    void UpdateCollider();
    void UpdateMaxOffset();
    void UpdateOffset();
    void UpdateInput();
    Platform::Vector3 GetContentPos() const;
    Platform::Vector3 GetInputPosition() const;
    bool IsInputWithinCamera() const;
    /// Content refreshed, offset 0, range, position and collider worked out again.
    void ResetView();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnScrollStarted();
    virtual void OnScrollEnded();
    virtual void OnDisplaced(float displacement);

private:
    /// Where a screen point meets the collider's face, if it lies on it.
    bool HitCollider(const Platform::Vector3& screen, Platform::Vector3& point) const;

    Platform::Ref<Platform::Camera> thisCamera;
    float offset = 0.0f;
    float offsetMax = 0.0f;
    bool isScrolling = false;
    Platform::Vector3 previousWorldPosition{0.0f};
};

}  // namespace TessaroEngine::Gui
