#pragma once

#include <map>
#include <vector>

#include "engine/core/Manager.h"
#include "engine/gui/Button.h"
#include "platform/canvas/RectTransform.h"

namespace TessaroEngine::Gui {

/// One self-contained piece of the heads-up display. Parts are found and made by their run-time type.
class HudPart : public Platform::Component {};

/// The framework's sample HUD: a pause button.
class MainHudPart : public HudPart {
public:
    Platform::Ref<Gui::Button> ButtonPause;
    static void Describe(Platform::Fields<MainHudPart>& fields);

protected:
    void OnCreate() override;

private:
    void PauseClicked(GuiComponent&);
};

/// Loads every HUD part template under "UI/Hud" once, and in each scene makes a part on demand under the right root:
/// canvas parts under the UI root's HUD root, world-space parts under the "Hud" node before the GUI camera. It shows
/// or hides the whole HUD at once; every scene starts with it hidden until a game mode shows it.
class HudManager : public Core::Manager<HudManager> {
public:
    static constexpr const char* HudResourcePath = "UI/Hud";

    bool IsPersistentManager() const override { return true; }

    HudPart* ActivateHudPart(const Platform::TypeInfo& type);
    template <class T>
    T* ActivateHudPart() {
        return dynamic_cast<T*>(ActivateHudPart(Platform::TypeOf<T>()));
    }
    /// Makes a new part from a template and registers it under the template's exact type.
    HudPart& ActivateHudPart(const HudPart& partTemplate);
    template <class T>
    T& ActivateHudPart(const T& partTemplate) {
        return static_cast<T&>(ActivateHudPart(static_cast<const HudPart&>(partTemplate)));
    }
    HudPart* GetHudPartTemplate(const Platform::TypeInfo& type, bool includeInheritance) const;
    template <class T>
    T* GetHudPartTemplate(bool includeInheritance) const {
        return dynamic_cast<T*>(GetHudPartTemplate(Platform::TypeOf<T>(), includeInheritance));
    }
    /// Adds a template as the loading does (a later one of the same type wins).
    void RegisterTemplate(HudPart& partTemplate);

    bool IsHudEnabled() const { return isHudEnabled; }
    void SetHudEnabled(bool enabled);
    const std::vector<Platform::Ref<HudPart>>& HudParts() const { return hudParts; }

protected:
    void AwakeManager() override;
    void OnSceneChanged() override;

private:
    Platform::Ref<Platform::RectTransform> hudRoot;
    Platform::Ref<Platform::SceneObject> legacyHudRoot;
    bool isHudEnabled = true;
    std::vector<Platform::Ref<HudPart>> hudPartTemplates;
    std::vector<Platform::Ref<HudPart>> hudParts;
    std::map<const Platform::TypeInfo*, Platform::Ref<HudPart>> hudPartTemplatesByType;
    std::map<const Platform::TypeInfo*, Platform::Ref<HudPart>> hudPartsByType;
};

}  // namespace TessaroEngine::Gui
