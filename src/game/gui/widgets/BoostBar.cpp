/*
 * Shows the icons of the garage's boost storage in two strips, one of canvas images and one of
 * sprite renderers. Both ask for the storage anew on each use, listen to its change event while
 * enabled and redraw their slots from it. The canvas strip builds its panels from a template,
 * while the sprite strip collects renderers that already stand under its root.
 */
#include "game/gui/widgets/BoostBar.h"

#include <algorithm>

#include "engine/gui/CoreLink.h"
#include "game/management/GarageManager.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using namespace Platform;
using Management::CarBoostStorage;

namespace {

// Null for an empty slot as well as for a boost without an icon.
Sprite* IconOf(const CarBoostStorage& storage, int slot) {
    const Gameplay::CarBoost* boost = storage.GetBoost(slot);
    return boost ? boost->Icon.Get() : nullptr;
}

/// Sprite renderers of an object and its active descendants, in hierarchy order.
void CollectSlots(const SceneObject& object, std::vector<Ref<SpriteRenderer>>& slots) {
    // The object's own renderers come before those of its children, so the hierarchy order decides
    // which slot number a renderer gets. An inactive child is left out together with everything
    // under it; the starting object itself is not tested.
    for (SpriteRenderer* renderer : object.GetComponents<SpriteRenderer>()) slots.emplace_back(renderer);
    for (const auto& child : object.Children()) {
        if (child->ActiveSelf()) CollectSlots(*child, slots);
    }
}

}  // namespace

// ---- The canvas strip --------------------------------------------------------------------------------------------

void BoostBar::Describe(Fields<BoostBar>& fields) {
    fields.Add("SlotsRoot", &BoostBar::SlotsRoot).Add("BoostPanelTemplate", &BoostBar::BoostPanelTemplate);
}

CarBoostStorage* BoostBar::BoostStorage() {
    Management::GarageManager* garage = Management::GarageManager::Instance();
    return garage ? garage->BoostStorage() : nullptr;
}

void BoostBar::Initialize() {
    // OnCreate calls this, but it is public too. CreatePanels appends to the list, so a second run
    // would add another set of panels.
    if (hasInitialized) return;
    hasInitialized = true;
    if (BoostPanelTemplate) BoostPanelTemplate->Owner().SetActive(false);
    CreatePanels();
    UpdateBoosts();
}

void BoostBar::CreatePanels() {
    CarBoostStorage* storage = BoostStorage();
    World* world = GetWorld();
    if (!storage || !BoostPanelTemplate || !world) return;
    SceneObject* root = SlotsRoot ? SlotsRoot.Get() : &Owner();
    for (int i = 0; i < storage->MaxSlots(); ++i) {
        SceneObject& copy = world->Instantiate(BoostPanelTemplate->Owner(), root, false);
        // The template was switched off before copying, so each copy is switched on here. Its
        // image stays disabled until UpdateBoosts finds a boost for it.
        copy.SetActive(true);
        copy.SetLocalPose(Vector3(0.0f), Math::Identity());
        copy.SetLocalScale(Vector3(1.0f));
        auto* image = copy.GetComponent<Image>();
        if (!image) continue;
        image->SetEnabled(false);
        panels.emplace_back(image);
    }
}

void BoostBar::UpdateBoosts() {
    CarBoostStorage* storage = BoostStorage();
    if (!storage) return;
    // The smaller count bounds the loop, so neither the storage nor the panel list is read past
    // its end.
    int count = std::min(storage->MaxSlots(), static_cast<int>(panels.size()));
    for (int i = 0; i < count; ++i) {
        Image* panel = panels[static_cast<std::size_t>(i)].Get();
        if (!panel) continue;
        bool filled = storage->GetBoost(i) != nullptr;
        panel->SetEnabled(filled);
        if (filled) panel->Sprite = IconOf(*storage, i);
    }
}

void BoostBar::OnBoostCollectionChanged(CarBoostStorage*) { UpdateBoosts(); }

void BoostBar::OnEnable() {
    if (CarBoostStorage* storage = BoostStorage())
        storage->OnCollectionChanged.Subscribe(this, &BoostBar::OnBoostCollectionChanged);
}

void BoostBar::OnDisable() {
    if (TessaroEngine::Gui::CoreLink::IsShuttingDown()) return;
    if (CarBoostStorage* storage = BoostStorage())
        storage->OnCollectionChanged.Unsubscribe(this, &BoostBar::OnBoostCollectionChanged);
}

// ---- The HUD strip -----------------------------------------------------------------------------------------------

void LegacyBoostBar::Describe(Fields<LegacyBoostBar>& fields) { fields.Add("SlotsRoot", &LegacyBoostBar::SlotsRoot); }

// Collects the slots once; renderers added under the root later are not picked up. Having fewer
// slots than the storage only logs a warning, and the boosts beyond them are not drawn.
void LegacyBoostBar::Initialize() {
    if (initialized) return;
    initialized = true;
    slots.clear();
    if (SlotsRoot) CollectSlots(*SlotsRoot, slots);
    CarBoostStorage* storage = BoostStorage();
    if (storage && static_cast<int>(slots.size()) < storage->MaxSlots())
        Log::Warning("BoostBar does not have enough slots to support CarBoostStorage.");
}

void LegacyBoostBar::RefreshBoosts() {
    // A refresh may come before OnCreate has run, so the slots are collected on demand.
    if (!initialized) Initialize();
    CarBoostStorage* storage = BoostStorage();
    if (!storage) return;
    int count = std::min(storage->MaxSlots(), static_cast<int>(slots.size()));
    for (int i = 0; i < count; ++i) {
        // An empty storage slot gives a null sprite, which clears the old picture while the
        // renderer stays enabled.
        if (SpriteRenderer* slot = slots[static_cast<std::size_t>(i)].Get()) slot->Sprite = IconOf(*storage, i);
    }
}

void LegacyBoostBar::Clear() {
    for (const Ref<SpriteRenderer>& slot : slots) {
        if (SpriteRenderer* renderer = slot.Get()) renderer->Sprite = nullptr;
    }
}

void LegacyBoostBar::OnBoostCollectionChanged(CarBoostStorage*) { RefreshBoosts(); }

void LegacyBoostBar::OnEnable() {
    if (CarBoostStorage* storage = BoostStorage())
        storage->OnCollectionChanged.Subscribe(this, &LegacyBoostBar::OnBoostCollectionChanged);
    // Changes made while the strip was disabled raised no call here, so it catches up at once.
    RefreshBoosts();
}

void LegacyBoostBar::OnDisable() {
    // During shutdown the garage is no longer asked for; the flag comes from OnApplicationQuit.
    if (isShuttingDown) return;
    if (CarBoostStorage* storage = BoostStorage())
        storage->OnCollectionChanged.Unsubscribe(this, &LegacyBoostBar::OnBoostCollectionChanged);
}

}  // namespace Velmora::Gui
