/*
 * Turns HUD part templates into live parts on demand, looked up by run-time type. Waking fills the
 * template tables, and each scene change empties the part tables, finds the two roots again and
 * hides them. A request by type first reuses a part of the scene, then copies a fitting template.
 * The template tables outlive the scene, so a part can be made again after every load.
 */
#include "engine/gui/HudManager.h"

#include "engine/gui/CoreLink.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/MenuManager.h"
#include "platform/app/Application.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gui {

using namespace Platform;

namespace {
constexpr float HudDepth = 5.0f;  ///< local z of the world-space HUD node, in front of the GUI camera
}

void MainHudPart::Describe(Fields<MainHudPart>& fields) { fields.Add("ButtonPause", &MainHudPart::ButtonPause); }

void MainHudPart::OnCreate() {
    if (ButtonPause) ButtonPause->OnClicked.Subscribe(this, &MainHudPart::PauseClicked);
}

void MainHudPart::PauseClicked(GuiComponent&) {
    if (MenuManager* manager = MenuManager::Instance()) manager->ActivatePauseMenu();
}

void HudManager::AwakeManager() {
    Application* app = Application::Current();
    if (!app) return;
    for (HudPart* part : app->Content().LoadAll<HudPart>(HudResourcePath, LoadMode::PreferGameAssets))
        RegisterTemplate(*part);
}

// The list keeps every template in order of registration, while the map keeps just the last one
// for each exact type. Exact lookups therefore see the newest, and lookups by base type see the
// earliest that fits.
void HudManager::RegisterTemplate(HudPart& partTemplate) {
    hudPartTemplates.emplace_back(&partTemplate);
    hudPartTemplatesByType[&partTemplate.Type()] = &partTemplate;
}

// The part tables are only emptied here; no part is destroyed. Both roots must be set before
// SetHudEnabled, which acts on them.
void HudManager::OnSceneChanged() {
    hudParts.clear();
    hudPartsByType.clear();
    SceneObject* found = VerifyTransformChild(Core::CoreTransforms::UI, "Hud");
    SceneObject& node = found ? *found : CoreLink::UiRootChild("Hud");
    Vector3 local = node.LocalPosition();
    node.SetLocalPosition({local.x, local.y, HudDepth});
    legacyHudRoot = &node;
    GuiManager* gui = GuiManager::Instance();
    // Stays null without a GUI manager or UI root; canvas parts are then made without a parent.
    hudRoot = gui && gui->UiRoot() ? gui->UiRoot()->HudRoot.Get() : nullptr;
    isHudEnabled = true;  // so that the next line takes effect
    SetHudEnabled(false);
}

// Switches the roots and leaves each part's own active flag alone. A part added while the HUD is
// hidden goes under an inactive root.
void HudManager::SetHudEnabled(bool enabled) {
    isHudEnabled = enabled;
    if (hudRoot) hudRoot->Owner().SetActive(enabled);
    if (legacyHudRoot) legacyHudRoot->SetActive(enabled);
}

// With only MainHudPart registered, asking for HudPart misses the map; it returns the MainHudPart
// template if includeInheritance is set, otherwise null.
HudPart* HudManager::GetHudPartTemplate(const TypeInfo& type, bool includeInheritance) const {
    auto exact = hudPartTemplatesByType.find(&type);
    if (exact != hudPartTemplatesByType.end() && exact->second) return exact->second.Get();
    if (!includeInheritance) return nullptr;
    for (const auto& part : hudPartTemplates) {
        if (part && part->Type().IsA(type)) return part.Get();
    }
    return nullptr;
}

// An exact match wins over a derived one, and empty references are passed over, so a new part is
// made in their place. Returns null, with a warning, when no template fits.
HudPart* HudManager::ActivateHudPart(const TypeInfo& type) {
    auto exact = hudPartsByType.find(&type);
    if (exact != hudPartsByType.end() && exact->second) return exact->second.Get();
    for (const auto& part : hudParts) {
        if (part && part->Type().IsA(type)) return part.Get();
    }
    HudPart* partTemplate = GetHudPartTemplate(type, true);
    if (!partTemplate) {
        LogWarningFormat("Could not activate hud part \"{0}\" because its prefab could not be found.", type.Name());
        return nullptr;
    }
    return &ActivateHudPart(*partTemplate);
}

// Makes another copy even if a part of this type exists: both stay in hudParts, and lookups by
// exact type then find the newer.
HudPart& HudManager::ActivateHudPart(const HudPart& partTemplate) {
    const SceneObject& original = partTemplate.Owner();
    auto* templateRect = original.GetComponent<RectTransform>();
    // A RectTransform on the template marks it as a canvas part; anything else goes under the
    // world-space node.
    SceneObject* parent = templateRect ? (hudRoot ? &hudRoot->Owner() : nullptr) : legacyHudRoot.Get();
    SceneObject& copy = GetWorld()->Instantiate(original, parent, false);
    if (templateRect) {
        if (auto* rect = copy.GetComponent<RectTransform>()) {
            // Set again from the template, so that the layout relative to the new parent equals
            // the template's own.
            copy.SetLocalScale(original.LocalScale());
            rect->SizeDelta = templateRect->SizeDelta;
            rect->AnchoredPosition = templateRect->AnchoredPosition;
        }
    }
    auto* part = copy.GetComponent<HudPart>();
    hudParts.emplace_back(part);
    hudPartsByType[&partTemplate.Type()] = part;
    return *part;
}

}  // namespace TessaroEngine::Gui
