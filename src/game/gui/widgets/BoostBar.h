#pragma once

#include <vector>

#include "game/management/CarBoostStorage.h"
#include "platform/canvas/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

/// The boosts bought for the next match, one icon a filled slot of the garage's boost storage, on the canvas (in
/// the profile bar). It follows the storage's changes while it is enabled and changes nothing itself.
class BoostBar : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> SlotsRoot;     ///< receives one panel a slot
    Platform::Ref<Platform::Image> BoostPanelTemplate;  ///< hidden pattern of one panel

    static void Describe(Platform::Fields<BoostBar>& fields);

    /// The garage's storage, asked on every call; null without a garage.
    static Management::CarBoostStorage* BoostStorage();
    const std::vector<Platform::Ref<Platform::Image>>& Panels() const { return panels; }

    void Initialize();
    void CreatePanels();
    /// Panel i shows the icon of the boost in slot i, nothing for an empty slot.
    void UpdateBoosts();
    void OnBoostCollectionChanged(Management::CarBoostStorage* storage);

protected:
    void OnCreate() override { Initialize(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    bool hasInitialized = false;
    std::vector<Platform::Ref<Platform::Image>> panels;
};

/// The same strip of sprites in the derby HUD: each sprite renderer under SlotsRoot is one slot.
class LegacyBoostBar : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> SlotsRoot;

    static void Describe(Platform::Fields<LegacyBoostBar>& fields);

    static Management::CarBoostStorage* BoostStorage() { return BoostBar::BoostStorage(); }
    const std::vector<Platform::Ref<Platform::SpriteRenderer>>& Slots() const { return slots; }

    void Initialize();
    void RefreshBoosts();
    /// Empties every slot's picture.
    void Clear();
    void OnBoostCollectionChanged(Management::CarBoostStorage* storage);

protected:
    void OnCreate() override { Initialize(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override { isShuttingDown = true; }

private:
    std::vector<Platform::Ref<Platform::SpriteRenderer>> slots;
    bool isShuttingDown = false;
    bool initialized = false;
};

}  // namespace Velmora::Gui
