#pragma once

#include <vector>

#include "engine/gui/GuiComponent.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace TessaroEngine::Gui {

/// A progress bar of the world-space GUI: its horizontal scale follows a fill fraction that eases toward its target
/// every frame (scaled time).
class Bar : public GuiComponent {
public:
    Vector2 MaxScale{1.0f, 1.0f};  ///< local x and y scale when full
    float AnimSpeed = 5.0f;        ///< share of the remaining way a second

    static void Describe(Platform::Fields<Bar>& fields);

    /// Reading gives the shown value; writing sets the target (not clamped).
    float Progress() const { return currentProgress; }
    void SetProgress(float value);
    float TargetProgress() const { return progress; }
    /// Writes the target without easing the scale now (the loading screens write it and call UpdateSize).
    void SetTargetProgress(float value) { progress = value; }
    void UpdateSize();
    void Refresh() override;

protected:
    void UpdateComponent() override;

private:
    float currentProgress = 0.0f;
    float progress = 1.0f;
};

/// A row of identical sprites of which a number is shown (car statistics, stars).
class SegmentedBar : public GuiComponent {
public:
    static void Describe(Platform::Fields<SegmentedBar>& fields);

    const Platform::Ref<Platform::Sprite>& Sprite() const { return sprite; }
    void SetSprite(const Platform::Ref<Platform::Sprite>& value);
    int Segments() const { return segments; }
    void SetSegments(int value);
    const std::vector<Platform::Ref<Platform::SpriteRenderer>>& Slots() const { return slots; }
    int ActiveSlots() const { return activeSlots; }

    void Refresh() override;
    Platform::SpriteRenderer& CreateSlot();
    void SetSlotActive(int index, bool active);
    virtual void UpdateSegments();

protected:
    void AwakeComponent() override;

private:
    Platform::Ref<Platform::Sprite> sprite;
    int uiLayer = 0;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> slots;
    int activeSlots = 0;
    int segments = 0;
};

}  // namespace TessaroEngine::Gui
