#pragma once

#include <optional>

#include "platform/base/Event.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/scene/Component.h"

namespace Velmora::Gameplay {
class DerbyMission;
}

namespace Velmora::Gui {

/// One mission on the map: its arena picture (tinted while the player cannot pay the fee), a button that works only
/// while the slot is unlocked, and up to three stars for the best place reached (first place three, third one).
class MissionSlot : public Platform::Component {
public:
    static constexpr int StarCount = 3;

    Platform::Ref<Platform::Image> ArenaImage;
    Platform::Ref<Platform::Button> Button;
    Platform::Ref<Platform::RectTransform> StarsTemplate;  ///< three star children, in star order
    Platform::Ref<Gameplay::DerbyMission> Mission;
    Platform::Color InsufficientMoneyColor{0.55f, 0.35f, 0.3f, 1.0f};
    Platform::Event<MissionSlot&> OnClicked;

    static void Describe(Platform::Fields<MissionSlot>& fields);

    bool IsUnlocked() const { return isUnlocked; }
    void SetIsUnlocked(bool unlocked) { SetUnlocked(unlocked); }
    void SetUnlocked(bool unlocked);
    void Configure(bool unlocked);
    void RefreshSlot();
    void SetStarEnabled(int starIndex, bool isEnabled);
    Platform::RectTransform* Rect() const { return GetComponent<Platform::RectTransform>(); }
    /// The copy of the stars template; null until a star was first set.
    Platform::RectTransform* Stars() const { return starsInst.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnButtonClicked() { OnClicked.Raise(*this); }

    Platform::Ref<Platform::RectTransform> starsInst;
    std::optional<Platform::Color> startingColor;
    bool isUnlocked = false;
};

}  // namespace Velmora::Gui
