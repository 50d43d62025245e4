/*
 * Builds one display for each boost in the garage's database and one for each storage slot, then
 * redraws both rows from the boost storage after a change. A buy click goes from the button
 * through OnBuyClicked to the menu, which checks space, duplicates and diamonds before it charges
 * and calls AddBoost. A rewarded ad ends in AddBoost too, without a charge. AddBoost and the
 * delete handler first change the storage, then save it and the profile, and refresh last, so the
 * rows show the new state.
 */
#include "game/gui/garage/BoostShopMenu.h"

#include <algorithm>

#include "engine/gui/MenuManager.h"
#include "engine/tools/Extensions.h"
#include "game/gui/VmMenuManager.h"
#include "game/gui/garage/Pulse.h"
#include "game/gui/widgets/PlayerProfileBar.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfile.h"
#include "game/management/VmMissionManager.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using Gameplay::CarBoost;
using Management::GarageManager;
using Management::PlayerProfile;
using TessaroEngine::Gui::GuiComponent;
using TessaroEngine::Gui::Menus::MessageBox;

namespace {

// Looked up at each use instead of being kept. Null when there is no garage or it has no storage,
// so every caller checks.
Management::CarBoostStorage* Storage() {
    auto* garage = GarageManager::Instance();
    return garage ? garage->BoostStorage() : nullptr;
}

/// A copy of the template under the root, at its origin.
template <class T>
T* PlaceCopy(const T& original, Platform::SceneObject* root) {
    // The root is dereferenced unchecked; callers test it first. The local transform is reset so
    // that the template's own placement does not shift the copy, which CenterRow later moves from
    // this origin.
    T& copy = root->GetWorld()->Instantiate(original, root);
    copy.Owner().SetLocalPosition(Platform::Vector3(0.0f));
    copy.Owner().SetLocalRotation(Platform::Quaternion(1, 0, 0, 0));
    copy.Owner().SetLocalScale(Platform::Vector3(1.0f));
    // The copy has to be shown even when the template it came from is inactive.
    copy.Owner().SetActive(true);
    return &copy;
}

}  // namespace

// ---- BoostDisplay ----------------------------------------------------------------------------------------------

void BoostDisplay::Describe(Platform::Fields<BoostDisplay>& fields) {
    fields.Add("SpriteRendererIcon", &BoostDisplay::SpriteRendererIcon)
        .Add("SpriteRendererDescription", &BoostDisplay::SpriteRendererDescription)
        .Add("ButtonBuy", &BoostDisplay::ButtonBuy);
}

void BoostDisplay::AwakeComponent() {
    // The colour set on the icon is the one for a boost that can be bought; the brightened one
    // marks a stored boost. It must be read before RefreshDisplay first writes to the icon, or a
    // brightened colour would be taken as the normal one.
    if (SpriteRendererIcon) {
        availableColor = SpriteRendererIcon->Color;
        unavailableColor = TessaroEngine::Tools::ColorExtensions::Brighten(availableColor, 0.4f);
    }
    // The event carries this display, which tells the menu which boost was clicked.
    if (ButtonBuy) ButtonBuy->OnClicked.Subscribe(this, [this](GuiComponent&) { OnBuyClicked.Raise(*this); });
}

void BoostDisplay::RefreshDisplay() {
    const CarBoost* shown = boost.Get();
    if (!shown) return;
    // A refresh can come before the component has been initialised. Both colours would then still
    // be white and the icon would lose its own.
    if (!Initialized()) SafeInitialize();
    const Management::CarBoostStorage* storage = Storage();
    // Without a storage the boost counts as not stored, so it keeps its normal colour and its buy
    // button.
    const bool stored = storage && storage->ContainsBoost(*shown);
    if (SpriteRendererIcon) {
        SpriteRendererIcon->Sprite = shown->Icon;
        SpriteRendererIcon->Color = stored ? unavailableColor : availableColor;
    }
    if (SpriteRendererDescription) SpriteRendererDescription->Sprite = shown->Description;
    if (ButtonBuy) ButtonBuy->Owner().SetActive(!stored);
}

// ---- BoostSlotDisplay ------------------------------------------------------------------------------------------

void BoostSlotDisplay::Describe(Platform::Fields<BoostSlotDisplay>& fields) {
    fields.Add("SpriteRendererTitle", &BoostSlotDisplay::SpriteRendererTitle)
        .Add("SpriteRendererIcon", &BoostSlotDisplay::SpriteRendererIcon)
        .Add("Button", &BoostSlotDisplay::Button)
        .Add("PulsateTime", &BoostSlotDisplay::PulsateTime)
        .Add("PulsateMinimumScale", &BoostSlotDisplay::PulsateMinimumScale);
}

void BoostSlotDisplay::AwakeComponent() {
    // Kept as the resting size. The pulse is worked out from it and not from the current scale, so
    // repeated pulses do not shrink the icon for good.
    if (SpriteRendererIcon) startScale = SpriteRendererIcon->Owner().LocalScale();
    // Starts the clock at two seconds, past the default PulsateTime of one; Pulsate sets it back
    // to zero.
    currentPulsateTime = 2.0f;
}

void BoostSlotDisplay::SetCarBoost(Gameplay::CarBoost* boost) {
    carBoost = boost;
    // A null boost assigns an empty sprite reference, so the old icon does not linger in a slot
    // that was given back.
    if (SpriteRendererIcon) SpriteRendererIcon->Sprite = boost ? boost->Icon : Platform::Ref<Platform::Sprite>();
}

void BoostSlotDisplay::UpdateComponent() {
    if (!SpriteRendererIcon) return;
    currentPulsateTime += GetWorld()->Time.DeltaTime();
    SpriteRendererIcon->Owner().SetLocalScale(
        PulseScale(startScale, PulsateMinimumScale, currentPulsateTime, PulsateTime));
}

// ---- BoostRewardedMessageBoxContent ----------------------------------------------------------------------------

void BoostRewardedMessageBoxContent::Describe(Platform::Fields<BoostRewardedMessageBoxContent>& fields) {
    fields.Add("BoostNameText", &BoostRewardedMessageBoxContent::BoostNameText)
        .Add("BoostImage", &BoostRewardedMessageBoxContent::BoostImage)
        .Add("OkButton", &BoostRewardedMessageBoxContent::OkButton);
}

void BoostRewardedMessageBoxContent::OnCreate() {
    MessageBoxPanel::OnCreate();
    if (OkButton) {
        OkButton->OnClick.Subscribe(this, [this]() { FireButtonEvent([this]() { OnOkClicked.Raise(); }); });
    }
}

void BoostRewardedMessageBoxContent::SetRewardedBoost(const CarBoost& boost) {
    if (BoostNameText) BoostNameText->Content = boost.Name;
    if (BoostImage) BoostImage->Sprite = boost.Icon;
}

// ---- BoostShopMenu ---------------------------------------------------------------------------------------------

void BoostShopMenu::Describe(Platform::Fields<BoostShopMenu>& fields) {
    fields.Add("BoostsRoot", &BoostShopMenu::BoostsRoot)
        .Add("BoostSlotsRoot", &BoostShopMenu::BoostSlotsRoot)
        .Add("BoostDisplayTemplate", &BoostShopMenu::BoostDisplayTemplate)
        .Add("BoostSlotDisplayTemplate", &BoostShopMenu::BoostSlotDisplayTemplate)
        .Add("BoostDisplaySlotTitles", &BoostShopMenu::BoostDisplaySlotTitles)
        .Add("ButtonBack", &BoostShopMenu::ButtonBack)
        .Add("ButtonStart", &BoostShopMenu::ButtonStart)
        .Add("ButtonFreeBoost", &BoostShopMenu::ButtonFreeBoost)
        .Add("PlayerBarSprite", &BoostShopMenu::PlayerBarSprite)
        .Add("RewardedMessageBoxContent", &BoostShopMenu::RewardedMessageBoxContent)
        .Add("SlotSpacing", &BoostShopMenu::SlotSpacing);
}

void BoostShopMenu::OnCreate() {
    Menu::OnCreate();
    auto* garage = GarageManager::Instance();
    // Needs the garage, its database, the template and the root together; if one is missing, the
    // row of boosts stays empty and the rest of the menu is still set up.
    if (garage && garage->CarBoostDatabase && BoostDisplayTemplate && BoostsRoot) {
        for (const auto& boost : garage->CarBoostDatabase->Boosts) {
            if (!boost) continue;
            BoostDisplay* display = PlaceCopy(*BoostDisplayTemplate, BoostsRoot.Get());
            display->SetCarBoost(boost.Get());
            display->OnBuyClicked.Subscribe(this, &BoostShopMenu::OnButtonBuyClicked);
            BoostDisplays.emplace_back(display);
        }
        // Runs once, after the last copy has been placed, because the spacing depends on how many
        // there are.
        CenterHorizontally(BoostDisplays, SlotSpacing);
    }
    // The template serves only as a pattern, so it is hidden after the copying, whether or not any
    // copies were made.
    if (BoostDisplayTemplate) BoostDisplayTemplate->Owner().SetActive(false);

    // No garage gives zero slots, which also keeps the title warning silent.
    const int slots = garage ? garage->MaxBoostSlots : 0;
    if (BoostSlotDisplayTemplate && BoostSlotsRoot) {
        if (static_cast<int>(BoostDisplaySlotTitles.size()) < slots) {
            Platform::Log::Warning("The boost shop has fewer slot titles than the boost storage has slots.");
        }
        for (int i = 0; i < slots; ++i) {
            BoostSlotDisplay* display = PlaceCopy(*BoostSlotDisplayTemplate, BoostSlotsRoot.Get());
            // Slots beyond the titles keep the title sprite of the template. With three titles and
            // five slots, indexes 0 to 2 get their own and 3 and 4 do not.
            if (display->SpriteRendererTitle && i < static_cast<int>(BoostDisplaySlotTitles.size())) {
                display->SpriteRendererTitle->Sprite = BoostDisplaySlotTitles[static_cast<std::size_t>(i)];
            }
            if (display->Button) {
                // Captures the pointer by value, because the loop variable is gone by the time the
                // button is pressed.
                display->Button->OnClicked.Subscribe(
                    this, [this, display](GuiComponent&) { OnButtonDeleteClicked(*display); });
            }
            BoostSlotDisplays.emplace_back(display);
        }
        CenterHorizontally(BoostSlotDisplays, SlotSpacing);
    }
    if (BoostSlotDisplayTemplate) BoostSlotDisplayTemplate->Owner().SetActive(false);

    if (ButtonBack) {
        ButtonBack->OnClicked.Subscribe(this, [](GuiComponent&) {
            if (auto* manager = TessaroEngine::Gui::MenuManager::Instance()) manager->DeactivateMenu();
        });
    }
    if (ButtonStart) ButtonStart->OnClicked.Subscribe(this, [this](GuiComponent&) { StartMission(); });
}

void BoostShopMenu::OnEnable() {
    // The ad event is shared and outlives this menu's visits, so each subscription here is paired
    // with the removal in OnDisable. Without that, the menu could answer rewards while disabled.
    Vandor::Ads::AdManager::OnAdRewarded->Subscribe(this, &BoostShopMenu::OnAdRewarded);
    if (auto* bar = PlayerProfileBar::Instance()) bar->SetTitleSprite(PlayerBarSprite.Get());
}

void BoostShopMenu::OnDisable() {
    Vandor::Ads::AdManager::OnAdRewarded->Unsubscribe(this, &BoostShopMenu::OnAdRewarded);
}

void BoostShopMenu::OnStacked() { Refresh(); }

void BoostShopMenu::Refresh() {
    RefreshBoostSlotDisplays();
    RefreshBoostDisplays();
}

void BoostShopMenu::RefreshBoostSlotDisplays() {
    const Management::CarBoostStorage* storage = Storage();
    // The displays were counted from the garage's setting, while the storage reports its own size.
    // Displays past that size are emptied. Without a storage the count is zero, so the pointer is
    // never used in the loop.
    const int slots = storage ? storage->MaxSlots() : 0;
    for (int i = 0; i < static_cast<int>(BoostSlotDisplays.size()); ++i) {
        BoostSlotDisplay* display = BoostSlotDisplays[static_cast<std::size_t>(i)].Get();
        if (display) display->SetCarBoost(i < slots ? storage->GetBoost(i) : nullptr);
    }
}

void BoostShopMenu::RefreshBoostDisplays() {
    for (const auto& display : BoostDisplays) {
        if (display) display->RefreshDisplay();
    }
}

// All checks come before the charge, so a refused purchase costs nothing. The order decides the
// message: with a full storage that already holds this boost, the player reads that no slots are
// left.
void BoostShopMenu::OnButtonBuyClicked(BoostDisplay& display) {
    CarBoost* boost = display.Boost();
    Management::CarBoostStorage* storage = Storage();
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!boost || !storage || !profile) return;
    if (storage->IsFull()) {
        Platform::Log::Info("Can't add another boost: storage is full.");
        MessageBox::Show("No empty boost slots left.", MessageBox::MessageBoxOptions::Ok);
        return;
    }
    if (storage->ContainsBoost(*boost)) {
        MessageBox::Show("Boost is already active.", MessageBox::MessageBoxOptions::Ok);
        return;
    }
    // Exactly the price is enough: with 10 diamonds the purchase goes through and leaves 0, while
    // with 9 the box appears and nothing changes.
    if (profile->GetVCAmount() < BoostPrice) {
        VmMenuManager::ShowInsufficientCurrency(Shop::CurrencyType::VC);
        return;
    }
    // The charge and the boost go to the disk in one save.
    profile->SetVCAmount(profile->GetVCAmount() - BoostPrice);
    AddBoost(*boost);
}

// Does not check for a full storage or a duplicate; both callers do so before they get here. The
// profile is saved here as well, which is what stores the charge made by the buy handler.
void BoostShopMenu::AddBoost(CarBoost& boost) {
    Management::CarBoostStorage* storage = Storage();
    if (!storage) return;
    storage->AddBoost(boost);
    storage->SaveToPreferences();
    if (PlayerProfile* profile = PlayerProfile::Instance()) profile->Save();
    Refresh();
    // Must follow the refresh, since only then does a slot display hold the new boost and can be
    // found.
    if (BoostSlotDisplay* slot = FindSlotWithBoost(boost)) slot->Pulsate();
}

void BoostShopMenu::OnButtonDeleteClicked(BoostSlotDisplay& display) {
    Management::CarBoostStorage* storage = Storage();
    PlayerProfile* profile = PlayerProfile::Instance();
    const CarBoost* boost = display.CarBoost();
    // The deletion is part of the condition: the refund below is reached only when the storage
    // reports that it removed the boost. Pressing an empty slot ends here, as its boost is null.
    if (!boost || !storage || !storage->DeleteBoost(*boost)) return;
    storage->SaveToPreferences();
    if (profile) {
        profile->AddVCAmount(BoostPrice);
        profile->Save();
    }
    // Empties the slot and brings back the buy button of the boost that was removed.
    Refresh();
}

void BoostShopMenu::UnlockFreeBoost() {
    auto* garage = GarageManager::Instance();
    Management::CarBoostStorage* storage = Storage();
    if (!garage || !storage || storage->IsFull() || !garage->CarBoostDatabase) return;
    // Only boosts not yet stored can be drawn, so the prize is never a duplicate. With four boosts
    // in the database and one stored, three candidates remain. If none remain, the function ends
    // before the draw.
    std::vector<CarBoost*> candidates;
    for (const auto& boost : garage->CarBoostDatabase->Boosts) {
        if (boost && !storage->ContainsBoost(*boost)) candidates.push_back(boost.Get());
    }
    if (candidates.empty()) return;
    CarBoost* chosen =
        candidates[static_cast<std::size_t>(GetWorld()->Random.Range(0, static_cast<int>(candidates.size())))];
    // The boost is stored and saved before the announcement, so a missing content template or a
    // box that does not open takes away only the message.
    AddBoost(*chosen);
    if (!RewardedMessageBoxContent) return;
    if (auto* content = MessageBox::Show(*RewardedMessageBoxContent)) {
        if (content->MessageBox()) content->MessageBox()->SetShowTitle(false);
        content->SetRewardedBoost(*chosen);
    }
}

void BoostShopMenu::OnAdRewarded(Vandor::Ads::AdPlacement* adPlacement, const Vandor::Ads::AdReward&) {
    // The event reports rewards for any placement; those with another id, or with none, are
    // ignored here.
    if (adPlacement && adPlacement->Id == FreeBoostPlacement) UnlockFreeBoost();
}

BoostSlotDisplay* BoostShopMenu::FindSlotWithBoost(const CarBoost& boost) const {
    for (const auto& display : BoostSlotDisplays) {
        // Compares addresses, so the storage has to return the same boost object that was added.
        // An equal copy would not be found.
        if (display && display->CarBoost() == &boost) return display.Get();
    }
    return nullptr;
}

void BoostShopMenu::StartMission() { Management::VmMissionManager::StartMission(false); }

// Moves displays that all start at the same point, taking the width of the first as the width of
// all. Each shift is added to the current position, so a second call on the same row would spread
// it further.
void BoostShopMenu::CenterRow(const std::vector<GuiComponent*>& row, float spacing) {
    if (row.empty() || !row.front()) return;
    const int count = static_cast<int>(row.size());
    // A single display stays on the root. Going on would also divide by zero below, where the
    // count less one is the divisor.
    if (count == 1) return;
    // With three displays of width 1.0 and spacing 0.1 this is 1.1 × 3 × 0.5 = 1.65.
    const float halfWidth = (row.front()->Bounds().Size().x + spacing) * static_cast<float>(count) * 0.5f;
    for (int i = 0; i < count; ++i) {
        GuiComponent* display = row[static_cast<std::size_t>(i)];
        // A missing display is passed over but keeps its place, leaving a gap in the row.
        if (!display) continue;
        // Runs from 0 at the left end to 1 at the right. In the example above the values 0, 0.5
        // and 1 give shifts of -1.65, 0 and 1.65.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        display->Owner().SetPosition(display->Owner().Position() +
                                     Platform::Vector3(-halfWidth + 2.0f * halfWidth * t, 0.0f, 0.0f));
    }
}

}  // namespace Velmora::Gui
