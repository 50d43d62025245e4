/*
 * Builds a button for each upgrade in the garage's database and runs selecting, buying, installing
 * and applying upgrades for one car slot. Set-up happens once; after that, each change of slot
 * reconfigures the buttons and picks a first upgrade to offer. Clicks go through
 * SetSelectedUpgrade, which fills the buy box and previews the upgrade on the stats and the car,
 * and the buy box leads back to OnBuyClicked. An upgrade with an installation time gets a
 * countdown, at most one per group, and the end of a countdown or a paid skip reconfigures that
 * group. The slot passed in is held as a raw pointer and must outlive its use here.
 */
#include "game/gui/garage/CarUpgradeSelector.h"

#include <string>

#include "engine/gui/GuiManager.h"
#include "game/gui/VmMenuManager.h"
#include "game/gui/garage/BuyBox.h"
#include "game/gui/garage/CarSelector.h"
#include "game/gui/garage/CarStatsDisplay.h"
#include "game/gui/garage/PaywallTimer.h"
#include "game/management/CarSlot.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfile.h"
#include "game/shop/ShopManager.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using Management::CarSkinTarget;
using Management::CarUpgrade;
using Platform::SceneObject;
using Shop::ShopManager;
using TessaroEngine::Gui::Button;

namespace {

const Platform::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};

// Sets the object exactly onto its parent: no offset, the identity rotation and unit scale.
void ZeroPose(SceneObject& object) {
    object.SetLocalPosition(Platform::Vector3(0.0f));
    object.SetLocalRotation(Platform::Quaternion(1, 0, 0, 0));
    object.SetLocalScale(Platform::Vector3(1.0f));
}

int GuiLayer() {
    auto* gui = TessaroEngine::Gui::GuiManager::Instance();
    return gui ? gui->GuiLayer() : 0;
}

// Clearing the reference matters as much as the destruction: ConfigureUpgradeButton builds a new
// overlay only where the reference is empty.
void DestroyObject(Platform::Ref<SceneObject>& object) {
    if (SceneObject* live = object.Get()) live->GetWorld()->Destroy(*live);
    object.Reset();
}

}  // namespace

void CarUpgradeSelector::Describe(Platform::Fields<CarUpgradeSelector>& fields) {
    fields.Add("ButtonRootGroups", &CarUpgradeSelector::ButtonRootGroups)
        .Add("CarStatsDisplay", &CarUpgradeSelector::CarStatsDisplay)
        .Add("CarSelector", &CarUpgradeSelector::CarSelector)
        .Add("BuyBox", &CarUpgradeSelector::BuyBox)
        .Add("EngineUpgrades", &CarUpgradeSelector::EngineUpgrades)
        .Add("WheelUpgrades", &CarUpgradeSelector::WheelUpgrades)
        .Add("ArmorUpgrades", &CarUpgradeSelector::ArmorUpgrades)
        .Add("BrakeUpgrades", &CarUpgradeSelector::BrakeUpgrades)
        .Add("SkinUpgrades", &CarUpgradeSelector::SkinUpgrades)
        .Add("BorderGlow", &CarUpgradeSelector::BorderGlow)
        .Add("BorderGlowSelected", &CarUpgradeSelector::BorderGlowSelected)
        .Add("PaywallTimer", &CarUpgradeSelector::PaywallTimer)
        .Add("UpgradeSlotPurchasable", &CarUpgradeSelector::UpgradeSlotPurchasable)
        .Add("UpgradeSlotPurchased", &CarUpgradeSelector::UpgradeSlotPurchased);
}

void CarUpgradeSelector::OnCreate() { Initialize(); }

// ---- Start-up --------------------------------------------------------------------------------------------------

void CarUpgradeSelector::Initialize() {
    // Both OnCreate and Reset call this, so a slot may be set before OnCreate has run; the second
    // call must not create the buttons again.
    if (initialized) return;
    initialized = true;
    upgradeSlotsByUpgrade.clear();
    upgradeGroupsByTransform.clear();
    upgradeGroups.clear();
    slotOrder.clear();
    // The look-ups keep the addresses of these groups, so ButtonRootGroups must not move its
    // elements after this point. Several rows may map to one group, and those rows then share its
    // single countdown.
    for (UpgradeGroup& group : ButtonRootGroups) {
        for (const auto& row : group.Transforms) {
            if (row) upgradeGroupsByTransform[row.Get()] = &group;
        }
        upgradeGroups.push_back(&group);
    }
    auto* garage = Management::GarageManager::Instance();
    if (const Management::CarUpgradeDatabase* database = garage ? garage->CarUpgradeDatabase.Get() : nullptr) {
        // The order of these calls fixes slotOrder, and with it which upgrade is offered first:
        // engine, wheels, armour, brakes, then skins.
        LinkUpgrades(EngineUpgrades.Get(), database->Engine);
        LinkUpgrades(WheelUpgrades.Get(), database->Wheels);
        LinkUpgrades(ArmorUpgrades.Get(), database->Armor);
        LinkUpgrades(BrakeUpgrades.Get(), database->Brakes);
        LinkUpgrades(SkinUpgrades.Get(), database->Skins);
    }
    if (BorderGlow) borderGlow = MakeFrame(*BorderGlow);
    if (BorderGlowSelected) {
        borderGlowSelectedBody = MakeFrame(*BorderGlowSelected);
        borderGlowSelectedWheels = MakeFrame(*BorderGlowSelected);
    }
}

void CarUpgradeSelector::LinkUpgrades(SceneObject* root, const std::vector<Platform::Ref<CarUpgrade>>& upgrades) {
    // A category without a root gets no buttons, and a root that belongs to no group only logs a
    // warning; the other categories are still linked.
    if (!root) return;
    auto found = upgradeGroupsByTransform.find(root);
    if (found == upgradeGroupsByTransform.end()) {
        Platform::Log::Warning("Unable to find button group for root " + root->Name + ".");
        return;
    }
    UpgradeGroup& group = *found->second;
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        CarUpgrade* upgrade = upgrades[i].Get();
        if (!upgrade) continue;
        SceneObject& object = GetWorld()->CreateObject(std::to_string(i) + "_" + upgrade->Name, root);
        object.Layer = GuiLayer();
        ZeroPose(object);
        auto& renderer = object.AddComponent<Platform::SpriteRenderer>();
        renderer.Sprite = upgrade->Icon;
        auto& button = object.AddComponent<Button>();
        // The click handler holds a reference and tests it, so it does nothing once the upgrade is
        // gone.
        Platform::Ref<CarUpgrade> target(upgrade);
        button.OnClicked.Subscribe(this, [this, target](TessaroEngine::Gui::GuiComponent&) {
            if (target) SetSelectedUpgrade(*target);
        });
        group.Upgrades.emplace_back(upgrade);
        // An upgrade listed twice keeps its first place in slotOrder, while its UpgradeSlot
        // describes the button made last.
        if (!upgradeSlotsByUpgrade.contains(upgrade)) slotOrder.emplace_back(upgrade);
        upgradeSlotsByUpgrade[upgrade] = UpgradeSlot{&object, &button, &renderer, {}, {}, upgrade, &group};
    }
    // The layout is refreshed after the loop, when all the new buttons are under the root.
    if (auto* layout = root->GetComponent<TessaroEngine::Gui::GuiComponent>()) layout->Refresh();
}

// Frames are made once and stay hidden until PlaceBorderGlow moves them to a slot. One frame
// follows the selection, and one each marks the worn body and wheel skins.
SceneObject* CarUpgradeSelector::MakeFrame(const SceneObject& frameTemplate) {
    SceneObject& frame = GetWorld()->Instantiate(frameTemplate, &Owner());
    frame.SetLocalScale(frameTemplate.LocalScale());
    frame.Layer = GuiLayer();
    frame.SetActive(false);
    return &frame;
}

SceneObject* CarUpgradeSelector::MakeOverlay(const SceneObject& overlayTemplate, SceneObject& parent) {
    SceneObject& overlay = GetWorld()->Instantiate(overlayTemplate, &parent);
    ZeroPose(overlay);
    overlay.SetActive(true);
    return &overlay;
}

// ---- Configuration ---------------------------------------------------------------------------------------------

void CarUpgradeSelector::SetCarSlot(Management::CarSlot* carSlot) {
    selectedCarSlot = carSlot;
    Reset();
}

// The order matters: configuring the buttons fills paywallTimers, which the selection then reads
// to pass over groups that are busy installing.
void CarUpgradeSelector::Reset() {
    Initialize();
    ConfigureUpgradeButtons();
    SelectNextAvailableUpgrade();
    // Bound here as well because the selection may end up empty, and ClearSelection binds nothing.
    // OnBuyClicked returns at once when no upgrade is selected.
    if (BuyBox) BuyBox->BindBuyEvent([this]() { OnBuyClicked(); });
}

void CarUpgradeSelector::ConfigureUpgradeButtons() {
    for (auto* frame : {&borderGlow, &borderGlowSelectedBody, &borderGlowSelectedWheels}) {
        if (*frame) (*frame)->SetActive(false);
    }
    // These countdowns belong to the slot shown before. Left in the map, they would make their
    // groups look busy and keep the new slot's countdowns from being created.
    for (auto& [group, timer] : paywallTimers) {
        if (timer) GetWorld()->Destroy(timer->Owner());
    }
    paywallTimers.clear();

    // With no slot or a locked one, nothing can be bought: the overlays go, the buttons turn grey
    // and the selection is emptied. The second false keeps SetButtonEnabled from choosing another
    // upgrade on the way.
    if (!selectedCarSlot || !selectedCarSlot->IsUnlocked) {
        for (auto& [upgrade, slot] : upgradeSlotsByUpgrade) {
            DestroyObject(slot.OverlayPurchasable);
            DestroyObject(slot.OverlayPurchased);
            if (slot.Button) SetButtonEnabled(*slot.Button, false, false);
        }
        ClearSelection();
        return;
    }
    for (UpgradeGroup* group : upgradeGroups) {
        for (const auto& upgrade : group->Upgrades) {
            if (upgrade) ConfigureUpgradeButton(*upgrade);
        }
    }
}

// Brings one button in line with the slot and the shop. An upgrade not owned shows the purchasable
// overlay; an owned one shows the purchased overlay, plus a countdown while the shop reports it as
// not yet available. Repeated calls are fine, since overlays and countdowns are created only where
// none exists.
void CarUpgradeSelector::ConfigureUpgradeButton(CarUpgrade& upgrade) {
    UpgradeSlot* slot = GetUpgradeSlot(upgrade);
    auto* shop = ShopManager::Instance();
    if (!slot || !selectedCarSlot || !shop) return;
    const std::string& owner = selectedCarSlot->ShopID();
    const bool owned = selectedCarSlot->HasUpgrade(upgrade);
    const bool available = shop->IsAvailable(upgrade, owner);
    if (owned) {
        DestroyObject(slot->OverlayPurchasable);
        if (!slot->OverlayPurchased && UpgradeSlotPurchased && slot->Transform) {
            slot->OverlayPurchased = MakeOverlay(*UpgradeSlotPurchased, *slot->Transform);
        }
        if (!available && slot->UpgradeGroup) {
            UpgradeGroup& group = *slot->UpgradeGroup;
            if (GetPaywallTimer(group)) {
                // A second installation in one group waits for the first one's countdown to end, which then shows
                // it: a normal state, so it is told, not warned of.
                Platform::Log::Info("Upgrade " + upgrade.Name +
                                    " has a paywall but another paywall timer is already active in upgrade group " +
                                    group.Name + ".");
            } else if (Shop::PurchaseInformation* record = shop->GetPurchaseInformation(upgrade, owner);
                       record && PaywallTimer && group.TimerRoot) {
                // The countdown hangs under the group's TimerRoot rather than the button, in
                // keeping with the rule of one per group. It takes the purchase record, the group
                // and the button, and reports back through the two events below.
                Gui::PaywallTimer& timer = GetWorld()->Instantiate(*PaywallTimer, group.TimerRoot.Get());
                ZeroPose(timer.Owner());
                timer.Owner().SetActive(true);
                timer.SetUpgrade(*record, group, slot->Button.Get());
                timer.OnTimeReached.Subscribe(this, &CarUpgradeSelector::OnPaywallTimeReached);
                timer.OnFastBuyClicked.Subscribe(this, &CarUpgradeSelector::OnPaywallFastBuyClicked);
                // From here on GetPaywallTimer finds the group busy, so SelectNextAvailableUpgrade
                // skips all of its upgrades.
                paywallTimers[&group] = &timer;
            } else if (!record) {
                Platform::Log::Warning("Can't set PaywallTimer for upgrade " + upgrade.Name +
                                       " because no associated PurchaseInformation could be found.");
            }
        }
    } else {
        if (!slot->OverlayPurchasable && UpgradeSlotPurchasable && slot->Transform) {
            slot->OverlayPurchasable = MakeOverlay(*UpgradeSlotPurchasable, *slot->Transform);
        }
        DestroyObject(slot->OverlayPurchased);
    }
    // There is one frame per skin target, so placing it on this slot also takes it off the skin
    // worn before, whose button needs no update.
    if (&upgrade == selectedCarSlot->SelectedBodySkin() && borderGlowSelectedBody) {
        PlaceBorderGlow(*borderGlowSelectedBody, *slot);
    } else if (&upgrade == selectedCarSlot->SelectedWheelsSkin() && borderGlowSelectedWheels) {
        PlaceBorderGlow(*borderGlowSelectedWheels, *slot);
    }
    // An installed performance upgrade is greyed out; skins and installing upgrades stay clickable.
    const bool enabled = upgrade.Skin || !owned || !available;
    // Passing true lets the selection move on when the selected upgrade's own button is greyed out
    // here.
    if (slot->Button) SetButtonEnabled(*slot->Button, enabled, true);
}

void CarUpgradeSelector::SetButtonEnabled(Button& button, bool enabled, bool allowSelectNextUpgrade) {
    if (button.Renderer()) {
        button.Renderer()->Color = enabled ? Platform::Color::White() : Grey;
    } else if (auto* renderer = button.Owner().GetComponent<Platform::SpriteRenderer>()) {
        renderer->Color = enabled ? Platform::Color::White() : Grey;
    }
    // Grey is only the look; this flag is what stops the clicks.
    button.ReceivesPointer = enabled;
    if (!allowSelectNextUpgrade || enabled || !selectedUpgrade) return;
    const UpgradeSlot* selected = GetUpgradeSlot(*selectedUpgrade);
    // This cannot loop: SelectNextAvailableUpgrade picks only upgrades that are not owned, and
    // selecting one of those reconfigures no button.
    if (selected && selected->Button.Get() == &button) SelectNextAvailableUpgrade();
}

void CarUpgradeSelector::PlaceBorderGlow(SceneObject& frame, const UpgradeSlot& slot) {
    if (!slot.Transform) return;
    frame.SetActive(true);
    // The frame is set 0.1 units against its own forward direction, so it does not lie in the same
    // plane as the icon. The position is taken before the frame becomes a child of the slot's
    // object.
    frame.SetPosition(slot.Transform->Position() - frame.Forward() * 0.1f);
    frame.SetParent(slot.Transform.Get(), true);
}

// ---- Selection -------------------------------------------------------------------------------------------------

void CarUpgradeSelector::SelectNextAvailableUpgrade() {
    if (!selectedCarSlot || !selectedCarSlot->IsUnlocked) {
        ClearSelection();
        return;
    }
    // The search starts from the front of slotOrder each time, not after the last selection. If
    // the first engine upgrade is owned and installing, the second engine upgrade is skipped
    // because its group has a countdown, and the first wheel upgrade not owned is chosen if its
    // group is free. Skins are never offered this way; they have to be clicked.
    for (const auto& upgrade : slotOrder) {
        if (!upgrade || upgrade->Skin || selectedCarSlot->HasUpgrade(*upgrade)) continue;
        const UpgradeSlot* slot = GetUpgradeSlot(*upgrade);
        if (slot && slot->UpgradeGroup && GetPaywallTimer(*slot->UpgradeGroup)) continue;
        SetSelectedUpgrade(*upgrade);
        return;
    }
    ClearSelection();
}

void CarUpgradeSelector::ClearSelection() {
    if (BuyBox) BuyBox->SetDisplayMode(BuyBox::DisplayMode::None);
    selectedUpgrade.Reset();
    if (borderGlow) borderGlow->SetActive(false);
}

// Selecting has different effects by state. An upgrade not yet owned is offered in the buy box,
// while an owned and purchased skin is put on and saved right away. In each case the selection
// frame, the stats preview and the look of the car follow.
void CarUpgradeSelector::SetSelectedUpgrade(CarUpgrade& upgrade) {
    selectedUpgrade = &upgrade;
    auto* shop = ShopManager::Instance();
    const bool owned = selectedCarSlot && selectedCarSlot->HasUpgrade(upgrade);
    // Ownership is kept in two places, the slot's upgrades and the shop's purchases; the upgrade
    // counts as bought below only if both agree.
    const bool purchased = shop && selectedCarSlot && shop->IsPurchased(upgrade, selectedCarSlot->ShopID());
    if (BuyBox) {
        if (!owned || !purchased) {
            BuyBox->SetProductInformation(upgrade);
            BuyBox->BindBuyEvent([this]() { OnBuyClicked(); });
        } else if (upgrade.Skin) {
            BuyBox->SetDisplayMode(BuyBox::DisplayMode::LargeVertical);
            if (BuyBox::BuyBoxDisplay* display = BuyBox->GetDisplay(BuyBox::DisplayMode::LargeVertical)) {
                if (display->TextName) display->TextName->Text = upgrade.Name;
                if (display->TextPrice) display->TextPrice->Text = "Owned";
            }
            Platform::Ref<CarUpgrade> skin(&upgrade);
            BuyBox->BindBuyEvent([this, skin]() {
                if (skin) SetSelectedSkin(*skin);
            });
            // There is nothing left to pay for an owned skin, so the buy button is hidden.
            if (BuyBox->ButtonBuy) BuyBox->ButtonBuy->Owner().SetActive(false);
        }
    }
    // This runs before the preview below, because SetSelectedSkin resets the stats bars and would
    // wipe out a preview drawn earlier.
    if (owned && purchased && upgrade.Skin) SetSelectedSkin(upgrade);
    if (const UpgradeSlot* slot = GetUpgradeSlot(upgrade); slot && borderGlow) PlaceBorderGlow(*borderGlow, *slot);
    // The reset comes before the new skin is put on further down; in the opposite order it would
    // act on the skin just previewed.
    if (CarSelector) CarSelector->ResetBodySkin();
    if (CarStatsDisplay) CarStatsDisplay->ShowUpgradeEffects(upgrade);
    auto* visuals = CarSelector ? CarSelector->GetCarVisuals() : nullptr;
    if (upgrade.Skin && visuals) {
        // This changes only the displayed car. A skin that is not owned is tried on without being
        // stored in the slot.
        if (upgrade.SkinTarget == CarSkinTarget::Wheels) visuals->SetWheelSkin(upgrade.Skin);
        if (upgrade.SkinTarget == CarSkinTarget::Body) visuals->SetBodySkin(upgrade.Skin);
    }
}

// Stores the skin in the slot for its target and saves it. The stats are then rebuilt, as the worn
// skin may change the levels, and the button is reconfigured so that the frame for worn skins
// moves to it.
void CarUpgradeSelector::SetSelectedSkin(CarUpgrade& upgrade) {
    if (!upgrade.Skin || !selectedCarSlot) return;
    if (upgrade.SkinTarget == CarSkinTarget::Wheels) selectedCarSlot->SetSelectedWheelsSkin(&upgrade);
    if (upgrade.SkinTarget == CarSkinTarget::Body) selectedCarSlot->SetSelectedBodySkin(&upgrade);
    selectedCarSlot->SaveToPreferences();
    if (CarStatsDisplay) CarStatsDisplay->Reset();
    ConfigureUpgradeButton(upgrade);
}

// ---- Buying ----------------------------------------------------------------------------------------------------

void CarUpgradeSelector::OnBuyClicked() {
    CarUpgrade* upgrade = selectedUpgrade.Get();
    auto* shop = ShopManager::Instance();
    Management::CarSlot* slot = selectedCarSlot;
    // An owned upgrade can be selected too, so the ownership test is what keeps it from being
    // charged again.
    if (!upgrade || !slot || !shop || slot->HasUpgrade(*upgrade)) return;
    if (!shop->CanPlayerAfford(*upgrade, Shop::CurrencyType::Dollars)) {
        VmMenuManager::ShowInsufficientCurrency(Shop::CurrencyType::Dollars);
        return;
    }
    // The purchase callback writes this variable through a reference to this stack frame, so it
    // has to run before Purchase returns; the choice of the next selection below relies on the
    // value.
    bool availableAtOnce = false;
    // The slot's new upgrade goes to the disk in the same flush as the charge.
    const bool bought =
        shop->Purchase(*upgrade, slot->ShopID(), Shop::CurrencyType::Dollars, [&](Shop::PurchaseInformation&) {
            // The upgrade is added before the skin is chosen and before the save, so one save
            // covers both.
            slot->AddUpgrade(*upgrade);
            availableAtOnce = shop->IsAvailable(*upgrade, slot->ShopID());
            // Only a skin is applied on purchase; a performance upgrade without
            // an installation time is simply owned.
            if (availableAtOnce && upgrade->Skin) {
                if (upgrade->SkinTarget == CarSkinTarget::Wheels) {
                    slot->SetSelectedWheelsSkin(upgrade);
                } else if (upgrade->SkinTarget == CarSkinTarget::Body) {
                    slot->SetSelectedBodySkin(upgrade);
                }
            }
            slot->SaveToPreferences();
        });
    if (!bought) {
        Platform::Log::Warning("Purchase of upgrade with id \"" + upgrade->ID + "\" was unsuccessful.");
        return;
    }
    Platform::Log::Info("Bought " + upgrade->Name + " for " + std::to_string(upgrade->PriceDollars));
    if (CarStatsDisplay) CarStatsDisplay->Reset();
    if (CarSelector) CarSelector->ResetBodySkin();
    ConfigureUpgradeButton(*upgrade);
    if (availableAtOnce) {
        SetSelectedUpgrade(*upgrade);
    } else {
        // An upgrade that still has to be installed gives way to the next offer. If its group now
        // has a countdown, the offer comes from another group, or the selection is emptied when
        // none is left.
        SelectNextAvailableUpgrade();
    }
    // Raised last, so listeners find the slot, the buttons and the selection already up to date.
    OnUpgradePurchased.Raise(*upgrade);
}

// ---- Installation ----------------------------------------------------------------------------------------------

void CarUpgradeSelector::RemoveTimer(Gui::PaywallTimer& timer) {
    for (auto it = paywallTimers.begin(); it != paywallTimers.end(); ++it) {
        if (it->second.Get() == &timer) {
            // Erasing invalidates the iterator, so the loop has to stop here. The entry goes
            // before the object is destroyed, leaving the group free for another countdown.
            paywallTimers.erase(it);
            break;
        }
    }
    GetWorld()->Destroy(timer.Owner());
}

void CarUpgradeSelector::OnPaywallTimeReached(Gui::PaywallTimer& timer) {
    // The group is read first because RemoveTimer destroys the timer.
    UpgradeGroup* group = timer.UpgradeGroup();
    RemoveTimer(timer);
    if (group) {
        // The whole group is reconfigured, not just the finished upgrade: if two were installing,
        // the one that had to wait finds the group free now and gets its own countdown.
        for (const auto& upgrade : group->Upgrades) {
            if (upgrade) ConfigureUpgradeButton(*upgrade);
        }
    }
    // Reset draws the plain levels and thereby removes any preview, so the selected upgrade has to
    // be previewed again afterwards.
    if (CarStatsDisplay) CarStatsDisplay->Reset();
    if (!selectedUpgrade) {
        SelectNextAvailableUpgrade();
    } else if (CarStatsDisplay) {
        CarStatsDisplay->ShowUpgradeEffects(*selectedUpgrade);
    }
}

void CarUpgradeSelector::OnPaywallFastBuyClicked(Gui::PaywallTimer& timer) {
    CarUpgrade* upgrade = timer.Upgrade();
    Shop::PurchaseInformation* record = timer.PurchaseInformation();
    auto* shop = ShopManager::Instance();
    Management::PlayerProfile* profile = Management::PlayerProfile::Instance();
    if (!upgrade || !record || !shop || !profile) return;
    // A balance equal to the price is enough: with a skip price of 5, a balance of 5 goes on and 4
    // opens the message about insufficient currency.
    if (profile->GetVCAmount() < upgrade->PaywallSettings.SkipPriceVC) {
        VmMenuManager::ShowInsufficientCurrency(Shop::CurrencyType::VC);
        return;
    }
    // The skip's charge and the averted installation reach the disk in one flush.
    if (!shop->SkipPaywall(*record)) return;
    // A skipped skin is worn and selected at once; a performance upgrade needs no such step.
    if (upgrade->Skin) {
        SetSelectedSkin(*upgrade);
        SetSelectedUpgrade(*upgrade);
    }
    // A paid skip ends like a countdown that ran out. This call comes last because it destroys the
    // timer.
    OnPaywallTimeReached(timer);
}

// ---- Look-ups --------------------------------------------------------------------------------------------------

CarUpgradeSelector::UpgradeSlot* CarUpgradeSelector::GetUpgradeSlot(const CarUpgrade& upgrade) {
    // The cast only matches the map's key type; the upgrade is compared by address and is not
    // changed.
    auto found = upgradeSlotsByUpgrade.find(const_cast<CarUpgrade*>(&upgrade));
    return found == upgradeSlotsByUpgrade.end() ? nullptr : &found->second;
}

// Null means the group is free: either it has no entry or the timer in its entry is gone.
Gui::PaywallTimer* CarUpgradeSelector::GetPaywallTimer(const UpgradeGroup& upgradeGroup) const {
    auto found = paywallTimers.find(&upgradeGroup);
    return found == paywallTimers.end() ? nullptr : found->second.Get();
}

}  // namespace Velmora::Gui
