#pragma once

#include <cstdint>

#include "engine/gui/Button.h"
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Management {

/// Draws the player's eye from the tutorial message box to the control a step wants pressed: a line from the box
/// to the target, a pulse of the target's scale, and for selectable targets an invisible overlay button above the
/// box's blocking panel, the one way through it. The tutorial manager makes, updates and destroys pointers; every
/// scene object a pointer made goes with it. One kind points at canvas controls, the other (legacy) at the
/// world-space sprite GUI.
class BaseTutorialPointer : public Platform::Object {
public:
    Platform::Ref<Platform::RectTransform> Overlay;
    Platform::Ref<Platform::Button> OverlayButton;
    std::int64_t CreationFrame = 0;
    Platform::Event<BaseTutorialPointer&> OnDestroyed;

    BaseTutorialPointer();

    /// Origin and target both still exist.
    bool IsValid() const { return GetOrigin() && GetTarget(); }
    bool ShowLine() const { return showLine; }
    void SetShowLine(bool show) { showLine = show; }

    void Update() {
        UpdateLine();
        UpdateOverlayButton();
    }
    virtual void UpdateLine() = 0;
    virtual void UpdateOverlayButton() = 0;
    /// Stops the pulse, destroys the overlay and says so; subclasses then destroy what they made.
    virtual void Destroy();
    virtual Platform::SceneObject* GetButtonTransform() const = 0;
    virtual Platform::SceneObject* GetOrigin() const = 0;
    virtual Platform::Vector3 GetOriginCenter() const = 0;
    virtual Platform::SceneObject* GetTarget() const = 0;
    virtual Platform::Vector3 GetTargetCenter() const = 0;

    /// The target's scale runs from 1 to 1.1 and back once a second until the pointer goes.
    void StartPulsate();
    void StopPulsate();

    static constexpr float PulseTimePerWave = 1.0f;  ///< seconds
    static constexpr float PulseScale = 1.1f;
    /// Squared distance the target must move before the overlay is fitted again, in its world units.
    static constexpr float RefitDistanceSquared = 0.01f;

protected:
    bool hasUpdatedInitialBounds = false;

private:
    bool showLine = true;
};

class TutorialPointerLine;

/// Points from the message box's content at a canvas control: a canvas line behind the target and an outline
/// around it.
class TutorialPointer : public BaseTutorialPointer {
public:
    Platform::Ref<Platform::RectTransform> Origin;
    Platform::Ref<Platform::RectTransform> Target;
    Platform::Ref<Platform::Image> Image;    ///< the selection outline
    Platform::Ref<Platform::Button> Button;  ///< set when pointing at a button

    static constexpr float SelectionPadding = 5.0f;  ///< canvas units the outline stands outside the target

    TutorialPointer(Platform::RectTransform& target, Platform::RectTransform& origin);

    void SetSelectionFramePadding(float padding) { SetSelectionFramePadding({padding, padding}, {padding, padding}); }
    void SetSelectionFramePadding(Platform::Vector2 min, Platform::Vector2 max);
    TutorialPointerLine* PointerLine() const { return pointerLine.Get(); }

    void UpdateLine() override {}
    void UpdateOverlayButton() override;
    void Destroy() override;
    Platform::SceneObject* GetButtonTransform() const override;
    Platform::SceneObject* GetOrigin() const override { return Origin ? &Origin->Owner() : nullptr; }
    Platform::Vector3 GetOriginCenter() const override;
    Platform::SceneObject* GetTarget() const override { return Target ? &Target->Owner() : nullptr; }
    Platform::Vector3 GetTargetCenter() const override;

private:
    void CreatePointerLine();
    void CreateSelectionOutline();

    Platform::Ref<TutorialPointerLine> pointerLine;
};

/// Points from the message box's content at a world-space widget: a world-space line in front of the GUI camera,
/// and an overlay sized from the widget's sprite. The box is on the canvas, so its end of the line is where its
/// centre shows on screen, brought to the widget's depth.
class LegacyTutorialPointer : public BaseTutorialPointer {
public:
    Platform::Ref<TessaroEngine::Gui::Button> Button;
    Platform::Ref<Platform::SceneObject> Origin;
    Platform::Ref<Platform::SceneObject> Target;

    /// How far in front of the target the line runs, world units toward the GUI camera.
    static constexpr float LineDepthOffset = 0.1f;

    LegacyTutorialPointer(Platform::SceneObject& target, Platform::SceneObject& origin);

    Platform::LineRenderer* Line() const { return line.Get(); }
    void UpdateLine() override;
    void UpdateOverlayButton() override;
    void Destroy() override;
    Platform::SceneObject* GetButtonTransform() const override;
    Platform::SceneObject* GetOrigin() const override { return Origin.Get(); }
    Platform::Vector3 GetOriginCenter() const override;
    Platform::SceneObject* GetTarget() const override { return Target.Get(); }
    Platform::Vector3 GetTargetCenter() const override;

private:
    void CreateLineRenderer();
    /// A screen pixel of the canvas in the GUI camera's world, at a depth; the pixel itself without a camera.
    static Platform::Vector3 ScreenToGuiWorld(Platform::Vector2 pixel, float depthOf);

    Platform::Ref<Platform::LineRenderer> line;
    Platform::Ref<Platform::SpriteRenderer> targetSpriteRenderer;
    bool hasTargetSpriteRenderer = false;
};

/// The canvas line of a pointer: a picture whose long side runs from the box's centre to the target's, placed
/// just before the target among its siblings so that it is drawn behind it.
class TutorialPointerLine : public Platform::Component {
public:
    Platform::Ref<Platform::Image> Image;

    static void Describe(Platform::Fields<TutorialPointerLine>& fields);

    TutorialPointer* Pointer() const { return pointer.Get(); }
    void SetPointer(TutorialPointer* newPointer);
    Platform::RectTransform* Rect() const { return rect.Get(); }
    /// Places, turns and stretches the line between the pointer's two ends.
    void UpdateLine();

protected:
    void OnCreate() override;
    void OnFrame() override { UpdateLine(); }

private:
    Platform::Ref<Platform::RectTransform> rect;
    Platform::Ref<TutorialPointer> pointer;
};

}  // namespace Velmora::Management
