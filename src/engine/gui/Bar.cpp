/*
 * Draws two kinds of bar: one stretches a single object, the other shows a number of equal
 * sprites. Bar eases its shown fraction toward the target in UpdateComponent, and UpdateSize turns
 * that fraction into a scale. SegmentedBar keeps its slots in a row of which the first activeSlots
 * are shown; UpdateSegments moves that boundary and realigns the children when it has moved.
 */
#include "engine/gui/Bar.h"

#include <limits>
#include <string>

#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gui {

using namespace Platform;

void Bar::Describe(Fields<Bar>& fields) {
    fields.Add("MaxScale", &Bar::MaxScale)
        .Add("AnimSpeed", &Bar::AnimSpeed)
        .Property("Progress", &Bar::TargetProgress, &Bar::SetTargetProgress);
}

void Bar::SetProgress(float value) {
    progress = value;
    UpdateSize();
}

void Bar::UpdateSize() { Owner().SetLocalScale({currentProgress * MaxScale.x, MaxScale.y, 1.0f}); }

void Bar::Refresh() {
    GuiComponent::Refresh();
    UpdateSize();
}

void Bar::UpdateComponent() {
    // Each frame covers a share of what is left: at speed 5 and 0.02 s the share is 0.1, so a bar
    // going from 0 to 1 shows 0.1, then 0.19.
    currentProgress = Math::Lerp(currentProgress, progress, Time().DeltaTime() * AnimSpeed);
    UpdateSize();
}

void SegmentedBar::Describe(Fields<SegmentedBar>& fields) {
    fields.Add("Sprite", &SegmentedBar::sprite).Add("Segments", &SegmentedBar::segments);
}

void SegmentedBar::SetSprite(const Ref<Platform::Sprite>& value) {
    sprite = value;
    // Hidden slots are changed too, so they show the right sprite when enabled again.
    for (auto& slot : slots) {
        if (slot) slot->Sprite = sprite;
    }
}

void SegmentedBar::SetSegments(int value) {
    segments = std::max(value, 0);
    UpdateSegments();
}

void SegmentedBar::AwakeComponent() {
    slots.clear();
    activeSlots = 0;
    uiLayer = std::max(Layers::NameToLayer("UI"), 0);
    // Slots are rebuilt from nothing, so children already under the bar must go or they would
    // stand beside the new ones.
    if (Owner().ChildCount() > 0) DestroyChildren();
    UpdateSegments();
}

void SegmentedBar::Refresh() {
    UpdateSegments();
    GuiComponent::Refresh();
}

SpriteRenderer& SegmentedBar::CreateSlot() {
    World& world = *GetWorld();
    SceneObject& slot = world.CreateObject(std::to_string(slots.size()), &Owner());
    slot.SetLocalPosition(Vector3(0.0f));
    slot.SetLocalScale(Vector3(1.0f));
    slot.Layer = uiLayer;
    auto& renderer = slot.AddComponent<SpriteRenderer>();
    renderer.Sprite = sprite;
    slots.emplace_back(&renderer);
    return renderer;
}

void SegmentedBar::SetSlotActive(int index, bool active) {
    SpriteRenderer* renderer = slots[static_cast<std::size_t>(index)].Get();
    if (!renderer) return;
    renderer->SetEnabled(active);
    // Counts the call, not a change of state, so call it only to flip a slot; showing a visible
    // slot again would count it twice.
    activeSlots += active ? 1 : -1;
}

void SegmentedBar::UpdateSegments() {
    if (!Initialized()) SafeInitialize();
    int before = activeSlots;
    if (segments > activeSlots) {
        // Hidden slots are reused before new ones are made: going from 2 to 5 with three slots
        // enables slot 2, then creates 3 and 4.
        for (int i = activeSlots; i < segments; ++i) {
            if (static_cast<std::size_t>(i) >= slots.size()) CreateSlot();
            SetSlotActive(i, true);
        }
    } else if (segments < activeSlots) {
        for (int i = activeSlots - 1; i >= segments; --i) SetSlotActive(i, false);
    }
    if (activeSlots != before) UpdateChildrenAligment();
}

}  // namespace TessaroEngine::Gui
